// Keyboard control of the main window: each key does what its button does,
// and nothing while that button is locked.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QImage>
#include <QTest>

#include "main_fixture.h"

namespace vantor::test {
namespace {

class KeysTest : public MainTest {
 protected:
  Main& openActive() {
    writeFiles({{.section = "Alpha", .name = "Alpha"},
                {.section = "Beta", .name = "Beta"},
                {.section = "Gamma", .name = "Gamma"},
                {.section = "Delta Force", .name = "Delta Force"}});
    Main& m = open();
    m.show();
    QApplication::setActiveWindow(&m);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    m.setFocus();
    return m;
  }
  void press(Main& m, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  }
};

TEST_F(KeysTest, StepJumpAndRandomKeys) {
  Main& m = openActive();
  press(m, Qt::Key_Right);
  EXPECT_EQ(text(m.Gamename), "Beta");
  press(m, Qt::Key_Left);
  EXPECT_EQ(text(m.Gamename), "Alpha");
  press(m, Qt::Key_End);
  EXPECT_EQ(text(m.Gamename), "Delta Force");
  EXPECT_EQ(m.Gamepos, "4");
  press(m, Qt::Key_Home);
  EXPECT_EQ(text(m.Gamename), "Alpha");
  for (int i = 0; i < 10; ++i) {
    press(m, Qt::Key_R);
    const int pos = std::stoi(m.Gamepos);
    EXPECT_GE(pos, 1);
    EXPECT_LE(pos, 4);
  }
}

TEST_F(KeysTest, KeysAreLockedWhileAPanelIsUpAndEscapeAnswersIt) {
  Main& m = openActive();
  m.Messtext = "Something went wrong";
  m.DispErrorMessage();
  const std::string shown = text(m.Gamename);
  for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Home, Qt::Key_R, Qt::Key_Return})
    press(m, key);
  EXPECT_EQ(text(m.Gamename), shown);
  EXPECT_TRUE(starter.started.isEmpty());
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(m.Messpan->isVisible());
  press(m, Qt::Key_Right);
  EXPECT_NE(text(m.Gamename), shown) << "unlocked again";

  // Enter from the empty search box the lock leaves focused waits for the
  // panel's answer: no empty search moves the position back to game 1.
  press(m, Qt::Key_Right);
  m.Messtext = "Something went wrong";
  m.DispErrorMessage();
  const std::string position = m.Gamepos;
  m.Searchbox->clear();
  m.Searchbox->setFocus();
  press(m, Qt::Key_Return);
  EXPECT_TRUE(m.Messpan->isVisible());
  EXPECT_EQ(m.Gamepos, position) << "no empty search ran";
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(m.Messpan->isVisible());

  // The choice panel: Escape is its No, and nothing jumps.
  m.Searchbox->setText(QStringLiteral("Gamma"));
  m.Searchbut_Click();
  ASSERT_TRUE(m.MessCPan->isVisible());
  m.setFocus();
  const std::string before = text(m.Gamename);
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(m.MessCPan->isVisible());
  EXPECT_EQ(text(m.Gamename), before);
}

TEST_F(KeysTest, SearchKeysFocusTheBoxWhereTypingAndEnterBelongToIt) {
  Main& m = openActive();
  press(m, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), m.Searchbox);
  QTest::keyClicks(m.Searchbox, QStringLiteral("Beta"));  // "R" and arrows type, they do not step
  EXPECT_EQ(m.Searchbox->text(), QStringLiteral("Beta"));
  EXPECT_EQ(text(m.Gamename), "Alpha");
  press(m, Qt::Key_Return);
  EXPECT_TRUE(m.MessCPan->isVisible()) << "Enter in the search box searches";
  EXPECT_TRUE(starter.started.isEmpty());
  m.MessCBut2_Click();
  m.setFocus();
  press(m, Qt::Key_Slash);
  EXPECT_EQ(QApplication::focusWidget(), m.Searchbox);
}

TEST_F(KeysTest, EscapeAndClicksGiveTheKeysBackAndAnyButtonsFocusKeepsThem) {
  Main& m = openActive();
  press(m, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(QApplication::focusWidget(), m.Searchbox);
  press(m, Qt::Key_Escape);
  EXPECT_NE(QApplication::focusWidget(), m.Searchbox);
  press(m, Qt::Key_Right);
  EXPECT_EQ(text(m.Gamename), "Beta");

  // Escape leaves the game list's typing box too.
  auto inList = [&m] {
    QWidget* focus = QApplication::focusWidget();
    return focus == m.gamebox || focus == m.gamebox->lineEdit();
  };
  m.gamebox->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(inList());
  press(m, Qt::Key_Escape);
  EXPECT_FALSE(inList());
  press(m, Qt::Key_Left);
  EXPECT_EQ(text(m.Gamename), "Alpha");
  press(m, Qt::Key_Right);

  // A click on a picture leaves the search box as well.
  press(m, Qt::Key_Slash);
  ASSERT_EQ(QApplication::focusWidget(), m.Searchbox);
  QTest::mouseClick(m.PicT, Qt::LeftButton);
  EXPECT_NE(QApplication::focusWidget(), m.Searchbox);
  press(m, Qt::Key_Right);
  EXPECT_EQ(text(m.Gamename), "Gamma");

  // Whatever button has the focus, the arrows step.
  for (QPushButton* b : {m.Searchbut, m.runbut, m.Rndbut}) {
    m.Gamepos = "2";
    m.Gameload();
    b->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), b);
    press(m, Qt::Key_Right);
    EXPECT_EQ(text(m.Gamename), "Gamma") << b->objectName().toStdString();
    press(m, Qt::Key_Left);
    EXPECT_EQ(text(m.Gamename), "Beta") << b->objectName().toStdString();
  }
}

TEST_F(KeysTest, GameListFiltersByAnyPartOfTheName) {
  Main& m = openActive();
  QCompleter* completer = m.gamebox->completer();
  ASSERT_NE(completer, nullptr);
  completer->setCompletionPrefix(QStringLiteral("FORC"));
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Delta Force"));
  completer->setCompletionPrefix(QStringLiteral("a"));
  EXPECT_EQ(completer->completionCount(), 4);
  // A choice from the filtered list goes through gamebox_Click.
  completer->setCompletionPrefix(QStringLiteral("amm"));
  emit completer->activated(completer->currentCompletion());
  EXPECT_EQ(text(m.Gamename), "Gamma");
  EXPECT_EQ(m.Gamepos, "3");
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
  Main& m = open();
  m.show();
  QApplication::setActiveWindow(&m);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.setFocus();

  m.mapbut->click();
  ASSERT_TRUE(m.Mapdisp->isVisible());
  QTest::keyClick(&m, Qt::Key_Right);
  EXPECT_EQ(text(m.Gamename), "Alpha") << "the step keys are hidden with the map open";
  QTest::keyClick(&m, Qt::Key_Escape);
  EXPECT_FALSE(m.Mapdisp->isVisible());
  EXPECT_EQ(m.mapbut->text(), QStringLiteral("Map"));

  const int collapsed = m.whatsnew->width();
  m.whatsnew_Click();
  ASSERT_GT(m.whatsnew->width(), collapsed);
  QTest::keyClick(&m, Qt::Key_Escape);
  EXPECT_EQ(m.whatsnew->width(), collapsed);
}

}  // namespace
}  // namespace vantor::test
