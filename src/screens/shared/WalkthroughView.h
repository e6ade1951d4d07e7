#pragma once
// The walkthrough viewer: a read-only text view that keeps the document as
// compact text (viewers::WalkText) and lays out only the lines on show, so
// its memory stays near the file's size however many lines the file has.
//
// It scrolls by display lines as a plain-text editor does: the scroll bar
// stands for the lines of the text, and within a line that wraps over
// several rows the keys and the wheel move row by row. Bold and italic are
// shown; everything else a rich-text or HTML document asks for is left out.
//
// A large file is read and prepared on a worker while "Loading the
// walkthrough..." stands in the view, so the window answers all the while.
// Clearing the view (or destroying it) stops that work and waits for it.
//
// Text is selected with the mouse (drag, Shift+click) or the keys
// (Shift+arrows, Shift+Page Up/Down, Shift+Home/End, Ctrl+A) and copied
// with Ctrl+C. A screen reader reads the view through the accessibility
// text interface: the whole display lines on show, with the caret (or the
// top line when the caret is out of sight) as its place.
#include <QAbstractScrollArea>
#include <QString>
#include <memory>
#include <string>

#include "common/Error.h"
#include "presentation/viewers/WalkText.h"

class QTextLayout;
class QTextLine;

namespace vantor {

class BackgroundWork;
class WalkthroughAccessible;

class WalkthroughView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit WalkthroughView(QWidget* parent = nullptr);
  ~WalkthroughView() override;

  // Reads `path` into the view: at once for a small file, on a worker for a
  // large one (loaded() or loadFailed() follows). Fails with a short reason
  // when a file read at once cannot be shown.
  Status open(const std::string& path);
  // Shows nothing, frees the text and forgets a load still running.
  void clear();
  bool isLoading() const { return loading_; }

  void setText(std::shared_ptr<const viewers::WalkText> text);
  const viewers::WalkText& text() const { return *text_; }

  // The whole text as a text box would give it, and the style of its
  // character at `index` (for tests and the accessibility interface).
  QString toPlainText() const;
  viewers::TextStyle styleAt(qsizetype index) const;
  // The text of the rows on show.
  QString visibleText() const;

  // Moves by `rows` rows (negative: up); to the start or the end.
  void scrollRows(int rows);
  void scrollToStart();
  void scrollToEnd();

  // The selection, as byte offsets into text().text(): from the anchor (where
  // it was started) to the caret. Empty when the two are one.
  size_t anchor() const { return anchor_; }
  size_t caret() const { return caret_; }
  void select(size_t anchor, size_t caret);
  void selectAll();
  bool hasSelection() const { return anchor_ != caret_; }
  QString selectedText() const;
  // Puts the selection on the clipboard (nothing when there is none).
  void copy() const;

 signals:
  void loaded();
  void loadFailed(const QString& path, const QString& error);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class WalkthroughAccessible;

  // A place in the text: a display line and a row of its wrapped layout.
  struct Place {
    size_t line = 0;
    int row = 0;
    auto operator<=>(const Place&) const = default;
  };

  QTextLayout& layoutOf(size_t line) const;
  int rowsOf(size_t line) const { return rowCount(layoutOf(line)); }
  static int rowCount(const QTextLayout& layout);
  int pageRows() const;
  void relayout();  // after a change of text, width or font
  void moveTo(Place place);
  void forgetLayouts() const;

  // Between byte offsets and places in a line's layout (UTF-16 positions).
  int columnOf(size_t line, size_t offset) const;
  size_t offsetOf(size_t line, int column) const;
  Place placeOf(size_t offset) const;  // the row that shows the offset
  // The row on show at `y` in the viewport, and where it stands (its top).
  Place rowAt(qreal y, qreal* rowTop = nullptr) const;
  size_t offsetAt(QPoint point) const;  // the nearest offset to a viewport point
  Place lastFullRow() const;            // the last row on show whole
  void ensureShown(size_t offset);
  // The caret moved by a selecting key; false for a key that does not select.
  bool selectByKey(QKeyEvent* e);
  size_t stepCharacter(size_t offset, int direction) const;
  size_t stepRows(size_t offset, int rows) const;
  void selectionChanged();
  void shownChanged();  // the lines on show changed: tell a screen reader
  void stopLoad();

  std::shared_ptr<const viewers::WalkText> text_;
  Place top_;
  Place last_;  // the furthest place the top can go: the end fills the view
  int wheelRemainder_ = 0;
  bool loading_ = false;
  quint64 load_ = 0;
  bool settingBar_ = false;
  BackgroundWork* work_ = nullptr;  // the load running, if any (a child of the view)
  size_t anchor_ = 0;
  size_t caret_ = 0;
  bool dragging_ = false;
  QString shownForReader_;  // the lines on show, as a screen reader was last told them

  // Layouts of the lines shown lately; a handful, dropped on any change.
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace vantor
