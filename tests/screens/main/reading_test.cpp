// What the main window says and how it reads: names for screen readers,
// texts that point the new user the right way, and controls that look the
// way they work.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QPlainTextEdit>
#include <QTest>

#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "main_fixture.h"
#include "support/FindControl.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class ReadingTest : public MainTest {};

QString accessibleName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// The lightness of a widget's middle as drawn.
int drawnLightness(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at).lightness(); }

TEST_F(ReadingTest, EveryControlHasANameForScreenReaders) {
  writeFiles({{.section = "Alpha", .name = "Alpha"}});
  MainWindow& m = open();
  findControl<QPushButton>(m, mainWindow::setupbut)->click();  // the set-up mode's boxes and pickers too
  QList<QWidget*> controls;
  for (QAbstractButton* b : m.findChildren<QAbstractButton*>()) controls << b;
  for (QLineEdit* e : m.findChildren<QLineEdit*>())
    if (e->parentWidget() != findControl<QComboBox>(m, mainWindow::gamebox))
      controls << e;  // the list's own edit is the list
  controls << findControl<QComboBox>(m, mainWindow::gamebox) << findControl<QPlainTextEdit>(m, mainWindow::Gamedescdat);
  for (QWidget* w : controls) {
    const QString name = accessibleName(w);
    EXPECT_FALSE(name.trimmed().isEmpty()) << w->objectName().toStdString();
    EXPECT_NE(name, QStringLiteral("...")) << w->objectName().toStdString();
  }
  const std::pair<QWidget*, const char*> expected[] = {
      {findControl<QPushButton>(m, mainWindow::Messbut), "OK"},
      {findControl<QPushButton>(m, mainWindow::MessCBut2), "No"},
      {findControl<QPushButton>(m, mainWindow::Rndbut), "Random game"},
      {findControl<QPushButton>(m, mainWindow::nextbut), "Next game"},
      {findControl<QPushButton>(m, mainWindow::Lastbut), "Previous game"},
      {findControl<QPushButton>(m, mainWindow::Xbut), "Close"},
      {findControl<QPushButton>(m, mainWindow::Qbut), "Help"},
      {findControl<QLineEdit>(m, mainWindow::PicTdat), "Title Screen File"},
      {findControl<QPlainTextEdit>(m, mainWindow::Gamedescdat), "Game Description"},
      {findControl<QPushButton>(m, mainWindow::pictbut), "Choose the title screen file"},
      {findControl<QLineEdit>(m, mainWindow::Searchbox), "Search by exact game name"}};
  for (const auto& [w, name] : expected) EXPECT_EQ(accessibleName(w), QString::fromLatin1(name));
}

TEST_F(ReadingTest, PressingAButtonThroughAccessibilityDoesWhatAClickDoes) {
  writeFiles({{.section = "Alpha", .name = "Alpha"}, {.section = "Beta", .name = "Beta"}});
  MainWindow& m = open();
  QAccessibleInterface* next = QAccessible::queryAccessibleInterface(findControl<QPushButton>(m, mainWindow::nextbut));
  ASSERT_TRUE(next && next->actionInterface());
  next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());  // an animated click
  EXPECT_TRUE(eventually([&m] { return text(findControl<QLabel>(m, mainWindow::Gamename)) == "Beta"; }));
}

TEST_F(ReadingTest, TheEmptyCollectionPointsToHelpThatIsThere) {
  writeFiles({});
  MainWindow& m = open();
  const std::string said = text(findControl<QLabel>(m, mainWindow::Gamedesc));
  EXPECT_EQ(said.find("left or right"), std::string::npos);  // no such buttons are shown
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_NE(said.find("push the ? button"), std::string::npos);
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::Qbut)->isVisibleTo(&m));
}

TEST_F(ReadingTest, TheStatusBarKeepsTheStartAndTheFileNameOfALongPath) {
  const std::string path = "/home/someone/games/collections/super-nintendo/europe/1994/The Legend of Zelda.smc";
  writeFiles({{.section = "Zelda", .name = "Zelda", .file = path}, {.section = "Short", .name = "Short"}});
  MainWindow& m = open();
  const QString shown = findControl<QLabel>(m, mainWindow::StatFn)->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("Zelda.smc"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026)));
  EXPECT_LE(findControl<QLabel>(m, mainWindow::StatFn)->fontMetrics().horizontalAdvance(shown),
            findControl<QLabel>(m, mainWindow::StatFn)->width());
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::StatFn)->toolTip(), QString::fromStdString(path));
  findControl<QPushButton>(m, mainWindow::nextbut)->click();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::StatFn)), "/roms/game.smc");  // a short one as it is
}

TEST_F(ReadingTest, TheListsPopupAndTheSetUpModesGoButtonLookAsTheyAre) {
  writeFiles({{.section = "Alpha", .name = "Alpha"}, {.section = "Alpine", .name = "Alpine"}});
  MainWindow& m = open();
  m.show();
  QApplication::setActiveWindow(&m);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));

  // The filter popup is dark like the window, not white.
  QAbstractItemView* popup = findControl<QComboBox>(m, mainWindow::gamebox)->completer()->popup();
  findControl<QComboBox>(m, mainWindow::gamebox)->lineEdit()->setFocus();
  QTest::keyClicks(findControl<QComboBox>(m, mainWindow::gamebox)->lineEdit(), QStringLiteral("Alp"));
  ASSERT_TRUE(popup->isVisible());
  EXPECT_LT(drawnLightness(popup, QPoint(popup->width() - 10, popup->height() / 2)), 80);
  QTest::keyClick(popup, Qt::Key_Escape);

  // "Go!" looks different once the set-up mode has disabled it.
  const QPoint middle(findControl<QPushButton>(m, mainWindow::Searchbut)->width() / 2, 3);
  const QColor enabled = findControl<QPushButton>(m, mainWindow::Searchbut)->grab().toImage().pixelColor(middle);
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  ASSERT_FALSE(findControl<QPushButton>(m, mainWindow::Searchbut)->isEnabled());
  const QColor disabled = findControl<QPushButton>(m, mainWindow::Searchbut)->grab().toImage().pixelColor(middle);
  EXPECT_GT(enabled.lightness() - disabled.lightness(), 60);
}

}  // namespace
}  // namespace vantor::test
