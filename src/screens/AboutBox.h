#pragma once
// The about box: the program's title picture, its version, a few words on
// what it is, the credits and a link to the project's web page. The main
// window opens it through the hand-over (common/ScreenHandover.h) and hides
// until it closes.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "common/ScreenContext.h"

namespace vantor {

class AboutBox : public QWidget {
  Q_OBJECT
 public:
  // `titlePicture` is the main window's title image; a null pixmap leaves
  // the picture out.
  explicit AboutBox(const ScreenContext& context, const QPixmap& titlePicture = {}, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;       // title picture
  QLabel* Label1 = nullptr;       // "V 0.31"
  QLabel* Label2 = nullptr;       // introduction
  QLabel* Label3 = nullptr;       // credit lines
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;       // the web address, a link
  QPushButton* SSCommand1 = nullptr;  // "OK"

  void SSCommand1_Click();
  void Label5_Click();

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
