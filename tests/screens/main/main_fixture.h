#pragma once
// A main window on a fresh data directory, with scripted message boxes and a
// quit that does not end the test program.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <memory>
#include <string>
#include <vector>

#include "main/MainWindow.h"
#include "support/Eventually.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDataDir.h"

namespace vantor::test {

struct GameSpec {
  std::string section, name, format = "SNES", file = "/roms/game.smc", picT = "Empty", picU = "Empty",
                               music = "Empty", desc = "A game", map = "Empty", walk = "Empty";
};

// A games database in the layout the add dialog writes.
std::string gamesFile(const std::vector<GameSpec>& games);
// A complete default settings file.
std::string settingsFile();

class MainTest : public ::testing::Test {
 protected:
  MainTest();

  // Builds the window, runs Form_Load and, when `reveal`, the whole start-up.
  MainWindow& open(bool reveal = true);
  // Writes both files: the default settings and these games.
  void writeFiles(const std::vector<GameSpec>& games);

  TempDataDir dir;
  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext context;
  std::unique_ptr<MainWindow> window;
  int emusetupShown = 0;
  int quits = 0;
};

// Controls by object name, as a user would find them.
template <typename W = QWidget>
W* find(MainWindow& m, QAnyStringView name) {
  return m.findChild<W*>(name.toString());
}

std::string text(const QLabel* l);

}  // namespace vantor::test
