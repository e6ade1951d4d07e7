// Help in the main window: the "?" menu and F1 open the shipped user guide,
// the about box links to it, and the What's New panel reads as a document.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include "shared/ControlNames.h"
#include "main_fixture.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class HelpTest : public MainTest {
 protected:
  MainWindow& openShown() {
    writeFiles({{.section = "Alpha", .name = "Alpha"}});
    MainWindow& m = open();
    m.show();
    QApplication::setActiveWindow(&m);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    return m;
  }
  QUrl guide() const { return QUrl::fromLocalFile(context.resourceDir + QStringLiteral("/help/index.html")); }
};

TEST_F(HelpTest, TheQuestionButtonF1AndTheAboutLinkOpenTheShippedGuide) {
  MainWindow& m = openShown();
  ASSERT_TRUE(QFileInfo(guide().toLocalFile()).isFile());

  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Qbut), Qt::LeftButton);
  auto* menu = m.findChild<QMenu*>(mainWindow::helpMenu);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("User Guide"));
  menu->activeAction()->trigger();
  menu->hide();
  ASSERT_EQ(starter.urls.size(), 1);
  EXPECT_EQ(starter.urls.takeFirst(), guide());

  QTest::keyClick(&m, Qt::Key_F1);
  ASSERT_EQ(starter.urls.size(), 1);
  EXPECT_EQ(starter.urls.takeFirst(), guide());

  m.findChild<QAction*>(mainWindow::helpAbout)->trigger();
  QWidget* box = probe(m).aboutBox();
  ASSERT_TRUE(box);
  auto* link = box->findChild<QLabel*>(aboutBox::guideLink);
  EXPECT_EQ(link->text(), QStringLiteral("Vantor User Guide"));
  // By mouse and by keyboard.
  QTest::mouseClick(link, Qt::LeftButton);
  link->setFocus();
  QTest::keyClick(link, Qt::Key_Return);
  ASSERT_EQ(starter.urls.size(), 2);
  EXPECT_EQ(starter.urls[0], guide());
  EXPECT_EQ(starter.urls[1], guide());
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::Messpan)->isHidden());
}

TEST_F(HelpTest, AMissingGuideIsSaidInTheErrorPanel) {
  QTemporaryDir empty;
  context.resourceDir = empty.path();
  MainWindow& m = openShown();
  QTest::keyClick(&m, Qt::Key_F1);
  EXPECT_TRUE(starter.urls.isEmpty());
  EXPECT_FALSE(findControl<QFrame>(m, mainWindow::Messpan)->isHidden());
  EXPECT_TRUE(
      findControl<QLabel>(m, mainWindow::Messlab)->text().startsWith(QStringLiteral("The user guide is missing: ")));
}

TEST_F(HelpTest, WhatsNewExpandedScrollsAboveTheExitButtonAndFoldsBackToItsTab) {
  MainWindow& m = openShown();
  probe(m).toggleWhatsNew();
  QApplication::processEvents();
  EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::whatsnew)
                   ->geometry()
                   .intersects(findControl<QPushButton>(m, mainWindow::Exitbut)->geometry()));
  EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::whatsnew)
                   ->geometry()
                   .intersects(findControl<QLabel>(m, mainWindow::statusbar)->geometry()));
  QScrollBar* bar = findControl<QTextBrowser>(m, mainWindow::whatsnew)->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);  // the document is longer than the panel...
  EXPECT_TRUE(bar->isVisible());  // ...so it can be scrolled to its end

  bar->setValue(bar->maximum());
  probe(m).toggleWhatsNew();
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);  // folded, it shows its first line again
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->cursorForPosition(QPoint(2, 2)).block().text(),
            QStringLiteral("What's New in Vantor"));
}

TEST_F(HelpTest, WhatsNewNeedsNoFixedPitchFontToLineUp) {
  MainWindow& m = openShown();
  const QStringList lines = findControl<QTextBrowser>(m, mainWindow::whatsnew)->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 10);
  // Blanks that line up columns read ragged in a proportional font.
  const QRegularExpression column(QStringLiteral("\\S {2,}\\S"));
  for (const QString& line : lines) EXPECT_FALSE(column.match(line).hasMatch()) << line.toStdString();
  EXPECT_TRUE(findControl<QTextBrowser>(m, mainWindow::whatsnew)
                  ->toPlainText()
                  .contains(QStringLiteral("Left / Right: previous / next game")));
}

}  // namespace
}  // namespace vantor::test
