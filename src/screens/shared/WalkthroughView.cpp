#include "shared/WalkthroughView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QWheelEvent>
#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "shared/BackgroundWork.h"
#include "shared/ScreenContext.h"
#include "presentation/files/RegularFile.h"
#include "presentation/rtf/RtfReader.h"
#include "presentation/viewers/HtmlNesting.h"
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

using Loaded = Expected<std::shared_ptr<const WalkText>>;

Error stopped() { return Error{"stopped"}; }

// An HTML page as its text, paragraph by paragraph, with bold and italic.
// The page's nesting is bounded first (the rich-text reader's work grows
// with the square of it), and a long page is read piece by piece, so that
// no more than one piece's document is held and the work can stop between
// two pieces.
Loaded fromHtml(const std::string& html, Progress& progress) {
  const viewers::BoundedHtml bounded = viewers::boundHtmlNesting(html, progress);
  if (bounded.cancelled) return stopped();
  auto out = std::make_shared<WalkText>();
  bool first = true;
  int blocks = 0;
  for (size_t piece = 0; piece <= bounded.splits.size(); ++piece) {
    const size_t from = piece == 0 ? 0 : bounded.splits[piece - 1];
    const size_t to = piece < bounded.splits.size() ? bounded.splits[piece] : bounded.html.size();
    QTextDocument doc;
    doc.setHtml(qs((piece == 0 ? std::string() : bounded.styles) + bounded.html.substr(from, to - from)));
    if (progress.cancelled()) return stopped();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
      if (++blocks % 4096 == 0 && progress.cancelled()) return stopped();
      if (!first) out->lineBreak();
      first = false;
      if (QTextList* list = block.textList()) {
        const QString mark = list->itemText(block);
        out->append(ss((mark.isEmpty() ? QStringLiteral("\u2022") : mark) + QLatin1Char(' ')));
      }
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QString text = fragment.text();
        text.replace(QChar::LineSeparator, QLatin1Char('\n')).remove(QChar::ObjectReplacementCharacter);
        const QTextCharFormat format = fragment.charFormat();
        out->append(ss(text), TextStyle{format.fontWeight() >= QFont::DemiBold, format.fontItalic()});
      }
    }
  }
  out->finish();
  return std::shared_ptr<const WalkText>(std::move(out));
}

// Reads and prepares a walkthrough; touches no widget, so it can run on a
// worker. Stops early (with an error nobody is shown) once `progress` asks.
Loaded loadWalkthrough(const std::string& path, Progress& progress) {
  Expected<std::string> bytes = files::readRegular(path, files::kMaxDocumentBytes);
  if (!bytes) return bytes.error();
  if (progress.cancelled()) return stopped();
  if (rtf::looksLikeRtf(*bytes))
    return std::shared_ptr<const WalkText>(std::make_shared<WalkText>(WalkText::fromRtf(*bytes)));
  if (viewers::isHtmlName(path)) {
    const std::string html = viewers::makeViewerDocument(path, *bytes).text;
    *bytes = std::string();
    return fromHtml(html, progress);
  }
  return std::shared_ptr<const WalkText>(std::make_shared<WalkText>(WalkText::fromPlainText(std::move(*bytes))));
}

// Memory freed by a large document goes back to the system rather than
// staying with the process (a worker's heap would keep it otherwise).
void giveBackMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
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

const QKeySequence::StandardKey kSelectingKeys[] = {
    QKeySequence::SelectNextChar,        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,    QKeySequence::SelectNextLine,     QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,        QKeySequence::SelectPreviousPage, QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,       QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,   QKeySequence::SelectAll,          QKeySequence::Copy};

bool isSelectionKey(const QKeyEvent* e) {
  return std::any_of(std::begin(kSelectingKeys), std::end(kSelectingKeys),
                     [e](QKeySequence::StandardKey k) { return e->matches(k); });
}

}  // namespace

// ---------------------------------------------------------------- accessibility

// What a screen reader is told: the viewer's name, and the text of the
// display lines on show through the text interface (offsets count within
// those lines, joined by "\n"), with the caret and the selection in them.
// As the view scrolls, the text changes and the reader is told so.
class WalkthroughAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit WalkthroughAccessible(WalkthroughView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return shown().text;
    return QAccessibleWidget::text(t);
  }

  // ---- text
  int characterCount() const override { return static_cast<int>(shown().text.size()); }
  QString text(int start, int end) const override {
    const QString all = shown().text;
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }

  // Lines are the rows as they show on the screen (a wrapped line gives
  // several), without their line end.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    if (type != QAccessible::LineBoundary) return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    const Shown s = shown();
    const std::vector<std::pair<int, int>> rows = rowsOf(s);
    const size_t r = rowIndex(rows, offset);
    return rowText(s, rows, r, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
    const Shown s = shown();
    const std::vector<std::pair<int, int>> rows = rowsOf(s);
    const size_t r = rowIndex(rows, offset);
    if (r == 0) return nothing(start, end);
    return rowText(s, rows, r - 1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    if (type != QAccessible::LineBoundary)
      return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    const Shown s = shown();
    const std::vector<std::pair<int, int>> rows = rowsOf(s);
    const size_t r = rowIndex(rows, offset);
    if (r + 1 >= rows.size()) return nothing(start, end);
    return rowText(s, rows, r + 1, start, end);
  }

  // ---- caret and selection
  int cursorPosition() const override {
    const Shown s = shown();
    const auto at = shownOffset(s, view()->caret_);
    return at ? *at : 0;  // out of sight: the top line stands for it
  }
  void setCursorPosition(int position) override {
    const size_t at = byteOffset(shown(), position);
    view()->select(at, at);
  }
  int selectionCount() const override {
    int start = 0, end = 0;
    selection(0, &start, &end);
    return start < end ? 1 : 0;
  }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    const WalkthroughView* v = view();
    if (index != 0 || !v->hasSelection()) return;
    const Shown s = shown();
    const auto [from, to] = std::minmax(v->anchor_, v->caret_);
    *start = clampedOffset(s, from);
    *end = clampedOffset(s, to);
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) view()->select(view()->caret_, view()->caret_);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    const Shown s = shown();
    view()->select(byteOffset(s, start), byteOffset(s, end));
  }

  // ---- geometry
  QRect characterRect(int offset) const override {
    const WalkthroughView* v = view();
    const Shown s = shown();
    const size_t at = byteOffset(s, offset);
    const size_t line = v->text_->lineAt(at);
    const QTextLayout& layout = v->layoutOf(line);
    const int column = v->columnOf(line, at);
    const QTextLine row = layout.lineForTextPosition(column);
    if (!row.isValid()) return {};
    // Where the row stands in the viewport.
    qreal y = kMargin - v->layoutOf(v->top_.line).lineAt(v->top_.row).y();
    for (size_t l = v->top_.line; l < line; ++l) {
      const QTextLayout& before = v->layoutOf(l);
      const QTextLine last = before.lineAt(WalkthroughView::rowCount(before) - 1);
      y += last.y() + last.height();
    }
    const qreal x = row.cursorToX(column);
    const qreal next = row.cursorToX(std::min(column + 1, row.textStart() + row.textLength()));
    const QRect local(QPointF(kMargin + x, y + row.y()).toPoint(),
                      QSizeF(std::max<qreal>(1, next - x), row.height()).toSize());
    return QRect(v->viewport()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const WalkthroughView* v = view();
    const QPoint local = v->viewport()->mapFromGlobal(point);
    if (!v->viewport()->rect().contains(local)) return -1;
    const Shown s = shown();
    return clampedOffset(s, v->offsetAt(local));
  }
  void scrollToSubstring(int start, int) override {
    WalkthroughView* v = view();
    v->ensureShown(byteOffset(shown(), start));
  }
  QString attributes(int offset, int* start, int* end) const override {
    const WalkthroughView* v = view();
    const Shown s = shown();
    *start = *end = offset;
    if (offset < 0 || offset >= s.text.size()) return {};
    const size_t i = lineIndex(s, offset);
    const size_t line = s.first + i;
    for (const WalkText::Span& span : v->text_->spans(line)) {
      const int from = s.starts[i] + v->columnOf(line, span.from);
      const int to = s.starts[i] + v->columnOf(line, span.to);
      if (offset < from || offset >= to) continue;
      *start = from;
      *end = to;
      QString out;
      if (span.style.bold) out += QStringLiteral("font-weight:bold;");
      if (span.style.italic) out += QStringLiteral("font-style:italic;");
      return out;
    }
    return {};
  }

 private:
  // The display lines on show: their text joined by "\n" and where each
  // starts in it.
  struct Shown {
    size_t first = 0;
    QString text;
    std::vector<int> starts;
  };

  WalkthroughView* view() const { return static_cast<WalkthroughView*>(widget()); }

  Shown shown() const {
    const WalkthroughView* v = view();
    Shown s;
    s.first = v->top_.line;
    const int height = v->viewport()->height();
    qreal y = kMargin;
    for (size_t line = s.first; line < v->text_->lineCount() && (line == s.first || y < height); ++line) {
      const QTextLayout& layout = v->layoutOf(line);
      if (!s.starts.empty()) s.text += QLatin1Char('\n');
      s.starts.push_back(static_cast<int>(s.text.size()));
      s.text += layout.text();
      const qreal skipped = line == s.first ? layout.lineAt(v->top_.row).y() : 0;
      const QTextLine last = layout.lineAt(WalkthroughView::rowCount(layout) - 1);
      y += last.y() + last.height() - skipped;
    }
    return s;
  }

  static size_t lineIndex(const Shown& s, int offset) {
    return static_cast<size_t>(std::upper_bound(s.starts.begin(), s.starts.end(), offset) - s.starts.begin()) - 1;
  }

  size_t byteOffset(const Shown& s, int offset) const {
    offset = std::clamp(offset, 0, static_cast<int>(s.text.size()));
    const size_t i = lineIndex(s, offset);
    return view()->offsetOf(s.first + i, offset - s.starts[i]);
  }

  // Where a byte offset is in the shown lines; nothing when it is out of sight.
  std::optional<int> shownOffset(const Shown& s, size_t at) const {
    const size_t line = view()->text_->lineAt(at);
    if (line < s.first || line >= s.first + s.starts.size()) return std::nullopt;
    return s.starts[line - s.first] + view()->columnOf(line, at);
  }
  int clampedOffset(const Shown& s, size_t at) const {
    if (const auto shownAt = shownOffset(s, at)) return *shownAt;
    return view()->text_->lineAt(at) < s.first ? 0 : static_cast<int>(s.text.size());
  }

  // The rows of the shown lines, as [start, end) in the text.
  std::vector<std::pair<int, int>> rowsOf(const Shown& s) const {
    std::vector<std::pair<int, int>> rows;
    for (size_t i = 0; i < s.starts.size(); ++i) {
      const QTextLayout& layout = view()->layoutOf(s.first + i);
      if (layout.lineCount() == 0) rows.emplace_back(s.starts[i], s.starts[i]);
      for (int r = 0; r < layout.lineCount(); ++r) {
        const QTextLine row = layout.lineAt(r);
        rows.emplace_back(s.starts[i] + row.textStart(), s.starts[i] + row.textStart() + row.textLength());
      }
    }
    return rows;
  }
  static size_t rowIndex(const std::vector<std::pair<int, int>>& rows, int offset) {
    size_t r = 0;
    while (r + 1 < rows.size() && rows[r + 1].first <= offset) ++r;
    return r;
  }
  static QString rowText(const Shown& s, const std::vector<std::pair<int, int>>& rows, size_t r, int* start,
                         int* end) {
    *start = rows[r].first;
    *end = rows[r].second;
    return s.text.mid(*start, *end - *start);
  }
  static QString nothing(int* start, int* end) {
    *start = *end = -1;
    return {};
  }
};

namespace {

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("vantor::WalkthroughView") && object && object->isWidgetType())
    return new WalkthroughAccessible(static_cast<WalkthroughView*>(object));
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the view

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
  viewport()->setCursor(Qt::IBeamCursor);
  // Quitting stops a load at once; the view waits for it when it goes.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
      ++load_;
      loading_ = false;
      stopLoad();
    });
}

WalkthroughView::~WalkthroughView() {
  // Every load still running is stopped and waited for here, before the
  // view it would report to is gone.
  for (BackgroundWork* work : findChildren<BackgroundWork*>(Qt::FindDirectChildrenOnly)) delete work;
  work_ = nullptr;
}

Status WalkthroughView::open(const std::string& path) {
  clear();
  if (QFileInfo(qs(path)).size() <= kReadAtOnce) {
    Loaded result = loadWalkthrough(path, Progress::none());
    if (!result) return result.error();
    setText(std::move(*result));
    return {};
  }
  setText(oneLine("Loading the walkthrough..."));
  loading_ = true;
  const quint64 load = load_;
  work_ = new BackgroundWork(this);
  work_->run([path](Progress& progress) { return loadWalkthrough(path, progress); },
             [this, load, path](Loaded read) {
               if (load != load_) {  // stopped: what it had read goes
                 read = Error{};
                 giveBackMemory();
                 return;
               }
               work_->deleteLater();
               work_ = nullptr;
               loading_ = false;
               if (!read) {
                 emit loadFailed(qs(path), qs(read.error().message));
                 return;
               }
               setText(std::move(*read));
               emit loaded();
             });
  return {};
}

void WalkthroughView::stopLoad() {
  if (!work_) return;
  // Asked to stop; it goes once it has (destroying it would wait here).
  work_->cancel();
  connect(work_, &BackgroundWork::finished, work_, &QObject::deleteLater);
  work_ = nullptr;
}

void WalkthroughView::clear() {
  ++load_;
  loading_ = false;
  stopLoad();
  const bool large = text_->text().size() > static_cast<size_t>(kReadAtOnce);
  setText(nullptr);
  if (large) giveBackMemory();
}

void WalkthroughView::setText(std::shared_ptr<const WalkText> text) {
  text_ = text ? std::move(text) : oneLine("");
  top_ = {};
  anchor_ = caret_ = 0;
  dragging_ = false;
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
  // Within a wrapped line, the text at the top stays at the top.
  std::optional<size_t> keep;
  if (top_.row > 0 && top_.line < text_->lineCount()) {
    const QTextLayout& layout = layoutOf(top_.line);
    if (top_.row < layout.lineCount()) keep = offsetOf(top_.line, layout.lineAt(top_.row).textStart());
  }
  forgetLayouts();
  if (keep) top_ = placeOf(*keep);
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
  // The top row stays within its line, which may now wrap over fewer rows.
  top_.line = std::min(top_.line, lines - 1);
  top_.row = std::min(top_.row, rowsOf(top_.line) - 1);
  settingBar_ = true;
  verticalScrollBar()->setRange(0, static_cast<int>(last_.line));
  verticalScrollBar()->setPageStep(pageRows());
  settingBar_ = false;
  moveTo(top_);
}

// ---------------------------------------------------------------- places

int WalkthroughView::columnOf(size_t line, size_t offset) const {
  const WalkText::Line l = text_->line(line);
  offset = std::clamp(offset, l.from, l.to);
  return static_cast<int>(
      QString::fromUtf8(text_->text().data() + l.from, static_cast<qsizetype>(offset - l.from)).size());
}

size_t WalkthroughView::offsetOf(size_t line, int column) const {
  const WalkText::Line l = text_->line(line);
  const QString& text = layoutOf(line).text();
  column = std::clamp(column, 0, static_cast<int>(text.size()));
  return l.from + static_cast<size_t>(QStringView(text).left(column).toUtf8().size());
}

WalkthroughView::Place WalkthroughView::placeOf(size_t offset) const {
  const size_t line = text_->lineAt(offset);
  const QTextLine row = layoutOf(line).lineForTextPosition(columnOf(line, offset));
  return {line, row.isValid() ? row.lineNumber() : 0};
}

WalkthroughView::Place WalkthroughView::rowAt(qreal y, qreal* rowTop) const {
  qreal top = kMargin;
  Place at = top_;
  for (;;) {
    const QTextLayout& layout = layoutOf(at.line);
    const qreal height = layout.lineCount() > 0 ? layout.lineAt(at.row).height() : fontMetrics().lineSpacing();
    const bool lastRow = at.row + 1 >= rowCount(layout) && at.line + 1 >= text_->lineCount();
    if (y < top + height || lastRow) break;
    top += height;
    if (at.row + 1 < rowCount(layout)) ++at.row;
    else at = {at.line + 1, 0};
  }
  if (rowTop) *rowTop = top;
  return at;
}

size_t WalkthroughView::offsetAt(QPoint point) const {
  const Place at = rowAt(point.y());
  const QTextLayout& layout = layoutOf(at.line);
  if (layout.lineCount() == 0) return text_->line(at.line).from;
  return offsetOf(at.line, layout.lineAt(at.row).xToCursor(point.x() - kMargin));
}

WalkthroughView::Place WalkthroughView::lastFullRow() const {
  const qreal bottom = viewport()->height() - kMargin;
  qreal rowTop = 0;
  Place at = rowAt(bottom, &rowTop);
  const QTextLayout& layout = layoutOf(at.line);
  const qreal height = layout.lineCount() > 0 ? layout.lineAt(at.row).height() : fontMetrics().lineSpacing();
  if (rowTop + height > bottom && at > top_) {  // cut off at the bottom: the one before
    if (at.row > 0) --at.row;
    else at = {at.line - 1, rowsOf(at.line - 1) - 1};
  }
  return at;
}

void WalkthroughView::ensureShown(size_t offset) {
  const Place at = placeOf(offset);
  if (at < top_) {
    moveTo(at);
  } else if (at > lastFullRow()) {
    // The caret's row becomes the last one on show.
    moveTo(at);
    scrollRows(-(pageRows()));
  }
}

size_t WalkthroughView::stepCharacter(size_t offset, int direction) const {
  const size_t line = text_->lineAt(offset);
  const QTextLayout& layout = layoutOf(line);
  const int column = columnOf(line, offset);
  if (direction > 0) {
    if (column < layout.text().size()) return offsetOf(line, layout.nextCursorPosition(column));
    return line + 1 < text_->lineCount() ? text_->line(line + 1).from : offset;
  }
  if (column > 0) return offsetOf(line, layout.previousCursorPosition(column));
  return line > 0 ? text_->line(line - 1).to : offset;
}

size_t WalkthroughView::stepRows(size_t offset, int rows) const {
  size_t line = text_->lineAt(offset);
  const int column = columnOf(line, offset);
  const QTextLayout& from = layoutOf(line);
  const QTextLine start = from.lineForTextPosition(column);
  if (!start.isValid()) return offset;
  const qreal x = start.cursorToX(column);
  int row = start.lineNumber();
  for (; rows > 0; --rows) {
    if (row + 1 < rowsOf(line)) ++row;
    else if (line + 1 < text_->lineCount()) row = 0, ++line;
    else return text_->line(line).to;  // past the last row: its end
  }
  for (; rows < 0; ++rows) {
    if (row > 0) --row;
    else if (line > 0) --line, row = rowsOf(line) - 1;
    else return 0;  // above the first row: the start
  }
  const QTextLayout& to = layoutOf(line);
  if (to.lineCount() == 0) return text_->line(line).from;
  return offsetOf(line, to.lineAt(row).xToCursor(x));
}

void WalkthroughView::select(size_t anchor, size_t caret) {
  const size_t size = text_->text().size();
  anchor = std::min(anchor, size);
  caret = std::min(caret, size);
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  selectionChanged();
}

void WalkthroughView::selectAll() { select(0, text_->text().size()); }

QString WalkthroughView::selectedText() const {
  const auto [from, to] = std::minmax(anchor_, caret_);
  const std::string& t = text_->text();
  std::string out;
  out.reserve(to - from);
  for (size_t i = from; i < to; ++i)
    if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) out += t[i];
  return qs(out);
}

void WalkthroughView::copy() const {
  if (hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

void WalkthroughView::selectionChanged() {
  viewport()->update();
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<WalkthroughView*>(this));
  QAccessibleTextInterface* t = a ? a->textInterface() : nullptr;
  if (!t) return;
  int start = 0, end = 0;
  t->selection(0, &start, &end);
  if (start < end) {
    QAccessibleTextSelectionEvent event(this, start, end);
    event.setCursorPosition(t->cursorPosition());
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessibleTextCursorEvent event(this, t->cursorPosition());
    QAccessible::updateAccessibility(&event);
  }
}

void WalkthroughView::shownChanged() {
  viewport()->update();
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(this);
  const QString now = a ? a->text(QAccessible::Value) : QString();
  if (now != shownForReader_) {
    QAccessibleTextUpdateEvent changed(this, 0, shownForReader_, now);
    QAccessible::updateAccessibility(&changed);
    shownForReader_ = now;
    // The caret's place in the new lines (the top line's start when it is
    // out of sight), so a reader following it reads the line scrolled to.
    if (QAccessibleTextInterface* t = a ? a->textInterface() : nullptr) {
      QAccessibleTextCursorEvent moved(this, t->cursorPosition());
      QAccessible::updateAccessibility(&moved);
    }
  }
  QAccessibleEvent visible(this, QAccessible::VisibleDataChanged);
  QAccessible::updateAccessibility(&visible);
}

// ---------------------------------------------------------------- scrolling

void WalkthroughView::moveTo(Place place) {
  top_ = std::min(place, last_);
  settingBar_ = true;
  verticalScrollBar()->setValue(static_cast<int>(top_.line));
  settingBar_ = false;
  shownChanged();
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
  shownChanged();
}

// ---------------------------------------------------------------- events

bool WalkthroughView::event(QEvent* e) {
  // The window's own keys (Home and End step through the games) give way to
  // the view's scrolling and selecting while it has the focus.
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(e);
    if (isScrollKey(key) || isSelectionKey(key)) {
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

bool WalkthroughView::selectByKey(QKeyEvent* e) {
  if (!isSelectionKey(e)) return false;
  // Out of sight, the caret starts again from the top line.
  size_t caret = caret_;
  const Place at = placeOf(caret);
  if (at < top_ || at > lastFullRow()) caret = text_->line(top_.line).from;
  const size_t anchor = caret == caret_ ? anchor_ : caret;
  const size_t end = text_->text().size();
  if (e->matches(QKeySequence::SelectNextChar)) caret = stepCharacter(caret, 1);
  else if (e->matches(QKeySequence::SelectPreviousChar)) caret = stepCharacter(caret, -1);
  else if (e->matches(QKeySequence::SelectNextWord)) {
    const size_t line = text_->lineAt(caret);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, layoutOf(line).text());
    words.setPosition(columnOf(line, caret));
    const qsizetype next = words.toNextBoundary();
    caret = next < 0 ? stepCharacter(caret, 1) : offsetOf(line, static_cast<int>(next));
  } else if (e->matches(QKeySequence::SelectPreviousWord)) {
    const size_t line = text_->lineAt(caret);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, layoutOf(line).text());
    words.setPosition(columnOf(line, caret));
    const qsizetype before = columnOf(line, caret) == 0 ? -1 : words.toPreviousBoundary();
    caret = before < 0 ? stepCharacter(caret, -1) : offsetOf(line, static_cast<int>(before));
  } else if (e->matches(QKeySequence::SelectNextLine)) caret = stepRows(caret, 1);
  else if (e->matches(QKeySequence::SelectPreviousLine)) caret = stepRows(caret, -1);
  else if (e->matches(QKeySequence::SelectNextPage)) caret = stepRows(caret, pageRows());
  else if (e->matches(QKeySequence::SelectPreviousPage)) caret = stepRows(caret, -pageRows());
  else if (e->matches(QKeySequence::SelectStartOfLine)) caret = text_->line(text_->lineAt(caret)).from;
  else if (e->matches(QKeySequence::SelectEndOfLine)) caret = text_->line(text_->lineAt(caret)).to;
  else if (e->matches(QKeySequence::SelectStartOfDocument)) caret = 0;
  else if (e->matches(QKeySequence::SelectEndOfDocument)) caret = end;
  else return false;
  select(anchor, caret);
  ensureShown(caret_);
  return true;
}

void WalkthroughView::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    copy();
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
    e->accept();
    return;
  }
  if (selectByKey(e)) {
    e->accept();
    return;
  }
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

void WalkthroughView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  const size_t at = offsetAt(e->position().toPoint());
  select(e->modifiers() & Qt::ShiftModifier ? anchor_ : at, at);
  dragging_ = true;
  e->accept();
}

void WalkthroughView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) {
    QAbstractScrollArea::mouseMoveEvent(e);
    return;
  }
  // Dragged past the top or the bottom: the text follows.
  const QPoint p = e->position().toPoint();
  if (p.y() < 0) scrollRows(-1);
  else if (p.y() >= viewport()->height()) scrollRows(1);
  const QPoint inside(p.x(), std::clamp(p.y(), 0, viewport()->height() - 1));
  select(anchor_, offsetAt(inside));
  e->accept();
}

void WalkthroughView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_) {
    QAbstractScrollArea::mouseReleaseEvent(e);
    return;
  }
  dragging_ = false;
  // Where there is one, the selection the middle button pastes.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelection() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
  e->accept();
}

void WalkthroughView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(e);
    return;
  }
  // The word under the pointer.
  const size_t at = offsetAt(e->position().toPoint());
  const size_t line = text_->lineAt(at);
  const QString& text = layoutOf(line).text();
  const int column = columnOf(line, at);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
  words.setPosition(column);
  const qsizetype start = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                              ? column
                              : std::max<qsizetype>(0, words.toPreviousBoundary());
  words.setPosition(column);
  const qsizetype end = words.toNextBoundary();
  select(offsetOf(line, static_cast<int>(start)), offsetOf(line, static_cast<int>(end < 0 ? text.size() : end)));
  dragging_ = true;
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
  if (e->type() == QEvent::PaletteChange) viewport()->update();
}

void WalkthroughView::hideEvent(QHideEvent* e) {
  // Hidden, the view hands the keys back to its window (the next widget in
  // line could be a text box that would keep the window's stepping keys).
  if (hasFocus() && window() != this) window()->setFocus(Qt::OtherFocusReason);
  QAbstractScrollArea::hideEvent(e);
}

void WalkthroughView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();  // the caret shows
}

void WalkthroughView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void WalkthroughView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int height = viewport()->height();
  painter.setClipRect(QRect(0, kMargin, viewport()->width(), height - kMargin));
  const QPalette& colours = palette();
  painter.setPen(colours.color(QPalette::Text));
  const auto [selFrom, selTo] = std::minmax(anchor_, caret_);
  const size_t caretLine = hasFocus() ? text_->lineAt(caret_) : static_cast<size_t>(-1);
  qreal y = kMargin;
  for (Place at = top_; y < height && at.line < text_->lineCount(); ++at.line, at.row = 0) {
    const QTextLayout& layout = layoutOf(at.line);
    const qreal skipped = layout.lineAt(at.row).y();
    const QPointF origin(kMargin, y - skipped);
    QList<QTextLayout::FormatRange> selection;
    const WalkText::Line line = text_->line(at.line);
    if (selFrom < selTo && selFrom <= line.to && selTo > line.from) {
      const int from = columnOf(at.line, std::max(selFrom, line.from));
      const int to = columnOf(at.line, std::min(selTo, line.to));
      QTextLayout::FormatRange range;
      range.start = from;
      range.length = to - from;
      range.format.setBackground(colours.brush(QPalette::Highlight));
      range.format.setForeground(colours.brush(QPalette::HighlightedText));
      if (range.length > 0) selection << range;
    }
    layout.draw(&painter, origin, selection);
    if (at.line == caretLine) layout.drawCursor(&painter, origin, columnOf(at.line, caret_));
    const QTextLine last = layout.lineAt(rowCount(layout) - 1);
    y += last.y() + last.height() - skipped;
  }
}

}  // namespace vantor
