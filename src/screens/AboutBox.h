#pragma once
// The about box: the program's title picture, its version, a few words on
// what it is, the credits and a link to the project's web page. It is opened
// by the main window, which hides itself until the box closes.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "common/ScreenContext.h"

namespace vantor {

class AboutBox : public QWidget {
  Q_OBJECT
 public:
  // `opener` is shown again when the box closes. `titlePicture` is the main
  // window's title image; a null pixmap leaves the picture out.
  AboutBox(const ScreenContext& context, QWidget* opener, const QPixmap& titlePicture = {},
           QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;       // title picture
  QLabel* Label1 = nullptr;       // "V 0.31"
  QLabel* Label2 = nullptr;       // introduction
  QLabel* Label3 = nullptr;       // credit lines
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;       // the web address, a link
  QPushButton* SSCommand1 = nullptr;  // "OK"

  void SSCommand1_Click();
  void Label5_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets(const QPixmap& titlePicture);
  void connectWidgets();

  ScreenContext ctx_;
  QPointer<QWidget> opener_;
};

}  // namespace vantor
