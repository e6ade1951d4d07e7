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
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QLineEdit>
#include <QLabel>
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

// The guide's window, when it is open.
QWidget* guideWindow() {
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == userGuide::window && w->isVisible()) {
      EXPECT_EQ(found, nullptr) << "two guide windows";
      found = w;
    }
  return found;
}

TEST_F(HelpTest, TheQuestionButtonAndF1OpenTheGuideInItsOwnWindow) {
  MainWindow& m = openShown();
  ASSERT_TRUE(QFileInfo(guide().toLocalFile()).isFile());

  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Qbut), Qt::LeftButton);
  auto* menu = m.findChild<QMenu*>(mainWindow::helpMenu);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("User Guide"));
  menu->activeAction()->trigger();
  menu->hide();
  QWidget* help = guideWindow();
  ASSERT_TRUE(help);
  EXPECT_TRUE(starter.urls.isEmpty());  // no browser needed
  EXPECT_TRUE(m.isVisible());           // read beside the window
  auto* text = findControl<QTextBrowser>(*help, userGuide::text);
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Where the files live")));
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("dated copies")));
  EXPECT_FALSE(text->grab().toImage().isNull());

  // F1 with the guide open brings the same window forward.
  QApplication::setActiveWindow(&m);
  QTest::keyClick(&m, Qt::Key_F1);
  EXPECT_EQ(guideWindow(), help);
  help->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(guideWindow(), nullptr);
  QApplication::setActiveWindow(&m);
  QTest::keyClick(&m, Qt::Key_F1);
  ASSERT_TRUE(guideWindow());
  EXPECT_TRUE(starter.urls.isEmpty());
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::Messpan)->isHidden());
}

TEST_F(HelpTest, TheGuidesLinksMoveToTheirSectionAndBackAndItsTextCanBeFound) {
  MainWindow& m = openShown();
  QTest::keyClick(&m, Qt::Key_F1);
  QWidget* help = guideWindow();
  ASSERT_TRUE(help);
  help->resize(700, 500);
  QApplication::processEvents();
  auto* text = findControl<QTextBrowser>(*help, userGuide::text);
  auto onScreen = [text](const QString& words) {
    // Where these words stand in the viewport (or an empty rect).
    const QTextCursor at = text->document()->find(words);
    if (at.isNull()) return QRect();
    const QRect r = text->cursorRect(at);
    return text->viewport()->rect().contains(r) ? r : QRect();
  };
  const QString heading = QStringLiteral("Keys and game controllers");
  ASSERT_EQ(text->verticalScrollBar()->value(), 0);

  // The contents' link to that section, clicked where it is drawn.
  const QRect link = onScreen(heading);
  ASSERT_TRUE(link.isValid());
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, link.center() + QPoint(-4, 0));
  QApplication::processEvents();
  EXPECT_GT(text->verticalScrollBar()->value(), 0);
  QTextCursor section = text->document()->find(QStringLiteral("5. ") + heading);
  ASSERT_FALSE(section.isNull());
  const QRect sectionAt = text->cursorRect(section);
  EXPECT_GE(sectionAt.top(), 0);
  EXPECT_LT(sectionAt.top(), 60) << "the section's heading stands at the top";
  EXPECT_TRUE(starter.urls.isEmpty());

  QTest::mouseClick(findControl<QPushButton>(*help, userGuide::backButton), Qt::LeftButton);
  EXPECT_EQ(text->verticalScrollBar()->value(), 0);

  // Find: forwards, on to the next, round from the end, back, and nothing.
  auto* box = findControl<QLineEdit>(*help, userGuide::findBox);
  QTest::keyClicks(box, QStringLiteral("dated copies"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(text->textCursor().selectedText().toLower(), QStringLiteral("dated copies"));
  const int first = text->textCursor().position();
  EXPECT_TRUE(findControl<QLabel>(*help, userGuide::findState)->text().isEmpty());
  QTest::mouseClick(findControl<QPushButton>(*help, userGuide::findNext), Qt::LeftButton);
  const int second = text->textCursor().position();
  EXPECT_GT(second, first);
  EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect()));  // scrolled to it
  QTest::mouseClick(findControl<QPushButton>(*help, userGuide::findPrevious), Qt::LeftButton);
  EXPECT_EQ(text->textCursor().position(), first);
  QTest::mouseClick(findControl<QPushButton>(*help, userGuide::findPrevious), Qt::LeftButton);
  EXPECT_GT(text->textCursor().position(), second - 1) << "went round to the last one";

  box->setText(QStringLiteral("no such words anywhere"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(findControl<QLabel>(*help, userGuide::findState)->text(), QStringLiteral("Not found"));
  help->close();
}

TEST_F(HelpTest, TheAboutBoxLinksToTheSameGuideWindow) {
  MainWindow& m = openShown();
  m.findChild<QAction*>(mainWindow::helpAbout)->trigger();
  QWidget* box = probe(m).aboutBox();
  ASSERT_TRUE(box);
  auto* link = box->findChild<QLabel*>(aboutBox::guideLink);
  EXPECT_EQ(link->text(), QStringLiteral("Vantor User Guide"));
  // By mouse and by keyboard: one window.
  QTest::mouseClick(link, Qt::LeftButton);
  QWidget* help = guideWindow();
  ASSERT_TRUE(help);
  link->setFocus();
  QTest::keyClick(link, Qt::Key_Return);
  EXPECT_EQ(guideWindow(), help);
  EXPECT_TRUE(starter.urls.isEmpty());
  QTest::mouseClick(box->findChild<QPushButton*>(aboutBox::okButton), Qt::LeftButton);
  EXPECT_EQ(guideWindow(), help);  // it stays when the box closes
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

  // Opened: the title stands whole at the top, and the text fills the
  // panel's width (its lines are not those of the file).
  auto* panel = findControl<QTextBrowser>(m, mainWindow::whatsnew);
  const QTextBlock title = panel->document()->begin();
  EXPECT_EQ(title.text(), QStringLiteral("What's New in Vantor"));
  const QRectF titleAt = panel->document()->documentLayout()->blockBoundingRect(title);
  EXPECT_GE(titleAt.top() - bar->value(), 2.0);
  qreal widest = 0;
  for (QTextBlock b = panel->document()->begin(); b.isValid(); b = b.next())
    for (int i = 0; i < b.layout()->lineCount(); ++i) widest = std::max(widest, b.layout()->lineAt(i).naturalTextWidth());
  EXPECT_GT(widest, panel->viewport()->width() * 0.8);
  EXPECT_LE(widest, panel->viewport()->width());
  EXPECT_TRUE(findControl<QLabel>(m, mainWindow::whatsnewTab)->isHidden());

  bar->setValue(bar->maximum());
  probe(m).toggleWhatsNew();
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);  // folded, it shows its first line again
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->cursorForPosition(QPoint(2, 2)).block().text(),
            QStringLiteral("What's New in Vantor"));
  // Folded, the tab reads "What's New" whole: the words fit inside it.
  auto* tab = findControl<QLabel>(m, mainWindow::whatsnewTab);
  EXPECT_TRUE(tab->isVisible());
  EXPECT_EQ(tab->text(), QStringLiteral("What's New"));
  tab->ensurePolished();
  const QRect words = tab->fontMetrics().boundingRect(tab->contentsRect(), Qt::AlignCenter, tab->text());
  EXPECT_TRUE(tab->contentsRect().contains(words)) << words.width() << "x" << words.height();
  EXPECT_TRUE(panel->rect().contains(tab->geometry()));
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
