#include "TitleFrame.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "Design.h"
#include "shared/ControlNames.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;
using design::tw;

TitleFrame::TitleFrame(const ScreenContext& context, QWidget* window) : QObject(window) {
  title_ = make<QLabel>(window, ui::title);
  title_->setPixmap(design::art(context, QStringLiteral("title")));
  title_->setGeometry(tw(1500), tw(3435), 520, 56);
  title_->installEventFilter(this);

  struct Button {
    QPushButton** w;
    controls::Name name;
    int x;
    const char* tip;
  };
  for (const Button& b :
       {Button{&helpButton_, ui::Qbut, 652, "Help"}, Button{&minimiseButton_, ui::Minbut, 680, "Minimise"},
        Button{&fullScreenButton_, ui::maxbut, 708, "Full screen"},
        Button{&windowButton_, ui::resbut, 736, "Window"}, Button{&closeButton_, ui::Xbut, 766, "Close"}}) {
    *b.w = make<QPushButton>(window, b.name);
    (*b.w)->setGeometry(b.x, 11, 24, 24);
    (*b.w)->setIcon(design::art(context, b.name));
    (*b.w)->setIconSize(QSize(16, 16));
    (*b.w)->setToolTip(QString::fromLatin1(b.tip));
    (*b.w)->setFocusPolicy(Qt::NoFocus);
    (*b.w)->hide();
  }
  connect(helpButton_, &QPushButton::clicked, this, &TitleFrame::helpClicked);
  connect(minimiseButton_, &QPushButton::clicked, this, &TitleFrame::minimiseClicked);
  connect(fullScreenButton_, &QPushButton::clicked, this, &TitleFrame::fullScreenClicked);
  connect(windowButton_, &QPushButton::clicked, this, &TitleFrame::windowClicked);
  connect(closeButton_, &QPushButton::clicked, this, &TitleFrame::closeClicked);

  clock_ = make<QLabel>(window, ui::timelabel, QStringLiteral("Time"));
  clock_->setGeometry(560, 12, 84, 24);
  clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  clock_->hide();
  // The clock only has to change once a second: each tick sets the next
  // one just after the coming change of the second (see tickClock), so
  // the window wakes once a second and the clock is never late.
  clockTimer_ = new QTimer(window);
  clockTimer_->setObjectName(ui::clockTimer);
  clockTimer_->setTimerType(Qt::PreciseTimer);
  clockTimer_->setInterval(1000);
  clockTimer_->start();
  connect(clockTimer_, &QTimer::timeout, this, &TitleFrame::tickClock);
}

bool TitleFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && event->type() == QEvent::MouseMove)
    emit titleDragged(static_cast<QMouseEvent*>(event)->buttons());
  return QObject::eventFilter(watched, event);
}

void TitleFrame::placeOnCard() { design::moveTw(title_, 1500, 3435); }

void TitleFrame::raiseTitle() { title_->raise(); }

void TitleFrame::slideUp() {
  // Only the end position matters: the title ends 3600 twips higher and
  // 1000 further left.
  title_->move(title_->x() - tw(1000), title_->y() - tw(3600));
}

void TitleFrame::reveal() {
  revealed_ = true;
  for (QWidget* w : {minimiseButton_, helpButton_, closeButton_}) w->show();
  clock_->show();
  showFullScreenButtons(fullScreen_);
}

void TitleFrame::showFullScreenButtons(bool fullScreen) {
  // Only the one of the pair that can be used is shown, from the start on:
  // both at once would leave a hole each time one of them goes.
  fullScreen_ = fullScreen;
  if (revealed_) {
    fullScreenButton_->setVisible(!fullScreen);
    windowButton_->setVisible(fullScreen);
  }
  placeButtons();
}

void TitleFrame::placeButtons() {
  int x = 736;  // right to left, 28 pixels apart, left of the close button
  for (QPushButton* b : {windowButton_, fullScreenButton_, minimiseButton_, helpButton_}) {
    if (b->isHidden()) continue;
    b->move(x, b->y());
    x -= 28;
  }
  clock_->move(x + 28 - 8 - clock_->width(), clock_->y());
}

void TitleFrame::clickFullScreenOrWindow() {
  auto usable = [](const QPushButton* b) { return b->isVisible() && b->isEnabled(); };
  QPushButton* button = usable(fullScreenButton_) ? fullScreenButton_ : windowButton_;
  if (usable(button)) button->click();
}

QPixmap TitleFrame::titlePicture() const { return title_->pixmap(); }

QPoint TitleFrame::helpMenuPosition(int menuWidth) const {
  return helpButton_->mapToGlobal(QPoint(helpButton_->width() - menuWidth, helpButton_->height()));
}

void TitleFrame::tickClock() {
  if (clockTimer_->isActive()) clockTimer_->setInterval(1000 - QTime::currentTime().msec() + 2);
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  const QString now = QLocale::system().toString(QTime::currentTime(), format.trimmed());
  if (now == clock_->text()) return;  // repaint once a second only
  clock_->setText(now);
  emit timeChanged(now);
}

void TitleFrame::stopClock() { clockTimer_->stop(); }

}  // namespace vantor
