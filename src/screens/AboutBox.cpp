#include "AboutBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "presentation/frame/About.h"

namespace vantor {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

}  // namespace

AboutBox::AboutBox(const ScreenContext& context, const QPixmap& titlePicture, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
  setObjectName(QStringLiteral("aboutfrm"));
  setWindowTitle(qs(about::kCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  createWidgets(titlePicture);
  connectWidgets();
}

void AboutBox::createWidgets(const QPixmap& titlePicture) {
  Image1 = makeLabel(this, "Image1", {});
  if (!titlePicture.isNull()) {
    Image1->setPixmap(titlePicture.scaledToWidth(std::min(titlePicture.width(), 420), Qt::SmoothTransformation));
    Image1->setAlignment(Qt::AlignCenter);
  }
  Image1->setVisible(!titlePicture.isNull());
  Label1 = makeLabel(this, "Label1", qs(about::kVersion));
  Label2 = makeLabel(this, "Label2", qs(about::kIntroduction));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignJustify);
  Label3 = makeLabel(this, "Label3", qs(about::kCreditLine1));
  Label4 = makeLabel(this, "Label4", qs(about::kCreditLine2));
  Label5 = makeLabel(this, "Label5", qs(about::kGuideLink));
  Label5->setCursor(Qt::PointingHandCursor);
  Label5->setToolTip(QStringLiteral("Open the user guide in your browser"));
  // A link the keyboard reaches too: Tab to it, Enter or Space opens it.
  Label5->setFocusPolicy(Qt::StrongFocus);
  Label5->setAccessibleName(qs(about::kGuideLink));
  Label5->setAccessibleDescription(Label5->toolTip());
  SSCommand1 = new QPushButton(qs(about::kOk), this);
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  SSCommand1->setDefault(true);

  // A column of fixed width, centred, so the box reads the same whether it
  // opens normal or maximised.
  constexpr int kColumn = 432;
  for (QLabel* label : {Image1, Label1, Label2, Label3, Label4, Label5}) label->setFixedWidth(kColumn);
  Label2->ensurePolished();
  Label2->setFixedHeight(Label2->heightForWidth(kColumn));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 18);
  layout->setSpacing(10);
  layout->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{Image1, Label1, Label2, Label3, Label4, Label5}) {
    layout->addWidget(w, 0, Qt::AlignHCenter);
    if (w == Label2 || w == Label5) layout->addSpacing(6);
  }
  layout->addWidget(SSCommand1, 0, Qt::AlignHCenter);
  layout->addStretch(1);
}

void AboutBox::connectWidgets() {
  connect(SSCommand1, &QPushButton::clicked, this, &AboutBox::SSCommand1_Click);
  Label5->installEventFilter(this);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label5 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label5_Click();
    return true;
  }
  if (watched == Label5 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      Label5_Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AboutBox::SSCommand1_Click() { close(); }

void AboutBox::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void AboutBox::Label5_Click() {
  // The desktop opens the guide in the user's browser; the box stays open.
  if (ctx_.starter) ctx_.starter->openUrl(QUrl::fromLocalFile(ctx_.resourcePath(qs(about::kUserGuide))));
}

}  // namespace vantor
