// Keyboard control of the main window: each key does what its button does,
// and nothing while that button is locked.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QImage>
#include <QTest>

#include "ini/CDS_CIni.h"
#include "shared/ControlNames.h"
#include "main/MapView.h"
#include "main_fixture.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class KeysTest : public MainTest {
 protected:
  MainWindow& openActive() {
    writeFiles({{.section = "Alpha", .name = "Alpha"},
                {.section = "Beta", .name = "Beta"},
                {.section = "Gamma", .name = "Gamma"},
                {.section = "Delta Force", .name = "Delta Force"}});
    MainWindow& m = open();
    m.show();
    QApplication::setActiveWindow(&m);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    m.setFocus();
    return m;
  }
  void press(MainWindow& m, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  }
};

TEST_F(KeysTest, StepJumpAndRandomKeys) {
  MainWindow& m = openActive();
  press(m, Qt::Key_Right);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Beta");
  press(m, Qt::Key_Left);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Alpha");
  press(m, Qt::Key_End);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Delta Force");
  EXPECT_EQ(state(m).Gamepos, "4");
  press(m, Qt::Key_Home);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Alpha");
  for (int i = 0; i < 10; ++i) {
    press(m, Qt::Key_R);
    const int pos = std::stoi(state(m).Gamepos);
    EXPECT_GE(pos, 1);
    EXPECT_LE(pos, 4);
  }
}

TEST_F(KeysTest, KeysAreLockedWhileAPanelIsUpAndEscapeAnswersIt) {
  MainWindow& m = openActive();
  state(m).Messtext = "Something went wrong";
  probe(m).DispErrorMessage();
  const std::string shown = text(findControl<QLabel>(m, mainWindow::Gamename));
  for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home, Qt::Key_R, Qt::Key_Return})
    press(m, key);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), shown);
  EXPECT_TRUE(starter.started.isEmpty());
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(findControl<QFrame>(m, mainWindow::Messpan)->isVisible());
  press(m, Qt::Key_Right);
  EXPECT_NE(text(findControl<QLabel>(m, mainWindow::Gamename)), shown) << "unlocked again";

  // Enter from the empty search box the lock leaves focused waits for the
  // panel's answer: no empty search moves the position back to game 1.
  press(m, Qt::Key_Right);
  state(m).Messtext = "Something went wrong";
  probe(m).DispErrorMessage();
  const std::string position = state(m).Gamepos;
  findControl<QLineEdit>(m, mainWindow::Searchbox)->clear();
  findControl<QLineEdit>(m, mainWindow::Searchbox)->setFocus();
  press(m, Qt::Key_Return);
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::Messpan)->isVisible());
  EXPECT_EQ(state(m).Gamepos, position) << "no empty search ran";
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(findControl<QFrame>(m, mainWindow::Messpan)->isVisible());

  // The choice panel: Escape is its No, and nothing jumps.
  findControl<QLineEdit>(m, mainWindow::Searchbox)->setText(QStringLiteral("Gamma"));
  probe(m).search();
  ASSERT_TRUE(findControl<QFrame>(m, mainWindow::MessCPan)->isVisible());
  m.setFocus();
  const std::string before = text(findControl<QLabel>(m, mainWindow::Gamename));
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(findControl<QFrame>(m, mainWindow::MessCPan)->isVisible());
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), before);
}

TEST_F(KeysTest, SearchKeysFocusTheBoxWhereTypingAndEnterBelongToIt) {
  MainWindow& m = openActive();
  press(m, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
  QTest::keyClicks(findControl<QLineEdit>(m, mainWindow::Searchbox),
                   QStringLiteral("Beta"));  // "R" and arrows type, they do not step
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Searchbox)->text(), QStringLiteral("Beta"));
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Alpha");
  press(m, Qt::Key_Return);
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::MessCPan)->isVisible()) << "Enter in the search box searches";
  EXPECT_TRUE(starter.started.isEmpty());
  probe(m).answerNo();
  m.setFocus();
  press(m, Qt::Key_Slash);
  EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
}

TEST_F(KeysTest, EscapeAndClicksGiveTheKeysBackAndAnyButtonsFocusKeepsThem) {
  MainWindow& m = openActive();
  press(m, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
  press(m, Qt::Key_Escape);
  EXPECT_NE(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
  press(m, Qt::Key_Right);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Beta");

  // Escape leaves the game list's typing box too.
  auto inList = [&m] {
    QWidget* focus = QApplication::focusWidget();
    return focus == findControl<QComboBox>(m, mainWindow::gamebox) ||
           focus == findControl<QComboBox>(m, mainWindow::gamebox)->lineEdit();
  };
  findControl<QComboBox>(m, mainWindow::gamebox)->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(inList());
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(inList());
  press(m, Qt::Key_Left);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Alpha");
  press(m, Qt::Key_Right);

  // A click on a picture leaves the search box as well.
  press(m, Qt::Key_Slash);
  ASSERT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
  QTest::mouseClick(findControl<PictureBox>(m, mainWindow::PicT), Qt::LeftButton);
  EXPECT_NE(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
  press(m, Qt::Key_Right);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Gamma");

  // Whatever button has the focus, the arrows step.
  for (QPushButton* b :
       {findControl<QPushButton>(m, mainWindow::Searchbut), findControl<QPushButton>(m, mainWindow::runbut),
        findControl<QPushButton>(m, mainWindow::Rndbut)}) {
    state(m).Gamepos = "2";
    probe(m).Gameload();
    b->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), b);
    press(m, Qt::Key_Right);
    EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Gamma") << b->objectName().toStdString();
    press(m, Qt::Key_Left);
    EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Beta") << b->objectName().toStdString();
  }
}

// Enter in a list or box does what it does there, and no more: the view
// box's choice changes the view; the game is not run nor a play counted.
TEST_F(KeysTest, EnterInTheViewBoxOnlyChangesTheView) {
  MainWindow& m = openActive();
  {
    CDS_CIni settings("vantor.ini");
    ASSERT_TRUE(settings.WriteValue("Default", "Snes", "/opt/emus/snes9x"));
  }
  auto* view = findControl<QComboBox>(m, mainWindow::Viewbox);
  ASSERT_TRUE(view->isVisible());
  const int before = view->currentIndex();
  view->setFocus(Qt::TabFocusReason);
  view->showPopup();
  ASSERT_TRUE(view->view()->isVisible());
  QTest::keyClick(view->view(), Qt::Key_Down);
  QTest::keyClick(view->view(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->view()->isVisible());
  EXPECT_EQ(view->currentIndex(), before + 1);
  EXPECT_TRUE(starter.started.isEmpty());
  // Enter on the closed box, focused, runs nothing either.
  QApplication::setActiveWindow(&m);
  view->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), view);
  press(m, Qt::Key_Return);
  EXPECT_TRUE(starter.started.isEmpty());
  CDS_CIni games("vtrgames.ini");
  std::string plays;
  games.ReadValue("Alpha", "Play Count", plays);
  EXPECT_EQ(plays, "");
  // Away from the boxes, Enter runs the game as before.
  m.setFocus();
  press(m, Qt::Key_Return);
  EXPECT_EQ(starter.started.size(), 1);
}

// A name chosen from the game list's filtered list with Enter: the list
// closes and the game is shown.
TEST_F(KeysTest, ChoosingFromTheFilteredListWithEnterClosesIt) {
  MainWindow& m = openActive();
  auto* list = findControl<QComboBox>(m, mainWindow::gamebox);
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(list->lineEdit(), QStringLiteral("amm"));
  QCoreApplication::processEvents();
  QAbstractItemView* popup = list->completer()->popup();
  ASSERT_TRUE(popup->isVisible());
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Gamma");
  EXPECT_FALSE(popup->isVisible());
  EXPECT_TRUE(starter.started.isEmpty());
  // The combo box's own drop-down list too.
  list->showPopup();
  ASSERT_TRUE(list->view()->isVisible());
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(list->view()->isVisible());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_TRUE(starter.started.isEmpty());
}

TEST_F(KeysTest, GameListFiltersByAnyPartOfTheName) {
  MainWindow& m = openActive();
  QCompleter* completer = findControl<QComboBox>(m, mainWindow::gamebox)->completer();
  ASSERT_NE(completer, nullptr);
  completer->setCompletionPrefix(QStringLiteral("FORC"));
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Delta Force"));
  completer->setCompletionPrefix(QStringLiteral("a"));
  EXPECT_EQ(completer->completionCount(), 4);
  // A choice from the filtered list goes through gamebox_Click.
  completer->setCompletionPrefix(QStringLiteral("amm"));
  emit completer->activated(completer->currentCompletion());
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Gamma");
  EXPECT_EQ(state(m).Gamepos, "3");
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

class ViewerKeysTest : public MainTest {};

TEST_F(ViewerKeysTest, EscapeClosesTheMapAndFoldsWhatsNew) {
  QImage map(64, 48, QImage::Format_RGB32);
  map.fill(Qt::darkGreen);
  const std::string mapFile = dir.file("map.png");
  map.save(QString::fromStdString(mapFile));
  writeFiles({{.section = "Alpha", .name = "Alpha", .map = mapFile}, {.section = "Beta", .name = "Beta"}});
  MainWindow& m = open();
  m.show();
  QApplication::setActiveWindow(&m);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.setFocus();

  findControl<QPushButton>(m, mainWindow::mapbut)->click();
  // Decoded on a worker, the map shows a moment later.
  ASSERT_TRUE(eventually([&] { return findControl<MapView>(m, mainWindow::Mapdisp)->isVisible(); }));
  QTest::keyClick(&m, Qt::Key_Right);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Alpha")
      << "the step keys are hidden with the map open";
  QTest::keyClick(&m, Qt::Key_Escape);
  EXPECT_FALSE(findControl<MapView>(m, mainWindow::Mapdisp)->isVisible());
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mapbut)->text(), QStringLiteral("Map"));

  const int collapsed = findControl<QTextBrowser>(m, mainWindow::whatsnew)->width();
  probe(m).toggleWhatsNew();
  ASSERT_GT(findControl<QTextBrowser>(m, mainWindow::whatsnew)->width(), collapsed);
  QTest::keyClick(&m, Qt::Key_Escape);
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->width(), collapsed);
}

}  // namespace
}  // namespace vantor::test
