#pragma once
// The about box: the program's title picture, its version, a few words on
// what it is, the credits and a link to the project's web page. The main
// window opens it through the hand-over (shared/ScreenHandover.h) and hides
// until it closes.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "shared/ScreenContext.h"

namespace vantor {

class AboutBox : public QWidget {
  Q_OBJECT
 public:
  // `titlePicture` is the main window's title image; a null pixmap leaves
  // the picture out.
  explicit AboutBox(const ScreenContext& context, const QPixmap& titlePicture = {}, QWidget* parent = nullptr);

  QLabel* titleImage_ = nullptr;    // title picture
  QLabel* versionLabel_ = nullptr;  // "V 0.31"
  QLabel* introductionLabel_ = nullptr;
  QLabel* firstCreditLabel_ = nullptr;
  QLabel* secondCreditLabel_ = nullptr;
  QLabel* guideLink_ = nullptr;      // the web address, a link
  QPushButton* okButton_ = nullptr;  // "OK"

  void okClicked();
  void openGuide();

 signals:
  // OK or the window's close box.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets(const QPixmap& titlePicture);
  void connectWidgets();

  ScreenContext ctx_;
};

}  // namespace vantor
