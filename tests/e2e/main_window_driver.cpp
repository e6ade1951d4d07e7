// Drives the real main window offscreen on a 100,000-game database and prints
// how long its browsing steps take and how much processor the revealed,
// idle window uses over 10 seconds. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/tests/e2e/main_window_driver [games]
// With "--shots OUTDIR DATADIR" it instead saves pictures of the window on an
// existing data directory: loading, revealed, and with each message panel up.
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "shared/ControlNames.h"
#include "ini/DataDirectory.h"
#include "ini/IniDocument.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "main/MainWindow.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"
#include "theme/Theme.h"

using vantor::findControl;

using namespace vantor::controls;

namespace {

class SilentPrompter final : public vantor::Prompter {
 public:
  void message(QWidget*, const QString& text, const QString&) override {
    std::printf("unexpected message: %s\n", qPrintable(text));
  }
  bool question(QWidget*, const QString&, const QString&) override { return false; }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString folder(QWidget*, const QString&, const QString&) override { return {}; }
  std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override { return std::nullopt; }
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <typename F>
double ms(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int shots(const QString& out, const QString& data) {
  vantor::datadir::set(data.toStdString());
  SilentPrompter prompter;
  vantor::ScreenContext context;
  context.prompter = &prompter;
  context.resourceDir = QStringLiteral(VANTOR_RESOURCES);
  vantor::MainWindow window(context, nullptr, vantor::MainWindow::Startup::Hold);
  probe(window).seams().quit = [] {};
  window.Form_Load();
  window.show();
  for (int i = 0; i < 12; ++i) probe(window).startupTick();
  window.grab().save(out + QStringLiteral("/loading.png"));
  window.finishStartup();
  window.grab().save(out + QStringLiteral("/revealed.png"));
  findControl<QLineEdit>(window, mainWindow::Searchbox)
      ->setText(findControl<QLabel>(window, mainWindow::Gamename)->text());
  probe(window).search();
  window.grab().save(out + QStringLiteral("/choice.png"));
  probe(window).answerNo();
  findControl<QLineEdit>(window, mainWindow::Searchbox)->setText(QStringLiteral("No such game"));
  probe(window).search();
  window.grab().save(out + QStringLiteral("/error.png"));
  return 0;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vantor::theme::install(app);  // timed and pictured with the look users have
  if (argc == 4 && std::string(argv[1]) == "--shots")
    return shots(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::string dir = (std::filesystem::temp_directory_path() / "vantor-driver-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  vantor::datadir::set(dir);
  {
    vantor::CDS_CIni settings(vantor::settings::kFile);
    vantor::settings::writeDefaults(settings);
    std::vector<vantor::Gamerec> games;
    for (int i = 1; i <= count; ++i) {
      vantor::Gamerec g;
      g.Section = g.Gamename = "Game number " + std::to_string(i);
      g.GameNo = std::to_string(i);
      g.Format = "SNES";
      g.Filename = "/home/player/roms/Game number " + std::to_string(i) + ".smc";
      g.PicT = g.PicU = g.Music = g.Map = g.Walkthrough = "Empty";
      g.Gamedesc = "A game of the collection, with a description of a usual length for a game.";
      games.push_back(std::move(g));
    }
    std::ofstream(vantor::datadir::resolve(vantor::gamesdb::kFile), std::ios::binary)
        << vantor::gamesdb::buildDatabaseText(games);
  }
  const std::string db = vantor::datadir::resolve(vantor::gamesdb::kFile);

  SilentPrompter prompter;
  vantor::ScreenContext context;
  context.prompter = &prompter;
  context.resourceDir = QStringLiteral(VANTOR_RESOURCES);
  vantor::MainWindow window(context, nullptr, vantor::MainWindow::Startup::Hold);
  probe(window).seams().quit = [] {};

  const double parse = ms([&] {
    vantor::Expected<std::string> bytes = vantor::safefile::readWhole(db);
    auto doc = vantor::IniDocument::parse(bytes ? std::move(*bytes) : std::string());
  });
  vantor::inistore::forget(db);
  const double load = ms([&] { window.Form_Load(); });
  const double reveal = ms([&] { window.finishStartup(); });
  window.show();
  const double boxload = ms([&] { probe(window).Gameboxload(); });
  findControl<QLineEdit>(window, mainWindow::Searchbox)->setText(QStringLiteral("Game number %1").arg(count));
  const double search = ms([&] { probe(window).search(); });
  probe(window).answerNo();
  state(window).Gamepos = std::to_string(count);
  const double gameload = ms([&] { probe(window).Gameload(); });
  findControl<QComboBox>(window, mainWindow::gamebox)->setCurrentIndex(count - 1);
  const double pick = ms([&] { probe(window).chooseFromList(); });

  std::printf("games: %d\n", count);
  std::printf("parse the database once:   %8.1f ms\n", parse);
  std::printf("Form_Load (first parse):   %8.1f ms\n", load);
  std::printf("the 26 start-up ticks:     %8.1f ms\n", reveal);
  std::printf("Gameboxload:               %8.1f ms  (%.2f x one parse)\n", boxload, boxload / parse);
  std::printf("search for the last game:  %8.1f ms\n", search);
  std::printf("Gameload of the last game: %8.3f ms\n", gameload);
  std::printf("list choice of the last:   %8.1f ms\n", pick);

  // The revealed window at rest: only the clock ticks.
  QEventLoop settle;
  QTimer::singleShot(1000, &settle, &QEventLoop::quit);
  settle.exec();
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop idle;
  QTimer::singleShot(10000, &idle, &QEventLoop::quit);
  idle.exec();
  const double used = cpuSeconds() - cpu0;
  const double seconds = double(wall.nsecsElapsed()) / 1e9;
  std::printf("idle for %.1f s: %.3f s of processor = %.2f %% of one core\n", seconds, used,
              100.0 * used / seconds);
  std::filesystem::remove_all(dir);
  return 0;
}
