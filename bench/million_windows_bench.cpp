// A million games through the real main window, offscreen: start-up, typing
// in the game list, "Go!", the sort with its window, memory and idle load,
// plus the one-value-at-a-time reads of [main] and the import of a folder.
// Every figure is printed as a ratio to a reference measured in the same run.
//
// The databases (1,000,000 and 100,000 games with names and paths like a
// real collection's, in an order far from sorted) and the import's folder of
// 10,000 files are made once and kept in $TMPDIR/vantor-million-bench, so a
// run after the first takes a few minutes. Run:
//   build/bench/million_windows_bench [games]     (default 1000000)
// VANTOR_BENCH_ONLY=sort,import (a list of start, keys, search, sort, idle,
// read, import) measures only those figures; the window is started for any
// of the first five.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/NameCompleter.h"
#include "importer/Import.h"
#include "ini/CDS_CIni.h"
#include "ini/DataDirectory.h"
#include "ini/IniDocument.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "maintenance/Sort.h"
#include "store/GamesDatabase.h"
#include "main/MainWindow.h"
#include "store/Settings.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace fs = std::filesystem;
using namespace vantor;

namespace {

// Answers every question with Yes and every dialog with nothing; says any
// message, since none is expected.
class YesPrompter final : public Prompter {
 public:
  void message(QWidget*, const QString& text, const QString&) override {
    std::printf("unexpected message: %s\n", qPrintable(text.left(300)));
  }
  bool question(QWidget*, const QString&, const QString&) override { return true; }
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
double seconds(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e9;
}

template <typename F>
double best(int runs, F&& f) {
  double b = 1e99;
  for (int i = 0; i < runs; ++i) b = std::min(b, seconds(f));
  return b;
}

// Peak resident memory since the last resetPeak(), in bytes.
long long peakBytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Whether VANTOR_BENCH_ONLY is unset or names `figure`.
bool wanted(const std::string& figure) {
  const char* only = std::getenv("VANTOR_BENCH_ONLY");
  if (!only || !*only) return true;
  const std::string list = std::string(",") + only + ",";
  return list.find("," + figure + ",") != std::string::npos;
}

// ---------------------------------------------------------------- data

const char* const kFirst[] = {"Super",  "Mega",    "Final",   "Dragon",  "Street", "Legend of", "Shadow",  "Crystal",
                              "Pokémon", "Metal",  "Sonic",   "Star",    "Dark",   "Royal",     "Ninja",   "Power",
                              "Ultra",  "Space",   "Battle",  "Turbo",   "Magic",  "Élite",     "Castle",  "Wonder",
                              "Iron",   "Cyber",   "Golden",  "Silent",  "Wild",   "Ōkami",     "Neo",     "Little",
                              "Mighty", "Secret",  "Galaxy",  "Thunder", "Ghost",  "Pixel",     "Fire",    "Frozen",
                              "Lost",   "Hyper",   "Crimson", "Eternal", "Rapid",  "Cosmic",    "Tiny",    "Grand",
                              "Atomic", "Blue",    "Red",     "Green",   "Double", "Jungle",    "Desert",  "Ocean",
                              "Sky",    "Savage",  "Mystic",  "Brave",   "Solar",  "Lunar",     "Stone",   "Zero"};
const char* const kSecond[] = {"Mario",   "Fighter", "Quest",   "Kart",    "Warriors", "Hunter",  "Racer",    "Knights",
                               "Saga",    "Force",   "Soldier", "Island",  "Tales",    "Chronicle", "Arena", "Wars",
                               "Adventure", "Rally", "Striker", "Kombat",  "Heroes",   "Odyssey", "Blaster",  "Puzzle",
                               "Golf",    "Tennis",  "Soccer",  "Pinball", "Dungeon",  "Empire",  "Rangers",  "Squad",
                               "Runner",  "Pilot",   "Commando", "Legends", "Crusade", "Frontier", "Hero",    "Fury",
                               "Dreams",  "Storm",   "Raiders", "Tactics", "Derby",    "Fantasy", "Trilogy",  "Party",
                               "Land",    "World",   "Galaxy",  "Mission", "Strike",   "Brothers", "Rescue",  "Drift",
                               "Boxing",  "Slam",    "Rumble",  "Voyage",  "Mystery",  "Patrol",  "Revenge",  "Spirit"};
const char* const kThird[] = {"",        " II",        " III",      " IV",         " 64",         " Advance",  " DX",
                              " Deluxe", " Turbo",     " Gold",     " Returns",    " Reloaded",   " Origins",  " Zero",
                              " Plus",   " Special",   " 2000",     " 3D",         " Classic",    " Remix",    " X",
                              " Alpha",  " Omega",     " Tournament", " Championship", " Collection", " Unleashed", " Rising",
                              " Forever", " Gaiden",   " Jr.",      " Kids",       ": The Lost Kingdom", ": Dawn",
                              ": Twilight", ": Requiem", ": Rebirth", ": Awakening", ": The Movie", ": Director's Cut",
                              " Extreme", " Max",       " Pro",      " Arcade",     " Online",     " Pocket",   " Mini",
                              " Party",  " Edition",   " Redux",    " Ultimate",   " Evolution",  " Generations", " Heroes",
                              " Legacy", " Infinity",  " Genesis",  " Vengeance",  " Blitz",      " Duel",     " Hunt",
                              " Run",    " Beyond"};
const char* const kRegion[] = {" (Europe)", " (USA)", " (Japan)", " (World)"};
const char* const kSystem[] = {"Super Nintendo", "Mega Drive", "PlayStation", "Game Boy Advance"};
const char* const kExt[] = {".sfc", ".md", ".cue", ".gba"};

// Game i (0 .. 2^20-1): a different name for every i.
Gamerec gameNumber(uint32_t i) {
  const uint32_t a = i % 64, b = (i / 64) % 64, c = (i / 4096) % 64, d = (i / 262144) % 4;
  Gamerec g;
  g.Section = g.Gamename = std::string(kFirst[a]) + " " + kSecond[b] + kThird[c % std::size(kThird)] +
                           (c >= std::size(kThird) ? " Again" : "") + kRegion[d];
  const std::string system = kSystem[(a + b) % 4];
  g.Format = (a + c) % 10 == 0 ? "Arcade" : "SNES";
  g.ArcadeType = g.Format == "Arcade" ? "MAME" : "";
  g.Filename = "/home/player/Roms/" + system + "/" + g.Gamename + kExt[(a + b) % 4];
  g.PicT = "/home/player/Pictures/" + system + "/Titles/" + g.Gamename + ".png";
  g.PicU = "/home/player/Pictures/" + system + "/Snaps/" + g.Gamename + ".png";
  g.Music = (i % 3 == 0) ? "Empty" : "/home/player/Music/" + g.Gamename + ".mp3";
  g.Gamedesc = "A game of the " + system + " collection.";
  g.Map = "Empty";
  g.Walkthrough = (i % 2 == 0) ? "Empty" : "/home/player/Guides/" + g.Gamename + ".txt";
  return g;
}

// The game at file position k (0-based) of an n-game database: far from sorted.
uint32_t gameAt(uint32_t k) { return (k * 7919u + 12345u) % (1u << 20); }

fs::path cacheDir() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp && *tmp ? tmp : "/tmp") / "vantor-million-bench";
}

// Makes the database of n games once; later runs reuse it. Built in a child
// process so that its memory does not count for this one.
fs::path database(uint32_t n) {
  const fs::path file = cacheDir() / ("games-" + std::to_string(n) + ".ini");
  if (fs::exists(file)) return file;
  std::printf("making %s (once)...\n", file.c_str());
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    std::vector<Gamerec> games;
    games.reserve(n);
    for (uint32_t k = 0; k < n; ++k) games.push_back(gameNumber(gameAt(k)));
    const std::string text = gamesdb::buildDatabaseText(games);
    const fs::path part = file.string() + ".part";
    std::ofstream(part, std::ios::binary) << text;
    fs::rename(part, file);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!fs::exists(file)) std::abort();
  return file;
}

// A data directory of its own holding the settings and a copy of `games`
// (an empty database when `games` is empty).
std::string dataDir(const std::string& name, const fs::path& games) {
  const fs::path dir = cacheDir() / "run" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  datadir::set(dir.string());
  CDS_CIni settings(settings::kFile);
  settings::writeDefaults(settings);
  const std::string db = datadir::resolve(gamesdb::kFile);
  if (games.empty()) {
    std::ofstream(db, std::ios::binary) << "[main]\r\nLG no=0\r\n";
  } else {
    fs::copy_file(games, db, fs::copy_options::overwrite_existing);
  }
  inistore::forget(db);
  return db;
}

// Streams the file once through a small buffer, counting line ends (wc -l).
double countLines(const std::string& path) {
  return best(3, [&] {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> buf(1 << 16);
    size_t lines = 0;
    for (;;) {
      const ssize_t got = ::read(fd, buf.data(), buf.size());
      if (got <= 0) break;
      lines += static_cast<size_t>(std::count(buf.data(), buf.data() + got, '\n'));
    }
    ::close(fd);
    if (lines == 0) std::abort();
  });
}

// Reading, parsing and (optionally) writing the database once.
double readParse(const std::string& path, bool write) {
  return best(write ? 1 : 2, [&] {
    std::string bytes, error;
    if (!safefile::readWhole(path, bytes, error)) std::printf("read: %s\n", error.c_str());
    IniDocument doc = IniDocument::parse(std::move(bytes));
    if (write && !safefile::replace(path, doc.text(), error)) std::printf("write: %s\n", error.c_str());
  });
}

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The main window started as the program starts it, up to the revealed,
// painted window.
std::unique_ptr<MainWindow> start(const ScreenContext& context) {
  auto w = std::make_unique<MainWindow>(context, nullptr, MainWindow::Startup::Hold);
  probe(*w).seams().quit = [] {};
  w->Form_Load();
  w->finishStartup();
  w->show();
  settle();
  return w;
}

// A key typed into the game list, up to its filter's popup painted.
double typeKey(MainWindow& w, char c) {
  QLineEdit* edit = findControl<QComboBox>(w, "gamebox")->lineEdit();
  return seconds([&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QLatin1Char(c)));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QLatin1Char(c)));
    QApplication::sendEvent(edit, &release);
    settle();
  });
}

struct Figures {
  double lines = 0, startGames = 0, startEmpty = 0, firstKey = 0, laterKey = 0, search = 0, sort = 0,
         parseWrite = 0, idleCpu = 0, readOneByOne = 0, parse100k = 0, import = 0, sortImported = 0;
  long long fileBytes = 0, shownPeak = 0, sortPeak = 0;
  int popupRows = 0;
  double prepareLeft = 0;
  std::string typed;
};

void windowFigures(uint32_t n, Figures& f) {
  YesPrompter prompter;
  ScreenContext context;
  context.prompter = &prompter;
  context.resourceDir = QStringLiteral(VANTOR_RESOURCES);
  const fs::path games = database(n);
  f.fileBytes = static_cast<long long>(fs::file_size(games));

  {  // The same start with no games: what does not grow with the data.
    dataDir("empty", {});
    f.startEmpty = 1e99;
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<MainWindow> w;
      f.startEmpty = std::min(f.startEmpty, seconds([&] { w = start(context); }));
    }
  }

  const std::string db = dataDir("million", games);
  f.lines = countLines(db);
  settle();
  resetPeak();
  std::unique_ptr<MainWindow> w;
  f.startGames = seconds([&] { w = start(context); });
  QComboBox* gamebox = findControl<QComboBox>(*w, "gamebox");
  if (gamebox->count() != static_cast<int>(n)) std::printf("the list holds %d games\n", gamebox->count());
  f.shownPeak = peakBytes();

  // At rest: only the clock ticks.
  if (wanted("idle")) {
    QEventLoop pause;
    QTimer::singleShot(1000, &pause, &QEventLoop::quit);
    pause.exec();
    const double cpu0 = cpuSeconds();
    const double wall = seconds([] {
      QEventLoop idle;
      QTimer::singleShot(10000, &idle, &QEventLoop::quit);
      idle.exec();
    });
    f.idleCpu = (cpuSeconds() - cpu0) / wall;
  }

  // The filter is prepared on a thread of its own once the list is filled;
  // what is left of that after the pause above is waited for here.
  auto* completer = qobject_cast<NameCompleter*>(gamebox->completer());
  f.prepareLeft = seconds([&] {
    if (completer) completer->waitUntilPrepared();
  });

  // Typing "dragon" into the game list.
  if (wanted("keys")) {
    w->activateWindow();
    gamebox->lineEdit()->setFocus();
    settle();
    const std::string typed = "dragon";
    for (size_t i = 0; i < typed.size(); ++i) {
      const double t = typeKey(*w, typed[i]);
      if (i == 0) f.firstKey = t;
      else f.laterKey = std::max(f.laterKey, t);
    }
    QAbstractItemView* popup = gamebox->completer()->popup();
    f.popupRows = popup->isVisible() ? gamebox->completer()->completionCount() : -1;
    f.typed = gamebox->lineEdit()->text().toStdString();
    popup->hide();
    gamebox->lineEdit()->clear();
    settle();
  }

  // "Go!" for the games at the start, middle and end of the list.
  for (uint32_t k : {0u, n / 2, n - 1}) {
    if (!wanted("search")) break;
    const QString name = QString::fromStdString(gameNumber(gameAt(k)).Gamename);
    findControl<QLineEdit>(*w, "Searchbox")->setText(name);
    const double t = seconds([&] { probe(*w).search(); });
    const std::string found = state(*w).Foundpos;
    if (found != std::to_string(k + 1)) std::printf("search for %s: found %s\n", qPrintable(name), found.c_str());
    probe(*w).answerNo();
    f.search = std::max(f.search, t);
  }

  // The sort through its window, against reading, parsing and writing once.
  if (!wanted("sort")) return;
  f.parseWrite = readParse(db, true);
  inistore::forget(db);
  settle();
  resetPeak();
  f.sort = seconds([&] { probe(*w).sort(); });
  f.sortPeak = peakBytes();
  if (gamebox->count() != static_cast<int>(n)) std::printf("after the sort the list holds %d games\n", gamebox->count());
  w.reset();
  settle();
  fs::remove_all(cacheDir() / "run" / "million");
}

void readFigures(Figures& f) {
  const std::string db = dataDir("hundred", database(100000));
  f.parse100k = readParse(db, false);
  CDS_CIni ini(gamesdb::kFile);
  std::string v;
  // From the file, as after a change: the first read parses it.
  f.readOneByOne = best(3, [&] {
    inistore::forget(db);
    for (int64_t k = 1; k <= 100000; ++k) ini.ReadValue("main", std::to_string(k), v);
  });
}

void importFigures(Figures& f) {
  const fs::path roms = cacheDir() / "roms";
  if (!fs::exists(roms / "done")) {
    fs::create_directories(roms);
    for (int i = 0; i < 10000; ++i) std::ofstream(roms / ("New_game_" + std::to_string(i) + "_(USA).smc")) << "x";
    std::ofstream(roms / "done") << "";
  }
  const fs::path owned = cacheDir() / "owned-10000.ini";
  if (!fs::exists(owned)) {
    std::vector<Gamerec> games;
    for (uint32_t k = 0; k < 10000; ++k) games.push_back(gameNumber(gameAt(k)));
    std::ofstream(owned, std::ios::binary) << gamesdb::buildDatabaseText(games);
  }
  const std::string db = dataDir("import", owned);
  f.import = seconds([&] {
    importer::Request r;
    r.folder = roms.string();
    r.format = "SNES";
    const auto s = importer::importFolder(r);
    if (!s || s->added != 10000) std::printf("import failed\n");
  });
  const fs::path imported = cacheDir() / "run" / "imported.ini";
  fs::copy_file(db, imported, fs::copy_options::overwrite_existing);
  f.sortImported = 1e99;
  for (int i = 0; i < 2; ++i) {
    fs::copy_file(imported, db, fs::copy_options::overwrite_existing);
    inistore::forget(db);
    f.sortImported = std::min(f.sortImported, seconds([&] {
                                if (!maintenance::sortDatabase(Progress::none())) std::printf("sort failed\n");
                              }));
  }
}

void row(const char* what, double today, double goal, const char* sense, const std::string& detail) {
  std::printf("%-58s %8.3f   goal %s %-5g %s\n", what, today, sense, goal, detail.c_str());
}

std::string f2(const char* format, double a, double b = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
  const uint32_t n = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 1000000u;
  fs::create_directories(cacheDir());
  database(n);
  database(100000);
  QApplication app(argc, argv);

  Figures f;
  if (wanted("start") || wanted("keys") || wanted("search") || wanted("sort") || wanted("idle")) windowFigures(n, f);
  if (wanted("read")) readFigures(f);
  if (wanted("import")) importFigures(f);

  const double mb = 1024.0 * 1024.0;
  std::printf("\n%u games, database %.0f MB\n", n, double(f.fileBytes) / mb);
  if (wanted("start"))
    row("start-up growing with the data / counting the lines", (f.startGames - f.startEmpty) / f.lines, 10, "<=",
        f2("(%.2f s - %.2f s empty", f.startGames, f.startEmpty) + f2(" over %.3f s)", f.lines));
  if (wanted("keys"))
    row("first key typed in the game list, s", f.firstKey, 0.1, "<=",
        f2("(%.0f rows offered for \"", f.popupRows) + f.typed + f2("\"; %.2f s of the filter's preparation were left 11 s after the start)", f.prepareLeft));
  if (wanted("keys"))
    row("later keys, slowest, s", f.laterKey, 0.03, "<=", "");
  if (wanted("search"))
    row("\"Go!\" search, slowest of first/middle/last game, s", f.search, 0.05, "<=", "");
  if (wanted("sort"))
    row("sort through its window / (parse + write)", f.sort / f.parseWrite, 5, "<=",
        f2("(%.2f s over %.2f s)", f.sort, f.parseWrite));
  if (wanted("sort"))
    row("peak memory during the sort / file size", double(f.sortPeak) / double(f.fileBytes), 3, "<=",
        f2("(%.0f MB)", double(f.sortPeak) / mb));
  if (wanted("start"))
    row("peak memory of the shown window / file size", double(f.shownPeak) / double(f.fileBytes), 2, "<=",
        f2("(%.0f MB)", double(f.shownPeak) / mb));
  if (wanted("read"))
    row("reading [main] 1..N one at a time / one parse, 100,000", f.readOneByOne / f.parse100k, 2, "<=",
        f2("(%.3f s over %.3f s)", f.readOneByOne, f.parse100k));
  if (wanted("import"))
    row("import of 10,000 files / one sort of the result", f.import / f.sortImported, 1.5, "<=",
        f2("(%.2f s over %.2f s)", f.import, f.sortImported));
  if (wanted("idle"))
    row("idle processor load of the shown window, %", f.idleCpu * 100, 0.3, "<", "");
  fs::remove_all(cacheDir() / "run");
  return 0;
}
