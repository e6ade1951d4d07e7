#pragma once
// The main window's frame: the title picture (dragging it moves the window),
// the window buttons (help, minimise, full screen, window, close) and the
// clock. It owns these controls and reports what the user does with them;
// the window decides what each means.
#include <QObject>
#include <QPixmap>
#include <QString>

#include "shared/ScreenContext.h"

class QLabel;
class QPushButton;
class QTimer;

namespace vantor {

class TitleFrame : public QObject {
  Q_OBJECT
 public:
  TitleFrame(const ScreenContext& context, QWidget* window);

  // The start-up shows the title on the loading card; the reveal slides it
  // to the top and brings the buttons and the clock.
  void placeOnCard();
  void raiseTitle();
  void slideUp();
  void reveal();
  // Full screen shows the window button in place of the full-screen one;
  // the row of buttons and the clock keep their places either way.
  void showFullScreenButtons(bool fullScreen);
  // Clicks whichever of the full-screen and window buttons is shown and
  // enabled (the game controller's full-screen button).
  void clickFullScreenOrWindow();
  QPixmap titlePicture() const;
  // Where the help menu drops down: under the "?" button, right-aligned.
  QPoint helpMenuPosition(int menuWidth) const;
  // Reads the time now (the clock's tick) and stops the clock for good.
  void tickClock();
  void stopClock();

 signals:
  void helpClicked();
  void minimiseClicked();
  void fullScreenClicked();
  void windowClicked();
  void closeClicked();
  // The mouse moved over the title with these buttons held.
  void titleDragged(Qt::MouseButtons buttons);
  // The clock's time changed (once a second).
  void timeChanged(const QString& now);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Packs the shown buttons against the close button, and the clock against
  // them, so the one of the full-screen / window pair that is hidden leaves
  // no hole in the title bar.
  void placeButtons();

  QLabel* title_ = nullptr;
  QPushButton* helpButton_ = nullptr;
  QPushButton* minimiseButton_ = nullptr;
  QPushButton* fullScreenButton_ = nullptr;
  QPushButton* windowButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QLabel* clock_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  bool revealed_ = false;
  bool fullScreen_ = false;
};

}  // namespace vantor
