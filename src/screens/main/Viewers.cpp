#include "Viewers.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "Design.h"
#include "MapView.h"
#include "shared/ControlNames.h"
#include "shared/WalkthroughView.h"
#include "presentation/files/RegularFile.h"
#include "presentation/viewers/Viewers.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;
using design::tw;

namespace {

QRect pxRect(const viewers::TwipsRect& r) { return QRect(tw(r.left), tw(r.top), tw(r.width), tw(r.height)); }

// The What's New document is plain text written at a fixed line length:
// its paragraphs and list items are joined again so that they fill the
// panel's width. A blank line ends a paragraph; a line that starts with
// "* ", "- " or "1. " starts a list item, and an indented line goes on with
// the one before. The first line is the title, and a lone line before a
// list is that list's heading.
QString whatsNewHtml(const QString& text) {
  struct Block {
    enum Kind { Paragraph, Item } kind;
    QString marker, text;
  };
  std::vector<std::vector<Block>> paragraphs(1);
  static const QRegularExpression item(QStringLiteral("^([*-]|\\d+\\.)\\s+(.*)$"));
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) {
      if (!paragraphs.back().empty()) paragraphs.emplace_back();
      continue;
    }
    std::vector<Block>& p = paragraphs.back();
    const QRegularExpressionMatch m = item.match(line);
    if (m.hasMatch()) p.push_back({Block::Item, m.captured(1), m.captured(2)});
    else if (!p.empty() && (raw.front().isSpace() || p.back().kind == Block::Paragraph)) p.back().text += QLatin1Char(' ') + line;
    else p.push_back({Block::Paragraph, {}, line});
  }
  QString html;
  bool first = true;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    for (const Block& b : paragraphs[i]) {
      const QString t = b.text.toHtmlEscaped();
      const bool heading = b.kind == Block::Paragraph && paragraphs[i].size() == 1 && i + 1 < paragraphs.size() &&
                           !paragraphs[i + 1].empty() && paragraphs[i + 1].front().kind == Block::Item;
      if (first) html += QStringLiteral("<p style='font-size:11pt; font-weight:700; margin-bottom:4px'>%1</p>").arg(t);
      else if (heading) html += QStringLiteral("<p style='font-weight:700; margin-top:8px; margin-bottom:2px'>%1</p>").arg(t);
      else if (b.kind == Block::Item)
        html += QStringLiteral("<table cellspacing=0 cellpadding=0 style='margin-top:1px'><tr><td width=22>%1</td><td>%2</td></tr></table>")
                    .arg(b.marker == QLatin1String("*") || b.marker == QLatin1String("-") ? QStringLiteral("\u2022") : b.marker, t);
      else html += QStringLiteral("<p style='margin-top:4px; margin-bottom:4px'>%1</p>").arg(t);
      first = false;
    }
  }
  return html;
}

}  // namespace

Viewers::Viewers(QWidget* window) : QObject(window) {
  whatsNew_ = make<QTextBrowser>(window, ui::whatsnew);
  whatsNew_->setGeometry(tw(135), tw(1605), tw(1095), tw(240));
  whatsNew_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  whatsNew_->hide();
  whatsNewTab_ = make<QLabel>(whatsNew_, ui::whatsnewTab, QStringLiteral("What's New"));
  whatsNewTab_->setAlignment(Qt::AlignCenter);
  // The click goes through to the panel, which opens.
  whatsNewTab_->setAttribute(Qt::WA_TransparentForMouseEvents);
  whatsNew_->installEventFilter(this);
  walkthrough_ = make<WalkthroughView>(window, ui::Walkbox);
  walkthrough_->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  walkthrough_->hide();
  map_ = make<MapView>(window, ui::Mapdisp);
  map_->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  map_->hide();
  quitHelp_ = make<QPushButton>(window, ui::QuitHelp, QStringLiteral("Quit Help System"));
  quitHelp_->setGeometry(620, 548, 150, 30);
  quitHelp_->hide();

  whatsNew_->setAccessibleName(QStringLiteral("What's New"));
  walkthrough_->setAccessibleName(QStringLiteral("Walkthrough"));
  map_->setAccessibleName(QStringLiteral("Map"));

  whatsNew_->viewport()->installEventFilter(this);
  whatsNew_->viewport()->setCursor(Qt::PointingHandCursor);
  // A large walkthrough that turns out unreadable: the window closes the viewer again.
  connect(walkthrough_, &WalkthroughView::loadFailed, this, [this](const QString& path, const QString& error) {
    if (walkthrough_->isHidden()) return;
    emit walkthroughFailed(path, error);
  });
}

bool Viewers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == whatsNew_ && event->type() == QEvent::Resize) whatsNewTab_->setGeometry(whatsNew_->rect().adjusted(1, 1, -1, -1));
  if (watched == whatsNew_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    emit whatsNewClicked();
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- What's New

void Viewers::clearWhatsNew() { whatsNew_->clear(); }
void Viewers::setWhatsNew(const QString& text) { whatsNew_->setHtml(whatsNewHtml(text)); }
void Viewers::revealWhatsNew() { whatsNew_->show(); }

bool Viewers::whatsNewExpanded() const { return viewers::whatsNewIsExpanded(whatsNew_->width() * 15); }

bool Viewers::whatsNewUsable() const { return whatsNew_->isVisible() && whatsNew_->isEnabled(); }

void Viewers::setWhatsNewExpanded(bool expanded) {
  whatsNew_->setGeometry(pxRect(expanded ? viewers::kWhatsNewExpanded : viewers::kWhatsNewCollapsed));
  // Folded, the panel is a tab showing the document's first line; expanded,
  // it scrolls when the document is longer than the panel.
  whatsNew_->setVerticalScrollBarPolicy(expanded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  whatsNewTab_->setVisible(!expanded);
  // Either way it starts at the top: opened, with its title in full.
  whatsNew_->verticalScrollBar()->setValue(0);
  whatsNew_->horizontalScrollBar()->setValue(0);
  if (expanded) whatsNew_->raise();
}

// ---------------------------------------------------------------- map

void Viewers::openMap(const QString& file, const QImage& picture, QSize original) {
  map_->setGeometry(pxRect(viewers::kViewerOpen));
  map_->open(file, picture, original);
  map_->show();
  map_->raise();
  map_->setFocus(Qt::OtherFocusReason);  // the keys zoom and scroll it
}

QSize Viewers::mapPictureSize() const { return map_->pictureRoom(pxRect(viewers::kViewerOpen).size()); }

void Viewers::closeMap() {
  map_->hide();
  map_->resetZoom();  // a zoomed picture goes; the whole map stays for the next time
  map_->setGeometry(pxRect(viewers::kViewerClosed));
}

bool Viewers::mapOpen() const { return !map_->isHidden(); }
bool Viewers::mapShown() const { return map_->isVisible(); }

// ---------------------------------------------------------------- walkthrough

Status Viewers::openWalkthrough(const std::string& path) {
  // As with the map: check first, open only what can be shown.
  if (Status usable = files::isRegular(path, files::kMaxDocumentBytes); !usable) return usable;
  // A large file is read on a worker while the viewer already stands open.
  if (Status opened = walkthrough_->open(path); !opened) return opened;
  walkthrough_->setGeometry(pxRect(viewers::kViewerOpen));
  walkthrough_->show();
  walkthrough_->raise();
  walkthrough_->setFocus(Qt::OtherFocusReason);  // the keys scroll it
  return {};
}

void Viewers::closeWalkthrough() {
  walkthrough_->hide();
  walkthrough_->clear();  // its memory, and a load still running, go with it
  walkthrough_->setGeometry(pxRect(viewers::kViewerClosed));
}

bool Viewers::walkthroughOpen() const { return !walkthrough_->isHidden(); }
bool Viewers::walkthroughShown() const { return walkthrough_->isVisible(); }

}  // namespace vantor
