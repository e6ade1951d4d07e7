#include "main_fixture.h"

#include <QDir>

#include "ini/IniStore.h"
#include "store/Settings.h"

namespace vantor::test {

std::string gamesFile(const std::vector<GameSpec>& games) {
  std::string out = "[main]\r\nLG no=" + std::to_string(games.size()) + "\r\n";
  for (size_t i = 0; i < games.size(); ++i) out += std::to_string(i + 1) + "=" + games[i].section + "\r\n";
  for (size_t i = 0; i < games.size(); ++i) {
    const GameSpec& g = games[i];
    out += "[" + g.section + "]\r\nGamename=" + g.name + "\r\nGame No=" + std::to_string(i + 1) +
           "\r\nFormat=" + g.format + "\r\nFilename=" + g.file + "\r\nPicT=" + g.picT + "\r\nPicU=" + g.picU +
           "\r\nMusic=" + g.music + "\r\nGamedesc=" + g.desc + "\r\nMap=" + g.map + "\r\nWalkthrough=" + g.walk +
           "\r\n";
  }
  return out;
}

std::string settingsFile() {
  std::string out, section;
  for (const auto& e : settings::defaults()) {
    if (section != e.section) {
      section = e.section;
      out += "[" + section + "]\r\n";
    }
    out += std::string(e.key) + "=" + e.value + "\r\n";
  }
  return out;
}

MainTest::MainTest() {
  context.prompter = &prompter;
  context.starter = &starter;
  const QByteArray src = qgetenv("VANTOR_SOURCE_DIR");
  context.resourceDir = QString::fromLocal8Bit(src) + QStringLiteral("/resources");
}

MainWindow& MainTest::open(bool reveal) {
  window = std::make_unique<MainWindow>(context, nullptr, MainWindow::Startup::Hold);
  probe(*window).seams().showEmulatorSetup = [this] { ++emusetupShown; };
  probe(*window).seams().quit = [this] { ++quits; };
  window->Form_Load();
  if (reveal) window->finishStartup();
  return *window;
}

void MainTest::writeFiles(const std::vector<GameSpec>& games) {
  dir.write("vantor.ini", settingsFile());
  dir.write("vtrgames.ini", gamesFile(games));
}

std::string text(const QLabel* l) { return l->text().toStdString(); }

}  // namespace vantor::test
