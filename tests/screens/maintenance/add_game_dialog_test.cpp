#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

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

  void fill(const Boxes& b) {
    dialog->gamepromptBox->setText(b.name);
    if (!b.format.isEmpty()) {
      const int i = dialog->formatbox->findText(b.format);
      if (i >= 0) {
        dialog->formatbox->setCurrentIndex(i);
        dialog->formatbox_Click();
      } else {
        dialog->formatbox->setEditText(b.format);
      }
    }
    if (!b.arcade.isEmpty()) dialog->Arcadebox->setCurrentIndex(dialog->Arcadebox->findText(b.arcade));
    dialog->Pathbox->setText(b.path);
    dialog->titlebox->setText(b.title);
    dialog->ingamebox->setText(b.ingame);
    dialog->musicbox->setText(b.music);
    dialog->descbox->setPlainText(b.desc);
    dialog->Walk->setText(b.walk);
    dialog->Mapbox->setText(b.map);
  }

  TempDataDir dir;
  FakeHost host;
  QPointer<AddGameDialog> dialog;
};

TEST_F(AddDialog, OpensWithItsListsAndHidesTheMainButtons) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add A Game. . ."));
  EXPECT_EQ(dialog->findChild<QLineEdit*>(addGame::gameprompt), dialog->gamepromptBox);
  EXPECT_EQ(dialog->formatbox->currentText(), QStringLiteral("Choose"));
  EXPECT_EQ(dialog->formatbox->count(), 13);
  EXPECT_EQ(dialog->formatbox->itemText(9), QStringLiteral("Arcade"));
  EXPECT_EQ(dialog->Arcadebox->currentText(), QStringLiteral("Emulator"));
  EXPECT_EQ(dialog->Arcadebox->itemText(6), QStringLiteral("Raine 32"));
  EXPECT_FALSE(dialog->Arcadebox->isVisible());
  EXPECT_FALSE(host.buttonsVisible);

  fill({QStringLiteral("X"), QStringLiteral("Arcade")});
  EXPECT_TRUE(dialog->Arcadebox->isVisible());
  dialog->formatbox->setEditText(QStringLiteral("Arcade"));  // typed, not chosen
  dialog->formatbox->setCurrentIndex(0);
  dialog->formatbox_Click();
  EXPECT_FALSE(dialog->Arcadebox->isVisible());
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
    dialog->cmdOK->click();
    EXPECT_EQ(host.prompter.messages(), QStringList{c.message});
    EXPECT_EQ(host.prompter.shown.value(0).title, QStringLiteral("Vantor"));
    EXPECT_TRUE(dialog->isVisible()) << c.message.toStdString();
    EXPECT_EQ(dialog->gamepromptBox->text(), c.boxes.name);
    EXPECT_EQ(dialog->Pathbox->text(), c.boxes.path);
    dialog->close();
  }
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(AddDialog, DescriptionCheckLeavesEmptyMapAndWalkthroughReadingEmpty) {
  Boxes b = completeBoxes(QStringLiteral("Omega"));
  b.desc.clear();
  fill(b);
  dialog->cmdOK->click();
  EXPECT_EQ(dialog->Mapbox->text(), QStringLiteral("Empty"));
  EXPECT_EQ(dialog->Walk->text(), QStringLiteral("Empty"));
}

TEST_F(AddDialog, AddsSortsAndShowsTheFirstGame) {
  Boxes b = completeBoxes(QStringLiteral("Alpha"));
  b.format = QStringLiteral("Arcade");
  b.arcade = QStringLiteral("MAME");
  b.desc = QStringLiteral("Two\nlines");
  fill(b);
  dialog->cmdOK->click();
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
  dialog->cmdCancel->click();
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

  dialog->Pathbut->click();  // format still "Choose": no dialog
  EXPECT_TRUE(host.prompter.shown.isEmpty());

  fill({QStringLiteral("X"), QStringLiteral("NES")});
  host.prompter.files.enqueue(QStringLiteral("/home/me/roms/mario.nes"));
  dialog->Pathbut->click();
  ASSERT_EQ(host.prompter.shown.size(), 1);
  EXPECT_EQ(host.prompter.shown[0].text, QStringLiteral("Please select the game file"));
  EXPECT_EQ(host.prompter.shown[0].title, QStringLiteral("/home/me/roms"));
  EXPECT_EQ(host.prompter.shown[0].filter, QStringLiteral("Nes File (*.nes *.zip);;All Files (*)"));
  EXPECT_EQ(dialog->Pathbox->text(), QStringLiteral("/home/me/roms/mario.nes"));

  dialog->titlebox->setText(QStringLiteral("/old.png"));
  dialog->titlebut->click();  // "Pictures Dir" is "Empty"; cancelled
  EXPECT_EQ(host.prompter.shown[1].title, host.ctx.resourceDir);
  EXPECT_EQ(host.prompter.shown[1].text, QStringLiteral("Please select the title image file"));
  // A folder of PNG (or WebP, SVG, ...) pictures does not look empty.
  EXPECT_TRUE(host.prompter.shown[1].filter.startsWith(QStringLiteral("All Images (*.jpg *.gif ")));
  EXPECT_TRUE(host.prompter.shown[1].filter.contains(QStringLiteral(" *.png")));
  EXPECT_EQ(dialog->titlebox->text(), QString());

  host.prompter.files.enqueue(QStringLiteral("/docs/w.txt"));
  findControl<QPushButton>(*dialog, addGame::walkthroughButton)->click();
  EXPECT_EQ(host.prompter.shown[2].text, QStringLiteral("Where is the walkthrough located?"));
  EXPECT_EQ(dialog->Walk->text(), QStringLiteral("/docs/w.txt"));

  dialog->formatbox->setEditText(QStringLiteral("Lynx"));
  dialog->Pathbut->click();
  EXPECT_EQ(host.prompter.shown.size(), 3);
}

}  // namespace
}  // namespace vantor::test
