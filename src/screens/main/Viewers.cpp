#include "Viewers.h"

#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>

#include "Design.h"
#include "PictureBox.h"
#include "common/WalkthroughDocument.h"
#include "presentation/files/RegularFile.h"
#include "presentation/viewers/Viewers.h"

namespace vantor {

using design::make;
using design::tw;

namespace {

// Walkthroughs up to this size are built at once: quicker than a worker's
// start, and they cannot keep the window waiting.
constexpr qint64 kWalkthroughBuiltAtOnce = 256 * 1024;

QRect pxRect(const viewers::TwipsRect& r) { return QRect(tw(r.left), tw(r.top), tw(r.width), tw(r.height)); }

}  // namespace

Viewers::Viewers(QWidget* window) : QObject(window) {
  whatsNew_ = make<QTextBrowser>(window, "whatsnew");
  whatsNew_->setGeometry(tw(135), tw(1605), tw(1095), tw(240));
  whatsNew_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  whatsNew_->hide();
  walkthrough_ = make<QTextBrowser>(window, "Walkbox");
  walkthrough_->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  walkthrough_->hide();
  map_ = make<PictureBox>(window, "Mapdisp");
  map_->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  map_->hide();
  quitHelp_ = make<QPushButton>(window, "QuitHelp", QStringLiteral("Quit Help System"));
  quitHelp_->setGeometry(620, 548, 150, 30);
  quitHelp_->hide();

  whatsNew_->setAccessibleName(QStringLiteral("What's New"));
  walkthrough_->setAccessibleName(QStringLiteral("Walkthrough"));
  map_->setAccessibleName(QStringLiteral("Map"));

  whatsNew_->viewport()->installEventFilter(this);
  whatsNew_->viewport()->setCursor(Qt::PointingHandCursor);
  walkthrough_->setOpenLinks(false);  // a walkthrough's links must not replace it
}

bool Viewers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == whatsNew_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    emit whatsNewClicked();
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- What's New

void Viewers::clearWhatsNew() { whatsNew_->clear(); }
void Viewers::setWhatsNew(const QString& text) { whatsNew_->setPlainText(text); }
void Viewers::revealWhatsNew() { whatsNew_->show(); }

bool Viewers::whatsNewExpanded() const { return viewers::whatsNewIsExpanded(whatsNew_->width() * 15); }

bool Viewers::whatsNewUsable() const { return whatsNew_->isVisible() && whatsNew_->isEnabled(); }

void Viewers::setWhatsNewExpanded(bool expanded) {
  whatsNew_->setGeometry(pxRect(expanded ? viewers::kWhatsNewExpanded : viewers::kWhatsNewCollapsed));
  // Folded, the panel is a tab showing the document's first line; expanded,
  // it scrolls when the document is longer than the panel.
  whatsNew_->setVerticalScrollBarPolicy(expanded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!expanded) {
    whatsNew_->verticalScrollBar()->setValue(0);
    whatsNew_->horizontalScrollBar()->setValue(0);
  } else {
    whatsNew_->raise();
  }
}

// ---------------------------------------------------------------- map

void Viewers::openMap(const QPixmap& picture) {
  map_->setGeometry(pxRect(viewers::kViewerOpen));
  map_->setPicture(picture);
  map_->show();
  map_->raise();
}

void Viewers::closeMap() {
  map_->hide();
  map_->setGeometry(pxRect(viewers::kViewerClosed));
}

bool Viewers::mapOpen() const { return !map_->isHidden(); }
bool Viewers::mapShown() const { return map_->isVisible(); }

// ---------------------------------------------------------------- walkthrough

bool Viewers::openWalkthrough(const std::string& path, std::string& error) {
  // As with the map: check first, open only what can be shown.
  if (!files::isRegular(path, error, files::kMaxDocumentBytes)) return false;
  const quint64 load = ++walkthroughLoad_;
  if (QFileInfo(qs(path)).size() <= kWalkthroughBuiltAtOnce) {
    WalkthroughBuild build = buildWalkthroughDocument(path);
    if (!build.document) {
      error = ss(build.error);
      return false;
    }
    showWalkthroughDocument(std::move(build.document));
  } else {
    // A large document is read and built on a worker while the viewer
    // already stands open, so the window answers all the while.
    showWalkthroughDocument(nullptr);
    walkthrough_->setPlainText(QStringLiteral("Loading the walkthrough..."));
    QThread* const ui = thread();
    auto build = std::make_shared<WalkthroughBuild>();
    QThread* worker = QThread::create([build, ui, path] {
      *build = buildWalkthroughDocument(path);
      if (build->document) build->document->moveToThread(ui);
    });
    // Delivered on the window's thread, and not at all once the viewers are gone.
    connect(worker, &QThread::finished, this, [this, load, build, path] {
      if (load != walkthroughLoad_ || walkthrough_->isHidden()) return;  // closed or opened again since
      if (!build->document) {
        emit walkthroughFailed(qs(path), build->error);
        return;
      }
      showWalkthroughDocument(std::move(build->document));
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
  }
  walkthrough_->setGeometry(pxRect(viewers::kViewerOpen));
  walkthrough_->show();
  walkthrough_->raise();
  return true;
}

void Viewers::closeWalkthrough() {
  ++walkthroughLoad_;  // a load still running is not shown any more
  walkthrough_->hide();
  walkthrough_->setGeometry(pxRect(viewers::kViewerClosed));
}

bool Viewers::walkthroughOpen() const { return !walkthrough_->isHidden(); }
bool Viewers::walkthroughShown() const { return walkthrough_->isVisible(); }

void Viewers::showWalkthroughDocument(std::unique_ptr<QTextDocument> doc) {
  QPointer<QTextDocument> previous = walkthroughDoc_;
  if (doc) {
    doc->setParent(walkthrough_);
    doc->setDefaultFont(walkthrough_->font());
    walkthroughDoc_ = doc.release();
    walkthrough_->setDocument(walkthroughDoc_);
  } else {
    walkthroughDoc_ = new QTextDocument(walkthrough_);
    walkthrough_->setDocument(walkthroughDoc_);
  }
  delete previous;  // the viewer does not own the documents it is given
}

}  // namespace vantor
