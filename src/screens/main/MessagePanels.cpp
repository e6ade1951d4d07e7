#include "MessagePanels.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "Design.h"
#include "browse/Browse.h"
#include "shared/ControlNames.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;

MessagePanels::MessagePanels(const ScreenContext& context, QWidget* window) : QObject(window), window_(window) {
  auto panel = [window](controls::Name name, controls::Name captionName, int x, int y) {
    QFrame* frame = make<QFrame>(window, name);
    frame->setGeometry(x, y, 400, 170);
    auto* caption = new QLabel(QStringLiteral("Message"), frame);
    caption->setObjectName(captionName);
    caption->setGeometry(0, 0, 400, 28);
    caption->setAlignment(Qt::AlignCenter);
    frame->hide();
    return frame;
  };
  errorPanel_ = panel(ui::Messpan, ui::MesspanCaption, 200, 200);
  choicePanel_ = panel(ui::MessCPan, ui::MessCPanCaption, 212, 214);

  auto text = [](QFrame* frame, controls::Name name) {
    auto* l = make<QLabel>(frame, name, QStringLiteral("Error Message Goes Here"));
    l->setGeometry(18, 34, 364, 84);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  errorText_ = text(errorPanel_, ui::Messlab);
  choiceText_ = text(choicePanel_, ui::MessCLab);

  okButton_ = make<QPushButton>(errorPanel_, ui::Messbut);
  okButton_->setGeometry(165, 124, 70, 34);
  okButton_->setIcon(design::art(context, QStringLiteral("Messbut")));
  okButton_->setIconSize(QSize(20, 20));
  okButton_->setToolTip(QStringLiteral("OK"));
  yesButton_ = make<QPushButton>(choicePanel_, ui::MessCBut, QStringLiteral("Yes"));
  yesButton_->setGeometry(118, 124, 76, 34);
  noButton_ = make<QPushButton>(choicePanel_, ui::MessCBut2);
  noButton_->setGeometry(206, 124, 76, 34);
  noButton_->setIcon(design::art(context, QStringLiteral("MessCBut2")));
  noButton_->setIconSize(QSize(20, 20));
  noButton_->setToolTip(QStringLiteral("No"));

  connect(okButton_, &QPushButton::clicked, this, &MessagePanels::answerError);
  connect(yesButton_, &QPushButton::clicked, this, &MessagePanels::answerYes);
  connect(noButton_, &QPushButton::clicked, this, &MessagePanels::answerNo);
}

void MessagePanels::lock(bool locked) {
  for (const char* name : browse::lockList())
    if (auto* w = window_->findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(!locked);
  locking_ = locked;
  emit lockChanged(locked);
}

bool MessagePanels::errorShown() const { return errorPanel_->isVisible(); }
bool MessagePanels::choiceShown() const { return choicePanel_->isVisible(); }

void MessagePanels::showError(const QString& text) {
  lock(true);
  errorText_->setText(text);
  errorPanel_->show();
  errorPanel_->raise();
  okButton_->show();
  errorText_->show();
}

void MessagePanels::offerChoice(const QString& text, const QString& position) {
  offered_ = position;
  lock(true);
  choiceText_->setText(text);
  choicePanel_->show();
  choicePanel_->raise();
  yesButton_->show();
  choiceText_->show();
  noButton_->show();
}

void MessagePanels::answerError() {
  lock(false);
  errorPanel_->hide();
  okButton_->hide();
  errorText_->hide();
  emit answered();
}

void MessagePanels::answerNo() {
  lock(false);
  choicePanel_->hide();
  yesButton_->hide();
  choiceText_->hide();
  noButton_->hide();
  emit answered();
}

void MessagePanels::answerYes() {
  emit gameChosen(offered_);
  answerNo();  // then the panel closes as with No
}

}  // namespace vantor
