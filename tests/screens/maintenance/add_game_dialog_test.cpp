#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <utility>

#include "shared/ControlNames.h"
#include "fake_host.h"
#include "support/FindControl.h"
#include "AddGameDialog.h"
#include "store/Settings.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

struct Boxes {
  QString name, format, arcade = {}, path = {}, title = {}, ingame = {}, music = {}, desc = {}, walk = {}, map = {};
};

Boxes completeBoxes(const QString& name = QStringLiteral("Zeta")) {
  return {name, QStringLiteral("SNES"), {}, QStringLiteral("/roms/z.smc"), {}, {}, {},
          QStringLiteral("A game"), {}, {}};
}

class AddDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    writeDatabase(dir, games({"Beta", "Gamma", "zeta"}));
    CDS_CIni settingsFile(settings::kFile);
    settings::writeDefaults(settingsFile);
    dialog = host.openScreen(new AddGameDialog(host));
  }

  template <typename T>
  T* control(QAnyStringView name) const {
    return findControl<T>(*dialog, name);
  }
  // Picks the entry at `index` from the format list, as a click in its list does.
  void chooseFormat(int index) {
    auto* format = control<QComboBox>(addGame::formatbox);
    format->setCurrentIndex(index);
    emit format->activated(index);
  }

  void fill(const Boxes& b) {
    control<QLineEdit>(addGame::gameprompt)->setText(b.name);
    if (!b.format.isEmpty()) {
      auto* format = control<QComboBox>(addGame::formatbox);
      const int i = format->findText(b.format);
      if (i >= 0)
        chooseFormat(i);
      else
        format->setEditText(b.format);
    }
    if (!b.arcade.isEmpty()) {
      auto* arcade = control<QComboBox>(addGame::Arcadebox);
      arcade->setCurrentIndex(arcade->findText(b.arcade));
    }
    const std::pair<Name, QString> boxes[] = {{addGame::Pathbox, b.path},   {addGame::titlebox, b.title},
                                              {addGame::ingamebox, b.ingame}, {addGame::musicbox, b.music},
                                              {addGame::Walk, b.walk},        {addGame::Mapbox, b.map}};
    for (const auto& [name, text] : boxes) control<QLineEdit>(name)->setText(text);
    control<QPlainTextEdit>(addGame::descbox)->setPlainText(b.desc);
  }

  TempDataDir dir;
  FakeHost host;
  QPointer<AddGameDialog> dialog;
};

TEST_F(AddDialog, OpensWithItsListsAndHidesTheMainButtons) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add A Game. . ."));
  // The name box is the one the "Name" caption leads to.
  auto* nameBox = dialog->findChild<QLineEdit*>(addGame::gameprompt);
  ASSERT_NE(nameBox, nullptr);
  EXPECT_EQ(control<QLabel>(addGame::lblLabels(0))->buddy(), nameBox);
  auto* format = control<QComboBox>(addGame::formatbox);
  auto* arcade = control<QComboBox>(addGame::Arcadebox);
  EXPECT_EQ(format->currentText(), QStringLiteral("Choose"));
  EXPECT_EQ(format->count(), 13);
  EXPECT_EQ(format->itemText(9), QStringLiteral("Arcade"));
  EXPECT_EQ(arcade->currentText(), QStringLiteral("Emulator"));
  EXPECT_EQ(arcade->itemText(6), QStringLiteral("Raine 32"));
  EXPECT_FALSE(arcade->isVisible());
  EXPECT_FALSE(host.buttonsVisible);

  fill({QStringLiteral("X"), QStringLiteral("Arcade")});
  EXPECT_TRUE(arcade->isVisible());
  format->setEditText(QStringLiteral("Arcade"));  // typed, not chosen
  chooseFormat(0);
  EXPECT_FALSE(arcade->isVisible());
}

TEST_F(AddDialog, EveryCheckShowsItsMessageAndKeepsTheDialogWithItsContents) {
  const std::string before = dir.read(gamesdb::kFile);
  auto with = [](auto change) {
    Boxes b = completeBoxes(QStringLiteral("Omega"));
    change(b);
    return b;
  };
  const struct {
    Boxes boxes;
    QString message;
  } cases[] = {
      {Boxes{}, QStringLiteral("Invalid Name")},
      {with([](Boxes& b) { b.format.clear(); }), QStringLiteral("Invalid Format")},
      {with([](Boxes& b) { b.format = QStringLiteral("Arcade"); }), QStringLiteral("Invalid Emulator for Arcade")},
      {with([](Boxes& b) { b.path.clear(); }), QStringLiteral("You HAVE to have a filename")},
      {with([](Boxes& b) { b.desc.clear(); }), QStringLiteral("Please type in a short description")},
      {with([](Boxes& b) { b.name = QStringLiteral("ZETA"); }),
       QStringLiteral("There is already a game called zeta in the database, please choose another name")},
      {with([](Boxes& b) { b.name = QStringLiteral("main"); }), qs(maintenance::kNameIsMain)},
      {with([](Boxes& b) { b.path = QStringLiteral("/a\n/b"); }),
       QStringLiteral("Line breaks are not allowed in the game path")},
  };
  for (const auto& c : cases) {
    dialog = host.openScreen(new AddGameDialog(host));
    fill(c.boxes);
    host.prompter.shown.clear();
    control<QPushButton>(addGame::cmdOK)->click();
    EXPECT_EQ(host.prompter.messages(), QStringList{c.message});
    EXPECT_EQ(host.prompter.shown.value(0).title, QStringLiteral("Vantor"));
    EXPECT_TRUE(dialog->isVisible()) << c.message.toStdString();
    EXPECT_EQ(control<QLineEdit>(addGame::gameprompt)->text(), c.boxes.name);
    EXPECT_EQ(control<QLineEdit>(addGame::Pathbox)->text(), c.boxes.path);
    dialog->close();
  }
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(AddDialog, DescriptionCheckLeavesEmptyMapAndWalkthroughReadingEmpty) {
  Boxes b = completeBoxes(QStringLiteral("Omega"));
  b.desc.clear();
  fill(b);
  control<QPushButton>(addGame::cmdOK)->click();
  EXPECT_EQ(control<QLineEdit>(addGame::Mapbox)->text(), QStringLiteral("Empty"));
  EXPECT_EQ(control<QLineEdit>(addGame::Walk)->text(), QStringLiteral("Empty"));
}

TEST_F(AddDialog, AddsSortsAndShowsTheFirstGame) {
  Boxes b = completeBoxes(QStringLiteral("Alpha"));
  b.format = QStringLiteral("Arcade");
  b.arcade = QStringLiteral("MAME");
  b.desc = QStringLiteral("Two\nlines");
  fill(b);
  control<QPushButton>(addGame::cmdOK)->click();
  EXPECT_TRUE(host.prompter.messages().isEmpty()) << host.prompter.messages().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(dialog && dialog->isVisible());

  EXPECT_EQ(mainList(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "zeta"}));
  EXPECT_EQ(value("Alpha", "Game no"), "1");
  EXPECT_EQ(value("Alpha", "Arcade Type"), "MAME");
  EXPECT_EQ(value("Alpha", "Gamedesc"), "Two lines");
  EXPECT_EQ(value("Alpha", "Map"), "Empty");
  EXPECT_EQ(host.preview.Gamename, "Alpha");
  EXPECT_TRUE(host.buttonsVisible);
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_EQ(host.calls.mid(host.calls.indexOf(QStringLiteral("sort"))),
            (QStringList{QStringLiteral("sort"), QStringLiteral("Gameboxload"), QStringLiteral("Gameload 1")}));
  EXPECT_EQ(host.shown, "Alpha");
  EXPECT_EQ(host.list.first(), QStringLiteral("Alpha"));
}

TEST_F(AddDialog, CancelAndTheWindowFrameWriteNothing) {
  const std::string before = dir.read(gamesdb::kFile);
  fill(completeBoxes(QStringLiteral("Omega")));
  control<QPushButton>(addGame::cmdCancel)->click();
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_TRUE(host.buttonsVisible);
  dialog = host.openScreen(new AddGameDialog(host));
  EXPECT_FALSE(host.window.isVisible());
  dialog->close();
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_TRUE(host.buttonsVisible);
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(AddDialog, PickersStartInTheConfiguredFoldersWithTheirFilters) {
  CDS_CIni settingsFile(settings::kFile);
  settingsFile.WriteValue("Options", "ROMS Dir", "/home/me/roms");

  control<QPushButton>(addGame::Pathbut)->click();  // format still "Choose": no dialog
  EXPECT_TRUE(host.prompter.shown.isEmpty());

  fill({QStringLiteral("X"), QStringLiteral("NES")});
  host.prompter.files.enqueue(QStringLiteral("/home/me/roms/mario.nes"));
  control<QPushButton>(addGame::Pathbut)->click();
  ASSERT_EQ(host.prompter.shown.size(), 1);
  EXPECT_EQ(host.prompter.shown[0].text, QStringLiteral("Please select the game file"));
  EXPECT_EQ(host.prompter.shown[0].title, QStringLiteral("/home/me/roms"));
  EXPECT_EQ(host.prompter.shown[0].filter, QStringLiteral("Nes File (*.nes *.zip);;All Files (*)"));
  EXPECT_EQ(control<QLineEdit>(addGame::Pathbox)->text(), QStringLiteral("/home/me/roms/mario.nes"));

  control<QLineEdit>(addGame::titlebox)->setText(QStringLiteral("/old.png"));
  control<QPushButton>(addGame::titlebut)->click();  // "Pictures Dir" is "Empty"; cancelled
  EXPECT_EQ(host.prompter.shown[1].title, host.ctx.resourceDir);
  EXPECT_EQ(host.prompter.shown[1].text, QStringLiteral("Please select the title image file"));
  // A folder of PNG (or WebP, SVG, ...) pictures does not look empty.
  EXPECT_TRUE(host.prompter.shown[1].filter.startsWith(QStringLiteral("All Images (*.jpg *.gif ")));
  EXPECT_TRUE(host.prompter.shown[1].filter.contains(QStringLiteral(" *.png")));
  EXPECT_EQ(control<QLineEdit>(addGame::titlebox)->text(), QString());

  host.prompter.files.enqueue(QStringLiteral("/docs/w.txt"));
  control<QPushButton>(addGame::walkthroughButton)->click();
  EXPECT_EQ(host.prompter.shown[2].text, QStringLiteral("Where is the walkthrough located?"));
  EXPECT_EQ(control<QLineEdit>(addGame::Walk)->text(), QStringLiteral("/docs/w.txt"));

  control<QComboBox>(addGame::formatbox)->setEditText(QStringLiteral("Lynx"));
  control<QPushButton>(addGame::Pathbut)->click();
  EXPECT_EQ(host.prompter.shown.size(), 3);
}

}  // namespace
}  // namespace vantor::test
