// The walkthrough viewer on its own: scrolling by keys, wheel and scroll bar,
// wrapped lines, what a screen reader gets, and reading files at once or on
// a worker.
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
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

#include "shared/WalkthroughView.h"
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
  QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
  EXPECT_FALSE(view->isLoading());
  EXPECT_TRUE(view->toPlainText().endsWith(QLatin1String("a\nthe end")));

  ASSERT_TRUE(test::succeeded(view->open(huge)));
  QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
  EXPECT_EQ(failed[0][0].toString().toStdString(), huge);
  EXPECT_TRUE(failed[0][1].toString().startsWith(QLatin1String("too large"))) << failed[0][1].toString().toStdString();
  EXPECT_EQ(loaded.count(), 1);

  const Status missing = view->open(dir.file("missing.txt"));
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().message.empty());
  view->clear();
  EXPECT_EQ(view->toPlainText(), QString());
}

}  // namespace
}  // namespace vantor
