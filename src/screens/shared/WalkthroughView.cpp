#include "shared/WalkthroughView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QThread>
#include <QWheelEvent>
#include <deque>
#include <optional>
#include <unordered_map>

#include "shared/ScreenContext.h"
#include "presentation/files/RegularFile.h"
#include "presentation/rtf/RtfReader.h"
#include "presentation/viewers/ViewerDocument.h"

namespace vantor {

using viewers::TextStyle;
using viewers::WalkText;

namespace {

// Files up to this size are read at once: quicker than a worker's start,
// and they cannot keep the window waiting.
constexpr qint64 kReadAtOnce = 256 * 1024;
// Space around the text, as a text document leaves it.
constexpr int kMargin = 4;
// Layouts kept for lines shown lately: a few screens' worth.
constexpr size_t kCachedLayouts = 256;

std::shared_ptr<const WalkText> oneLine(const char* message) {
  auto text = std::make_shared<WalkText>();
  text->append(message);
  text->finish();
  return text;
}

// An HTML page as its text, paragraph by paragraph, with bold and italic.
std::shared_ptr<WalkText> fromHtml(const std::string& html) {
  QTextDocument doc;
  doc.setHtml(qs(html));
  auto out = std::make_shared<WalkText>();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block != doc.begin()) out->lineBreak();
    if (QTextList* list = block.textList()) {
      const QString mark = list->itemText(block);
      out->append(ss((mark.isEmpty() ? QStringLiteral("\u2022") : mark) + QLatin1Char(' ')));
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QString piece = fragment.text();
      piece.replace(QChar::LineSeparator, QLatin1Char('\n')).remove(QChar::ObjectReplacementCharacter);
      const QTextCharFormat format = fragment.charFormat();
      out->append(ss(piece), TextStyle{format.fontWeight() >= QFont::DemiBold, format.fontItalic()});
    }
  }
  out->finish();
  return out;
}

using Loaded = Expected<std::shared_ptr<const WalkText>>;

// Reads and prepares a walkthrough; touches no widget, so it can run on a worker.
Loaded loadWalkthrough(const std::string& path) {
  Expected<std::string> bytes = files::readRegular(path, files::kMaxDocumentBytes);
  if (!bytes) return bytes.error();
  std::shared_ptr<const WalkText> text;
  if (rtf::looksLikeRtf(*bytes)) text = std::make_shared<WalkText>(WalkText::fromRtf(*bytes));
  else if (viewers::isHtmlName(path)) text = fromHtml(viewers::makeViewerDocument(path, *bytes).text);
  else text = std::make_shared<WalkText>(WalkText::fromPlainText(std::move(*bytes)));
  return text;
}

// What a screen reader is told: the viewer's name, and the text on show.
class WalkthroughAccessible : public QAccessibleWidget {
 public:
  explicit WalkthroughAccessible(WalkthroughView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<const WalkthroughView*>(widget())->visibleText();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("vantor::WalkthroughView") && object && object->isWidgetType())
    return new WalkthroughAccessible(static_cast<WalkthroughView*>(object));
  return nullptr;
}

bool isScrollKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return (e->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    default:
      return false;
  }
}

}  // namespace

struct WalkthroughView::Cache {
  std::unordered_map<size_t, std::unique_ptr<QTextLayout>> layouts;
  std::deque<size_t> order;  // oldest first
};

WalkthroughView::WalkthroughView(QWidget* parent)
    : QAbstractScrollArea(parent), text_(oneLine("")), cache_(std::make_unique<Cache>()) {
  static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
  (void)factoryInstalled;
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setSingleStep(1);
  viewport()->setCursor(Qt::ArrowCursor);
}

WalkthroughView::~WalkthroughView() = default;

Status WalkthroughView::open(const std::string& path) {
  clear();
  if (QFileInfo(qs(path)).size() <= kReadAtOnce) {
    Loaded result = loadWalkthrough(path);
    if (!result) return result.error();
    setText(std::move(*result));
    return {};
  }
  setText(oneLine("Loading the walkthrough..."));
  loading_ = true;
  const quint64 load = load_;
  // Filled on the worker, read here once it has finished.
  auto result = std::make_shared<std::optional<Loaded>>();
  QThread* worker = QThread::create([result, path] { result->emplace(loadWalkthrough(path)); });
  // Delivered on the view's thread, and not at all once the view is gone.
  connect(worker, &QThread::finished, this, [this, load, result, path] {
    if (load != load_) return;  // cleared or opened again since
    loading_ = false;
    Loaded& read = **result;
    if (!read) {
      emit loadFailed(qs(path), qs(read.error().message));
      return;
    }
    setText(std::move(*read));
    emit loaded();
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start(QThread::LowPriority);
  return {};
}

void WalkthroughView::clear() {
  ++load_;
  loading_ = false;
  setText(nullptr);
}

void WalkthroughView::setText(std::shared_ptr<const WalkText> text) {
  text_ = text ? std::move(text) : oneLine("");
  top_ = {};
  relayout();
}

QString WalkthroughView::toPlainText() const { return qs(text_->plainText()); }

TextStyle WalkthroughView::styleAt(qsizetype index) const {
  // From a position in the text as a text box gives it to one in the bytes.
  const std::string& t = text_->text();
  size_t at = 0;
  for (qsizetype units = 0; at < t.size(); ++units) {
    if (t[at] == '\r' && at + 1 < t.size() && t[at + 1] == '\n') ++at;
    if (units == index) break;
    const auto lead = static_cast<unsigned char>(t[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 4) ++units;  // two UTF-16 units
    at += length;
  }
  return text_->styleAt(at);
}

QString WalkthroughView::visibleText() const {
  QStringList rows;
  const int height = viewport()->height();
  qreal y = kMargin;
  for (Place at = top_; y < height && at.line < text_->lineCount(); ++at.line, at.row = 0) {
    const QTextLayout& layout = layoutOf(at.line);
    for (int r = at.row; r < layout.lineCount() && y < height; ++r) {
      const QTextLine row = layout.lineAt(r);
      rows << layout.text().mid(row.textStart(), row.textLength());
      y += row.height();
    }
  }
  return rows.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- layout

QTextLayout& WalkthroughView::layoutOf(size_t line) const {
  auto found = cache_->layouts.find(line);
  if (found != cache_->layouts.end()) return *found->second;
  QString text;
  QList<QTextLayout::FormatRange> formats;
  const std::string& bytes = text_->text();
  for (const WalkText::Span& span : text_->spans(line)) {
    const QString piece = QString::fromUtf8(bytes.data() + span.from, static_cast<qsizetype>(span.to - span.from));
    if (span.style != TextStyle{}) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(text.size());
      range.length = static_cast<int>(piece.size());
      range.format.setFontWeight(span.style.bold ? QFont::Bold : QFont::Normal);
      range.format.setFontItalic(span.style.italic);
      formats << range;
    }
    text += piece;
  }
  auto layout = std::make_unique<QTextLayout>(text, font(), viewport());
  layout->setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  const qreal width = std::max(1, viewport()->width() - 2 * kMargin);
  qreal y = 0;
  layout->beginLayout();
  for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
    row.setLineWidth(width);
    row.setPosition(QPointF(0, y));
    y += row.height();
  }
  layout->endLayout();

  if (cache_->order.size() >= kCachedLayouts) {
    cache_->layouts.erase(cache_->order.front());
    cache_->order.pop_front();
  }
  cache_->order.push_back(line);
  return *cache_->layouts.emplace(line, std::move(layout)).first->second;
}

int WalkthroughView::rowCount(const QTextLayout& layout) { return std::max(1, layout.lineCount()); }

int WalkthroughView::pageRows() const {
  const int rows = (viewport()->height() - 2 * kMargin) / std::max(1, fontMetrics().lineSpacing());
  return std::max(1, rows - 1);
}

void WalkthroughView::forgetLayouts() const {
  cache_->layouts.clear();
  cache_->order.clear();
}

void WalkthroughView::relayout() {
  forgetLayouts();
  // The furthest the top may go: from the end back, as many rows as fill the view.
  const qreal room = viewport()->height() - 2 * kMargin;
  qreal filled = 0;
  const size_t lines = text_->lineCount();
  last_ = {};
  bool full = false;
  for (size_t line = lines; line-- > 0 && !full;) {
    const QTextLayout& layout = layoutOf(line);
    const int rows = rowCount(layout);
    for (int row = rows - 1; row >= 0 && !full; --row) {
      filled += layout.lineAt(row).height();
      full = filled > room;
      // The row that no longer fits stays above; a view too low for even
      // the last row shows that row.
      if (full && row + 1 < rows) last_ = {line, row + 1};
      else if (full) last_ = line + 1 < lines ? Place{line + 1, 0} : Place{line, row};
    }
  }
  settingBar_ = true;
  verticalScrollBar()->setRange(0, static_cast<int>(last_.line));
  verticalScrollBar()->setPageStep(pageRows());
  settingBar_ = false;
  moveTo(top_);
}

// ---------------------------------------------------------------- scrolling

void WalkthroughView::moveTo(Place place) {
  top_ = std::min(place, last_);
  settingBar_ = true;
  verticalScrollBar()->setValue(static_cast<int>(top_.line));
  settingBar_ = false;
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void WalkthroughView::scrollRows(int rows) {
  Place at = top_;
  for (; rows > 0 && at < last_; --rows) {
    if (at.row + 1 < rowsOf(at.line)) ++at.row;
    else at = {at.line + 1, 0};
  }
  for (; rows < 0 && at > Place{}; ++rows) {
    if (at.row > 0) --at.row;
    else at = {at.line - 1, rowsOf(at.line - 1) - 1};
  }
  moveTo(at);
}

void WalkthroughView::scrollToStart() { moveTo({}); }
void WalkthroughView::scrollToEnd() { moveTo(last_); }

void WalkthroughView::scrollContentsBy(int, int) {
  // The scroll bar was moved: its value is a line of the text.
  if (settingBar_) return;
  top_ = std::min(Place{static_cast<size_t>(verticalScrollBar()->value()), 0}, last_);
  viewport()->update();
}

// ---------------------------------------------------------------- events

bool WalkthroughView::event(QEvent* e) {
  // The window's own keys (Home and End step through the games) give way to
  // the view's scrolling while it has the focus.
  if (e->type() == QEvent::ShortcutOverride && isScrollKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QAbstractScrollArea::event(e);
}

void WalkthroughView::keyPressEvent(QKeyEvent* e) {
  if (!isScrollKey(e)) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Up: scrollRows(-1); break;
    case Qt::Key_Down: scrollRows(1); break;
    case Qt::Key_PageUp: scrollRows(-pageRows()); break;
    case Qt::Key_PageDown: scrollRows(pageRows()); break;
    case Qt::Key_Home: scrollToStart(); break;
    case Qt::Key_End: scrollToEnd(); break;
    default: break;
  }
  e->accept();
}

void WalkthroughView::wheelEvent(QWheelEvent* e) {
  wheelRemainder_ += e->angleDelta().y();
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
  if (notches != 0) scrollRows(-notches * QApplication::wheelScrollLines());
  e->accept();
}

void WalkthroughView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  relayout();
}

void WalkthroughView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) relayout();
}

void WalkthroughView::hideEvent(QHideEvent* e) {
  // Hidden, the view hands the keys back to its window (the next widget in
  // line could be a text box that would keep the window's stepping keys).
  if (hasFocus() && window() != this) window()->setFocus(Qt::OtherFocusReason);
  QAbstractScrollArea::hideEvent(e);
}

void WalkthroughView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int height = viewport()->height();
  painter.setClipRect(QRect(0, kMargin, viewport()->width(), height - kMargin));
  painter.setPen(palette().color(QPalette::Text));
  qreal y = kMargin;
  for (Place at = top_; y < height && at.line < text_->lineCount(); ++at.line, at.row = 0) {
    const QTextLayout& layout = layoutOf(at.line);
    const qreal skipped = layout.lineAt(at.row).y();
    layout.draw(&painter, QPointF(kMargin, y - skipped));
    const QTextLine last = layout.lineAt(rowCount(layout) - 1);
    y += last.y() + last.height() - skipped;
  }
}

}  // namespace vantor
