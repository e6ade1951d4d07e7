#include "AboutBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "UserGuideWindow.h"
#include "shared/ControlNames.h"
#include "shared/Prompter.h"
#include "presentation/frame/About.h"

namespace vantor {

namespace ui = controls::aboutBox;

namespace {

QLabel* makeLabel(QWidget* parent, controls::Name name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

}  // namespace

AboutBox::AboutBox(const ScreenContext& context, const QPixmap& titlePicture, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
  setObjectName(ui::window);
  setWindowTitle(qs(about::kCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  createWidgets(titlePicture);
  connectWidgets();
}

void AboutBox::createWidgets(const QPixmap& titlePicture) {
  titleImage_ = makeLabel(this, ui::titleImage, {});
  if (!titlePicture.isNull()) {
    titleImage_->setPixmap(titlePicture.scaledToWidth(std::min(titlePicture.width(), 420), Qt::SmoothTransformation));
    titleImage_->setAlignment(Qt::AlignCenter);
  }
  titleImage_->setVisible(!titlePicture.isNull());
  versionLabel_ = makeLabel(this, ui::versionLabel, qs(about::kVersion));
  introductionLabel_ = makeLabel(this, ui::introductionLabel, qs(about::kIntroduction));
  introductionLabel_->setWordWrap(true);
  introductionLabel_->setAlignment(Qt::AlignJustify);
  firstCreditLabel_ = makeLabel(this, ui::firstCreditLabel, qs(about::kCreditLine1));
  secondCreditLabel_ = makeLabel(this, ui::secondCreditLabel, qs(about::kCreditLine2));
  guideLink_ = makeLabel(this, ui::guideLink, qs(about::kGuideLink));
  guideLink_->setCursor(Qt::PointingHandCursor);
  guideLink_->setToolTip(QStringLiteral("Open the user guide"));
  // A link the keyboard reaches too: Tab to it, Enter or Space opens it.
  guideLink_->setFocusPolicy(Qt::StrongFocus);
  guideLink_->setAccessibleName(qs(about::kGuideLink));
  guideLink_->setAccessibleDescription(guideLink_->toolTip());
  okButton_ = new QPushButton(qs(about::kOk), this);
  okButton_->setObjectName(ui::okButton);
  okButton_->setDefault(true);

  // A column of fixed width, centred, so the box reads the same whether it
  // opens normal or maximised.
  constexpr int kColumn = 432;
  for (QLabel* label : {titleImage_, versionLabel_, introductionLabel_, firstCreditLabel_, secondCreditLabel_, guideLink_})
    label->setFixedWidth(kColumn);
  introductionLabel_->ensurePolished();
  introductionLabel_->setFixedHeight(introductionLabel_->heightForWidth(kColumn));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 18);
  layout->setSpacing(10);
  layout->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{titleImage_, versionLabel_, introductionLabel_, firstCreditLabel_,
                                                    secondCreditLabel_, guideLink_}) {
    layout->addWidget(w, 0, Qt::AlignHCenter);
    if (w == introductionLabel_ || w == guideLink_) layout->addSpacing(6);
  }
  layout->addWidget(okButton_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

void AboutBox::connectWidgets() {
  connect(okButton_, &QPushButton::clicked, this, &AboutBox::okClicked);
  guideLink_->installEventFilter(this);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == guideLink_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    openGuide();
    return true;
  }
  if (watched == guideLink_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      openGuide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AboutBox::okClicked() { close(); }

void AboutBox::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void AboutBox::openGuide() {
  // The guide opens in its own window beside the box, which stays open.
  if (const Status shown = UserGuideWindow::showOver(ctx_, this); !shown && ctx_.prompter)
    ctx_.prompter->message(this, qs(about::guideMissing(ss(ctx_.resourcePath(qs(about::kUserGuide))))));
}

}  // namespace vantor
