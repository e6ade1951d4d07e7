// The walkthrough viewer on its own: scrolling by keys, wheel and scroll bar,
// wrapped lines, what a screen reader gets, selecting and copying, and
// reading files at once or on a worker (which ends with the view).
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "presentation/viewers/HtmlNesting.h"
#include "shared/WalkthroughView.h"
#include "support/Eventually.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

using viewers::WalkText;

class WalkView : public ::testing::Test {
 protected:
  WalkView() {
    window.resize(340, 240);
    view = new WalkthroughView(&window);
    view->setGeometry(10, 10, 300, 200);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
  }
  void showText(const std::string& bytes) { view->setText(std::make_shared<WalkText>(WalkText::fromPlainText(bytes))); }
  QStringList rows() const { return view->visibleText().split(QLatin1Char('\n')); }
  void key(Qt::Key k) { QTest::keyClick(view, k); }
  void wheel(int delta) {
    const QPointF at(50, 50);
    QWheelEvent e(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &e);
  }

  QWidget window;
  WalkthroughView* view = nullptr;
};

// The threads of this process, as the system counts them.
int threadCount() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

std::string numberedLines(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + (i + 1 < count ? "\n" : "");
  return s;
}

TEST_F(WalkView, KeysWheelAndScrollBarReachEveryLineAndStopAtBothEnds) {
  showText(numberedLines(1000));
  QScrollBar* bar = view->verticalScrollBar();
  const QStringList first = rows();
  ASSERT_GT(first.size(), 5);
  EXPECT_EQ(first.front(), QStringLiteral("line 0"));

  key(Qt::Key_Up);
  EXPECT_EQ(rows().front(), QStringLiteral("line 0"));
  key(Qt::Key_Down);
  EXPECT_EQ(rows().front(), QStringLiteral("line 1"));
  key(Qt::Key_Up);
  key(Qt::Key_PageDown);
  // A page on, keeping the last row of the page before in sight.
  const QStringList paged = rows();
  EXPECT_TRUE(first.mid(first.size() / 2).contains(paged.front())) << paged.front().toStdString();
  key(Qt::Key_PageUp);
  EXPECT_EQ(rows().front(), QStringLiteral("line 0"));

  wheel(-120);
  EXPECT_EQ(rows().front(), QStringLiteral("line %1").arg(QApplication::wheelScrollLines()));
  wheel(120);
  EXPECT_EQ(rows().front(), QStringLiteral("line 0"));

  key(Qt::Key_End);
  EXPECT_EQ(rows().back(), QStringLiteral("line 999"));
  EXPECT_EQ(bar->value(), bar->maximum());
  const QStringList end = rows();
  key(Qt::Key_Down);
  wheel(-120);
  EXPECT_EQ(rows(), end);  // nothing beyond the end
  key(Qt::Key_Home);
  EXPECT_EQ(rows().front(), QStringLiteral("line 0"));
  EXPECT_EQ(bar->value(), 0);

  bar->setValue(500);
  EXPECT_EQ(rows().front(), QStringLiteral("line 500"));
  bar->setValue(bar->maximum());
  EXPECT_EQ(rows().back(), QStringLiteral("line 999"));
}

// Home and End belong to the window (first and last game) until the view
// has the focus.
TEST_F(WalkView, TakesHomeAndEndFromTheWindowWhileFocused) {
  int windowEnds = 0;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_End), &window);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++windowEnds; });
  showText(numberedLines(100));
  ASSERT_TRUE(view->hasFocus());
  key(Qt::Key_End);
  EXPECT_EQ(rows().back(), QStringLiteral("line 99"));
  EXPECT_EQ(windowEnds, 0);
  view->hide();  // gives the keys back
  EXPECT_TRUE(window.hasFocus());
  QTest::keyClick(&window, Qt::Key_End);
  EXPECT_EQ(windowEnds, 1);
}

// A line wider than the view wraps; the keys step through its rows, and a
// line longer than the view can lay out at once is shown whole.
TEST_F(WalkView, WrapsLongLinesAndStepsThroughTheirRows) {
  std::string words;
  for (int i = 0; i < 300; ++i) words += "w" + std::to_string(i) + " ";
  const std::string unbroken(3 * WalkText::kMaxLineBytes, 'x');
  showText(words + "\n" + unbroken + "\nlast");
  const QStringList top = rows();
  ASSERT_GT(top.size(), 2);
  EXPECT_TRUE(top[0].startsWith(QLatin1String("w0 w1 ")));
  EXPECT_TRUE(top[1].startsWith(QLatin1String("w"))) << "the first line goes on in the second row";
  key(Qt::Key_Down);
  EXPECT_EQ(rows().front(), top[1]);
  key(Qt::Key_End);
  EXPECT_EQ(rows().back(), QStringLiteral("last"));
  EXPECT_TRUE(rows().front().startsWith(QLatin1Char('x')));
  EXPECT_EQ(view->toPlainText(), QString::fromStdString(words + "\n" + unbroken + "\nlast"));

  // Widened while deep in a wrapped line (which then has fewer rows), the
  // view keeps the same words at the top.
  key(Qt::Key_Home);
  for (int i = 0; i < 20; ++i) key(Qt::Key_Down);
  const QString deep = rows().front().section(QLatin1Char(' '), 0, 0);
  view->resize(1200, 200);
  EXPECT_TRUE(rows().front().contains(deep + QLatin1Char(' '))) << rows().front().toStdString();
}

TEST_F(WalkView, TellsAScreenReaderItsNameAndTheTextOnShow) {
  view->setAccessibleName(QStringLiteral("Walkthrough"));
  showText(numberedLines(300));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Walkthrough"));
  EXPECT_TRUE(a->text(QAccessible::Value).startsWith(QLatin1String("line 0\nline 1\n")));
  key(Qt::Key_End);
  EXPECT_TRUE(a->text(QAccessible::Value).endsWith(QLatin1String("line 299")));
}

TEST_F(WalkView, ReadsSmallFilesAtOnceAndLargeOnesOnAWorker) {
  test::TempDataDir dir;
  dir.write("small.txt", "Boss: jump twice.\r\nThen run.");
  dir.write("large.txt", std::string(300000, 'a') + "\nthe end");
  const std::string huge = dir.file("huge.txt");  // beyond the size limit, without using the disk
  { std::ofstream(huge) << "x"; }
  std::filesystem::resize_file(huge, 33u << 20);
  QSignalSpy loaded(view, &WalkthroughView::loaded);
  QSignalSpy failed(view, &WalkthroughView::loadFailed);

  ASSERT_TRUE(test::succeeded(view->open(dir.file("small.txt"))));
  EXPECT_EQ(view->toPlainText(), QStringLiteral("Boss: jump twice.\nThen run."));
  EXPECT_FALSE(view->isLoading());

  // HTML shows as its text: paragraphs, list items, bold and italic.
  dir.write("guide.html", "<h1>Guide</h1><p>Go <b>north</b>, <i>then</i> west.</p><ol><li>key</li></ol>");
  ASSERT_TRUE(test::succeeded(view->open(dir.file("guide.html"))));
  EXPECT_EQ(view->toPlainText(), QStringLiteral("Guide\nGo north, then west.\n1. key"));
  EXPECT_TRUE(view->styleAt(0).bold);                     // the heading
  EXPECT_FALSE(view->styleAt(6).bold);                    // "Go"
  EXPECT_TRUE(view->styleAt(9).bold);                     // "north"
  EXPECT_EQ(view->styleAt(16), (viewers::TextStyle{false, true}));  // "then"

  ASSERT_TRUE(test::succeeded(view->open(dir.file("large.txt"))));
  EXPECT_TRUE(view->isLoading());
  EXPECT_EQ(view->toPlainText(), QStringLiteral("Loading the walkthrough..."));
  ASSERT_TRUE(test::eventuallyEq([&] { return loaded.count(); }, 1));
  EXPECT_FALSE(view->isLoading());
  EXPECT_TRUE(view->toPlainText().endsWith(QLatin1String("a\nthe end")));

  ASSERT_TRUE(test::succeeded(view->open(huge)));
  ASSERT_TRUE(test::eventuallyEq([&] { return failed.count(); }, 1));
  EXPECT_EQ(failed[0][0].toString().toStdString(), huge);
  EXPECT_TRUE(failed[0][1].toString().startsWith(QLatin1String("too large"))) << failed[0][1].toString().toStdString();
  EXPECT_EQ(loaded.count(), 1);

  const Status missing = view->open(dir.file("missing.txt"));
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().message.empty());
  view->clear();
  EXPECT_EQ(view->toPlainText(), QString());
}

// A screen reader reads the whole lines on show through the text interface,
// by row and by word, with the caret's place and the selection, and is told
// when the lines on show change.
TEST_F(WalkView, AScreenReaderReadsTheShownLinesThroughTheTextInterface) {
  view->setAccessibleName(QStringLiteral("Walkthrough"));
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";  // wraps in the view's width
  showText("Caf\xC3\xA9 first line\n" + words + "\n" + numberedLines(200));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Walkthrough"));
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_TRUE(a->state().readOnly);
  QAccessibleTextInterface* t = a->textInterface();
  ASSERT_NE(t, nullptr);

  const QString shown = t->text(0, t->characterCount());
  const QString wordsLine = QString::fromStdString(words);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Caf\u00e9 first line\n") + wordsLine + QStringLiteral("\nline 0\n")));
  EXPECT_EQ(a->text(QAccessible::Value), shown);
  const QStringList onShow = rows();
  EXPECT_TRUE(shown.endsWith(QLatin1Char('\n') + onShow.back())) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QLatin1String("line 199")));
  EXPECT_EQ(t->cursorPosition(), 0);

  // Lines as they show (a wrapped one is several), words.
  int start = -1, end = -1;
  EXPECT_EQ(t->textAtOffset(2, QAccessible::LineBoundary, &start, &end), QStringLiteral("Caf\u00e9 first line"));
  EXPECT_EQ(std::pair(start, end), std::pair(0, 15));
  const int wrapped = static_cast<int>(shown.indexOf(QLatin1String("word0")));
  ASSERT_GT(onShow.size(), 3);
  EXPECT_EQ(t->textAtOffset(wrapped + 3, QAccessible::LineBoundary, &start, &end), onShow[1]);
  EXPECT_EQ(start, wrapped);
  EXPECT_EQ(t->textAfterOffset(wrapped, QAccessible::LineBoundary, &start, &end), onShow[2]);
  EXPECT_EQ(t->textBeforeOffset(wrapped, QAccessible::LineBoundary, &start, &end), QStringLiteral("Caf\u00e9 first line"));
  EXPECT_EQ(t->textAtOffset(wrapped + 2, QAccessible::WordBoundary, &start, &end), QStringLiteral("word0"));

  // Where each character stands on the screen, and back.
  const QRect e = t->characterRect(3);
  EXPECT_TRUE(QRect(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size()).contains(e));
  EXPECT_EQ(t->offsetAtPoint(e.topLeft() + QPoint(1, e.height() / 2)), 3);

  // The selection, both ways.
  t->setSelection(0, 0, 4);
  EXPECT_EQ(view->selectedText(), QStringLiteral("Caf\u00e9"));
  EXPECT_EQ(t->selectionCount(), 1);
  view->select(view->text().line(1).from, view->text().line(1).from + 6);
  t->selection(0, &start, &end);
  EXPECT_EQ(t->text(start, end), QStringLiteral("word0 "));
  EXPECT_EQ(t->cursorPosition(), wrapped + 6);

  // Scrolled, the reader reads the new lines; the caret, out of sight,
  // gives way to the top line.
  key(Qt::Key_Down);
  const QString scrolled = t->text(0, t->characterCount());
  EXPECT_TRUE(scrolled.startsWith(wordsLine + QStringLiteral("\nline 0\n"))) << scrolled.toStdString();
  EXPECT_EQ(t->cursorPosition(), 6);
  for (int i = 0; i < 20; ++i) key(Qt::Key_Down);
  EXPECT_FALSE(t->text(0, t->characterCount()).contains(QLatin1String("word0")));
  EXPECT_EQ(t->cursorPosition(), 0);
  EXPECT_EQ(t->selectionCount(), 0);  // the selection is out of sight
}

// Dragging, Shift+click and the selecting keys choose text; Ctrl+C puts it
// on the clipboard as written (line ends as "\n"); the selection is drawn in
// the palette's highlight.
TEST_F(WalkView, SelectsWithTheMouseAndTheKeysAndCopies) {
  QPalette colours = view->palette();
  const QColor highlight(255, 0, 0);
  colours.setColor(QPalette::Highlight, highlight);
  view->setPalette(colours);
  showText("alpha beta\r\ngamma delta\nepsilon");
  QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(view)->textInterface();
  ASSERT_NE(t, nullptr);
  QWidget* port = view->viewport();
  // A point inside the character at `offset` of the text on show, at its left.
  auto at = [&](int offset) {
    const QRect r = t->characterRect(offset);
    return port->mapFromGlobal(r.topLeft()) + QPoint(1, r.height() / 2);
  };
  auto mouse = [&](QEvent::Type type, QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, port->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  modifiers);
    QApplication::sendEvent(port, &e);
  };
  auto copied = [&] {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
  };
  auto highlighted = [&] {
    const QImage shot = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) count += QColor(shot.pixel(x, y)) == highlight;
    return count;
  };
  EXPECT_EQ(highlighted(), 0);

  mouse(QEvent::MouseButtonPress, at(6));  // "beta"
  mouse(QEvent::MouseMove, at(14));
  mouse(QEvent::MouseMove, at(17));  // "delta"
  mouse(QEvent::MouseButtonRelease, at(17));
  EXPECT_EQ(view->selectedText(), QStringLiteral("beta\ngamma "));
  EXPECT_EQ(copied(), QStringLiteral("beta\ngamma "));
  EXPECT_GT(highlighted(), 50);
  mouse(QEvent::MouseButtonPress, at(24), Qt::ShiftModifier);  // "psilon"
  mouse(QEvent::MouseButtonRelease, at(24), Qt::ShiftModifier);
  EXPECT_EQ(copied(), QStringLiteral("beta\ngamma delta\ne"));
  QTest::mouseDClick(port, Qt::LeftButton, Qt::NoModifier, at(19));  // in "delta"
  EXPECT_EQ(copied(), QStringLiteral("delta"));

  mouse(QEvent::MouseButtonPress, at(0));
  mouse(QEvent::MouseButtonRelease, at(0));
  EXPECT_FALSE(view->hasSelection());
  EXPECT_EQ(highlighted(), 0);
  EXPECT_EQ(copied(), QString());  // nothing selected, nothing copied
  for (int i = 0; i < 5; ++i) QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(copied(), QStringLiteral("alpha"));
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(copied(), QStringLiteral("alpha beta\ngamma delta"));
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(copied(), QStringLiteral("alpha beta\ngamma delta\nepsilo"));

  // Beyond the lines on show: the keys carry the view along, and Ctrl+A takes all.
  showText(numberedLines(1000));
  mouse(QEvent::MouseButtonPress, at(0));
  mouse(QEvent::MouseButtonRelease, at(0));
  for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_NE(rows().front(), QStringLiteral("line 0"));
  EXPECT_TRUE(view->selectedText().startsWith(QLatin1String("line 0\nline 1\n")));
  EXPECT_TRUE(rows().join(QLatin1Char('\n')).contains(view->selectedText().section(QLatin1Char('\n'), -1)));
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(copied(), QString::fromStdString(numberedLines(1000)));
}

// A page of 200,000 nested tags is shown (the reader's bound is tested on
// the reader itself); a load is stopped when the view is cleared, and none
// outlives the view.
TEST_F(WalkView, DeeplyNestedHtmlLoadsAndNoLoadOutlivesTheView) {
  test::TempDataDir dir;
  constexpr int n = 200000;
  std::string html;
  for (int i = 0; i < n; ++i) html += "<div>";
  html += "Boss: <b>jump</b>";
  for (int i = 0; i < n; ++i) html += "</div>";
  dir.write("deep.html", html);
  const int before = threadCount();
  QSignalSpy loaded(view, &WalkthroughView::loaded);

  ASSERT_TRUE(test::succeeded(view->open(dir.file("deep.html"))));
  EXPECT_TRUE(view->isLoading());
  ASSERT_TRUE(test::eventuallyEq([&] { return loaded.count(); }, 1));
  EXPECT_EQ(view->toPlainText(), QStringLiteral("Boss: jump"));
  EXPECT_TRUE(view->styleAt(6).bold);  // bold stays, however deep
  ASSERT_TRUE(test::eventually([&] { return threadCount() <= before; }))
      << threadCount() << " threads, " << before << " before";

  // Cleared (the viewer's "Done") while loading: nothing arrives and the thread ends.
  ASSERT_TRUE(test::succeeded(view->open(dir.file("deep.html"))));
  ASSERT_TRUE(view->isLoading());
  EXPECT_GT(threadCount(), before);
  view->clear();
  ASSERT_TRUE(test::eventually([&] { return threadCount() <= before; }))
      << threadCount() << " threads, " << before << " before";
  QCoreApplication::processEvents();
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_EQ(view->toPlainText(), QString());

  // Destroyed while loading: it stops and waits for its load.
  ASSERT_TRUE(test::succeeded(view->open(dir.file("deep.html"))));
  ASSERT_TRUE(view->isLoading());
  delete view;
  view = nullptr;
  // The load has ended; the thread's last steps out of the system may take a moment.
  EXPECT_TRUE(test::eventually([&] { return threadCount() <= before; }))
      << threadCount() << " threads, " << before << " before";
}

// A long page is read in pieces: the text comes out as read whole, line for
// line, the page's style sheet still counts late in the page, and lists
// keep their numbers.
TEST_F(WalkView, ALongHtmlPageReadsAsOneDocument) {
  test::TempDataDir dir;
  std::string html = "<html><head><style>.x { font-weight: bold }</style></head><body><h1>Guide</h1>";
  std::string expected = "Guide";
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    html += "<p>Step " + n + ": <span class=x>jump</span>";
    expected += "\nStep " + n + ": jump";
    if (i % 4000 == 3999) {
      html += "<ol><li>first<li>second</ol>loose text";
      expected += "\n1. first\n2. second\nloose text";
    }
  }
  html += "</body></html>";
  ASSERT_GT(html.size(), 3 * viewers::kHtmlPieceBytes);
  dir.write("long.html", html);
  QSignalSpy loaded(view, &WalkthroughView::loaded);
  ASSERT_TRUE(test::succeeded(view->open(dir.file("long.html"))));
  ASSERT_TRUE(test::eventuallyEq([&] { return loaded.count(); }, 1));
  const QString text = view->toPlainText();
  EXPECT_EQ(text, QString::fromStdString(expected));
  const qsizetype late = text.lastIndexOf(QLatin1String("jump"));
  EXPECT_TRUE(view->styleAt(late).bold);
  EXPECT_FALSE(view->styleAt(late - 3).bold);
}

}  // namespace
}  // namespace vantor
