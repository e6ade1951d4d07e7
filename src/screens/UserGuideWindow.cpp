#include "UserGuideWindow.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>

#include "presentation/files/RegularFile.h"
#include "presentation/frame/About.h"
#include "shared/ControlNames.h"
#include "shared/ProcessStarter.h"
#include "shared/ScreenHandover.h"
#include <QApplication>

namespace vantor {

namespace ui = controls::userGuide;

namespace {

template <typename W>
W* named(W* w, controls::Name name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

UserGuideWindow::UserGuideWindow(const ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context), guidePath_(context.resourcePath(qs(about::kUserGuide))) {
  setObjectName(ui::window);
  setWindowTitle(qs(about::kGuideCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 620);
  createWidgets();
  connectWidgets();
}

UserGuideWindow* UserGuideWindow::find() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* guide = qobject_cast<UserGuideWindow*>(w)) return guide;
  return nullptr;
}

Status UserGuideWindow::showOver(const ScreenContext& context, QWidget* opener) {
  if (UserGuideWindow* open = find()) {
    open->show();
    open->raise();
    open->activateWindow();
    return {};
  }
  auto* guide = new UserGuideWindow(context);
  if (Status loaded = guide->load(); !loaded) {
    delete guide;
    return loaded;
  }
  // The guide is read beside its opener, which stays usable.
  handover::openOver(opener, guide, settings::ScreenMode::Other, handover::Opener::Stays);
  return {};
}

void UserGuideWindow::createWidgets() {
  contentsButton_ = named(new QPushButton(qs(about::kContents), this), ui::contentsButton);
  backButton_ = named(new QPushButton(qs(about::kBack), this), ui::backButton);
  backButton_->setEnabled(false);
  findBox_ = named(new QLineEdit(this), ui::findBox);
  findBox_->setPlaceholderText(qs(about::kFindPlaceholder));
  findBox_->setAccessibleName(qs(about::kFindPlaceholder));
  findBox_->setClearButtonEnabled(true);
  previousButton_ = named(new QPushButton(qs(about::kFindPrevious), this), ui::findPrevious);
  nextButton_ = named(new QPushButton(qs(about::kFindNext), this), ui::findNext);
  findState_ = named(new QLabel(this), ui::findState);
  findState_->setMinimumWidth(findState_->fontMetrics().horizontalAdvance(qs(about::kNotFound)) + 8);
  text_ = named(new QTextBrowser(this), ui::text);
  text_->setAccessibleName(qs(about::kGuideCaption));
  // Links are followed here: within the guide it moves, anything else goes
  // to the desktop.
  text_->setOpenLinks(false);
  closeButton_ = named(new QPushButton(qs(about::kClose), this), ui::closeButton);

  auto* bar = new QHBoxLayout;
  bar->addWidget(contentsButton_);
  bar->addWidget(backButton_);
  bar->addSpacing(12);
  bar->addWidget(findBox_, 1);
  bar->addWidget(previousButton_);
  bar->addWidget(nextButton_);
  bar->addWidget(findState_);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(text_, 1);
  layout->addLayout(bottom);
  setTabOrder(findBox_, previousButton_);
  setTabOrder(previousButton_, nextButton_);
  setTabOrder(nextButton_, text_);
}

void UserGuideWindow::connectWidgets() {
  connect(text_, &QTextBrowser::anchorClicked, this, &UserGuideWindow::followLink);
  connect(text_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);
  connect(backButton_, &QPushButton::clicked, text_, &QTextBrowser::backward);
  connect(contentsButton_, &QPushButton::clicked, this, [this] {
    text_->setSource(QUrl::fromLocalFile(guidePath_));
    text_->scrollToAnchor(QStringLiteral("contents"));
  });
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(nextButton_, &QPushButton::clicked, this, [this] { findNext(false); });
  connect(previousButton_, &QPushButton::clicked, this, [this] { findNext(true); });
  connect(findBox_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
  connect(findBox_, &QLineEdit::textChanged, this, [this] { findState_->clear(); });

  auto shortcut = [this](const QKeySequence& keys, auto action) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, action);
  };
  shortcut(QKeySequence::Find, [this] {
    findBox_->setFocus(Qt::ShortcutFocusReason);
    findBox_->selectAll();
  });
  shortcut(QKeySequence::FindNext, [this] { findNext(false); });
  shortcut(QKeySequence::FindPrevious, [this] { findNext(true); });
  shortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return), [this] { findNext(true); });
  shortcut(QKeySequence::Back, [this] { text_->backward(); });
  shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
}

Status UserGuideWindow::load() {
  if (Status readable = files::isRegular(ss(guidePath_), files::kMaxDocumentBytes); !readable) return readable;
  text_->setSearchPaths({QFileInfo(guidePath_).absolutePath()});
  text_->setSource(QUrl::fromLocalFile(guidePath_), QTextDocument::HtmlResource);
  if (text_->document()->isEmpty()) return Error{std::strerror(EIO), EIO};
  text_->clearHistory();
  return {};
}

void UserGuideWindow::followLink(const QUrl& link) {
  const QUrl guide = QUrl::fromLocalFile(guidePath_);
  const QUrl target = text_->source().resolved(link);
  // A section of the guide: move there (QTextBrowser keeps the way back).
  if (target.adjusted(QUrl::RemoveFragment) == guide) {
    text_->setSource(target);
    if (target.hasFragment()) text_->scrollToAnchor(target.fragment());
    return;
  }
  if (ctx_.starter) ctx_.starter->openUrl(target);
}

bool UserGuideWindow::findNext(bool backwards) {
  const QString wanted = findBox_->text();
  if (wanted.isEmpty()) {
    findState_->clear();
    return false;
  }
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = text_->find(wanted, flags);
  if (!found) {
    // Round once: from the other end of the guide.
    const QTextCursor before = text_->textCursor();
    QTextCursor edge(text_->document());
    edge.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    text_->setTextCursor(edge);
    found = text_->find(wanted, flags);
    if (!found) text_->setTextCursor(before);
  }
  showFindState(found);
  return found;
}

void UserGuideWindow::showFindState(bool found) { findState_->setText(found ? QString() : qs(about::kNotFound)); }

void UserGuideWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit closed();
}

}  // namespace vantor
