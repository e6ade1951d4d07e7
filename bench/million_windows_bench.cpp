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
// VANTOR_BENCH_ONLY=keys measures only the typing in the game list: the
// window is started, the filter's preparation awaited, and "dragon" typed
// a few times over (VANTOR_BENCH_ROUNDS times, 3 unless set), each round's
// figures printed.
// VANTOR_BENCH_ONLY=read runs only the one-value-at-a-time reads (seconds),
// =search only the start and the "Go!" searches, =import only the import.
// With VANTOR_BENCH_ONLY=start only the start-up figures are measured (the
// start with no games, the start with the database and the line count).
// VANTOR_BENCH_ONLY=idle measures the start and the window at rest, and
// prints the processor time each thread took meanwhile.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "shared/NameCompleter.h"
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
#include "BenchProcess.h"

namespace fs = std::filesystem;
using namespace vantor;

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Processor time of each thread of this process, by thread id, with its
// name: where an idle window's load goes.
struct ThreadTime {
  std::string name;
  long ticks = 0;
};
std::map<std::string, ThreadTime> threadTimes() {
  std::map<std::string, ThreadTime> out;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    out[task.path().filename().string()] = {stat.substr(open + 1, close - open - 1), utime + stime};
  }
  return out;
}

template <typename F>
double seconds(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e9;
}

// Processor time of the calling thread: on a machine busy with other work
// it shows what a key costs apart from the wait for a processor.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

template <typename F>
double best(int runs, F&& f) {
  double b = 1e99;
  for (int i = 0; i < runs; ++i) b = std::min(b, seconds(f));
  return b;
}

// Peak resident memory since the last resetPeak(), in bytes.
long long peakBytes() { return static_cast<long long>(bench::statusKib("VmHWM:")) * 1024; }
using bench::resetPeak;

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

// Line ends in [p, p + n), sixteen bytes at a time where the processor has
// SSE2, as wc -l counts them: the reference must count at wc's speed, or the
// start-up's ratio to it would look better than it is.
size_t countLineEnds(const char* p, size_t n) {
  size_t lines = 0;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i lineEnd = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    lines += static_cast<size_t>(
        __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineEnd)))));
  }
#endif
  for (; i < n; ++i) lines += p[i] == '\n' ? 1 : 0;
  return lines;
}

// Streams the file once through a small buffer, counting line ends (wc -l).
double countLines(const std::string& path) {
  return best(3, [&] {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> buf(1 << 17);
    size_t lines = 0;
    for (;;) {
      const ssize_t got = ::read(fd, buf.data(), buf.size());
      if (got <= 0) break;
      lines += countLineEnds(buf.data(), static_cast<size_t>(got));
    }
    ::close(fd);
    if (lines == 0) std::abort();
  });
}

// Reading, parsing and (optionally) writing the database once.
double readParse(const std::string& path, bool write) {
  return best(write ? 1 : 2, [&] {
    Expected<std::string> bytes = safefile::readWhole(path);
    if (!bytes) std::printf("read: %s\n", bytes.error().message.c_str());
    IniDocument doc = IniDocument::parse(bytes ? std::move(*bytes) : std::string());
    if (!write) return;
    if (Status written = safefile::replace(path, doc.text()); !written)
      std::printf("write: %s\n", written.error().message.c_str());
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
  double lines = 0, startGames = 0, startEmpty = 0, firstKey = 0, laterKey = 0, firstKeyCpu = 0, laterKeyCpu = 0,
         search = 0, sort = 0,
         parseWrite = 0, idleCpu = 0, readOneByOne = 0, parse100k = 0, import = 0, sortImported = 0;
  long long fileBytes = 0, shownPeak = 0, sortPeak = 0;
  int popupRows = 0;
  double prepareLeft = 0;
  std::string typed;
};

// Whether VANTOR_BENCH_ONLY names this one group of figures (start, keys,
// search, idle, read or import); unset, the whole run is made.
bool only(const char* group) {
  const char* chosen = std::getenv("VANTOR_BENCH_ONLY");
  return chosen && std::string_view(chosen) == group;
}

// Types "dragon" into the empty game list: the first key's time and the
// slowest of the later ones.
void typeDragon(MainWindow& w, Figures& f) {
  QComboBox* gamebox = findControl<QComboBox>(w, "gamebox");
  w.activateWindow();
  gamebox->lineEdit()->setFocus();
  settle();
  const std::string typed = "dragon";
  f.laterKey = f.laterKeyCpu = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    const double cpu0 = threadSeconds();
    const double t = typeKey(w, typed[i]);
    const double cpu = threadSeconds() - cpu0;
    if (i == 0) {
      f.firstKey = t;
      f.firstKeyCpu = cpu;
    } else {
      f.laterKey = std::max(f.laterKey, t);
      f.laterKeyCpu = std::max(f.laterKeyCpu, cpu);
    }
  }
  QAbstractItemView* popup = gamebox->completer()->popup();
  f.popupRows = popup->isVisible() ? gamebox->completer()->completionCount() : -1;
  f.typed = gamebox->lineEdit()->text().toStdString();
  popup->hide();
  gamebox->lineEdit()->clear();
  settle();
}

void keyFigures(uint32_t n, Figures& f) {
  bench::YesPrompter prompter;
  ScreenContext context;
  context.prompter = &prompter;
  context.resourceDir = QStringLiteral(VANTOR_RESOURCES);
  dataDir("million", database(n));
  std::unique_ptr<MainWindow> w;
  f.startGames = seconds([&] { w = start(context); });
  auto* completer = qobject_cast<NameCompleter*>(findControl<QComboBox>(*w, "gamebox")->completer());
  f.prepareLeft = seconds([&] {
    if (completer) completer->waitUntilPrepared();
  });
  // The first round is the one a user meets; later rounds show how much of
  // it was the machine's other work.
  // VANTOR_BENCH_ROUNDS sets how many (for profiling the typing alone).
  const char* rounds = std::getenv("VANTOR_BENCH_ROUNDS");
  const int roundCount = rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 3;
  Figures round1;
  for (int round = 1; round <= roundCount; ++round) {
    typeDragon(*w, f);
    std::printf("round %d: first key %.3f s (processor %.3f s), later keys %.3f s (processor %.3f s), %d rows for \"%s\"\n",
                round, f.firstKey, f.firstKeyCpu, f.laterKey, f.laterKeyCpu, f.popupRows, f.typed.c_str());
    if (round == 1) round1 = f;
  }
  f.firstKey = round1.firstKey;
  f.laterKey = round1.laterKey;
  f.firstKeyCpu = round1.firstKeyCpu;
  f.laterKeyCpu = round1.laterKeyCpu;
  w.reset();
  settle();
  fs::remove_all(cacheDir() / "run" / "million");
}

void windowFigures(uint32_t n, Figures& f) {
  bench::YesPrompter prompter;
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
  if (only("start")) {
    w.reset();
    settle();
    fs::remove_all(cacheDir() / "run" / "million");
    return;
  }

  // The filter is prepared on a thread of its own once the list is filled;
  // what is left of that after the start is waited for here, so that the
  // window at rest is measured at rest.
  auto* completer = qobject_cast<NameCompleter*>(gamebox->completer());
  f.prepareLeft = seconds([&] {
    if (completer) completer->waitUntilPrepared();
  });

  // At rest: only the clock ticks, a thousandth of a second or so each. Over
  // 30 s rather than 10: on a virtual machine that reports no stolen time,
  // a single pause of the host or a burst of interrupts that lands while
  // the window's thread runs is charged to it, and over 10 s one such
  // 20-40 ms charge doubles the figure.
  if (!only("search")) {
    QEventLoop pause;
    QTimer::singleShot(1000, &pause, &QEventLoop::quit);
    pause.exec();
    const auto threads0 = threadTimes();
    const double cpu0 = cpuSeconds();
    const double wall = seconds([] {
      QEventLoop idle;
      QTimer::singleShot(30000, Qt::PreciseTimer, &idle, &QEventLoop::quit);
      idle.exec();
    });
    f.idleCpu = (cpuSeconds() - cpu0) / wall;
    if (only("idle")) {  // where the time went, thread by thread (clock ticks)
      const auto threads1 = threadTimes();
      for (const auto& [id, t] : threads1) {
        const auto was = threads0.find(id);
        const long ticks = t.ticks - (was == threads0.end() ? 0 : was->second.ticks);
        if (ticks > 0) std::printf("  thread %s (%s): %ld ticks%s\n", id.c_str(), t.name.c_str(), ticks,
                                   was == threads0.end() ? ", started meanwhile" : "");
      }
      for (const auto& [id, t] : threads0)
        if (!threads1.count(id)) std::printf("  thread %s (%s) ended meanwhile\n", id.c_str(), t.name.c_str());
      return;
    }
  }


  // Typing "dragon" into the game list.
  if (!only("search")) typeDragon(*w, f);

  // "Go!" for the games at the start, middle and end of the list.
  for (uint32_t k : {0u, n / 2, n - 1}) {
    const QString name = QString::fromStdString(gameNumber(gameAt(k)).Gamename);
    findControl<QLineEdit>(*w, "Searchbox")->setText(name);
    const double t = seconds([&] { probe(*w).search(); });
    const std::string found = state(*w).Foundpos;
    if (found != std::to_string(k + 1)) std::printf("search for %s: found %s\n", qPrintable(name), found.c_str());
    probe(*w).answerNo();
    f.search = std::max(f.search, t);
    if (only("search")) std::printf("\"Go!\" for game %u: %.3f s\n", k + 1, t);
  }
  if (only("search")) {
    w.reset();
    settle();
    fs::remove_all(cacheDir() / "run" / "million");
    return;
  }

  // The sort through its window, against reading, parsing and writing once.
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

// [main] 1..100,000 read one at a time, from the file as after a change:
// the first read parses it.
double readOneByOne(const std::string& db) {
  CDS_CIni ini(gamesdb::kFile);
  std::string v;
  return best(3, [&] {
    inistore::forget(db);
    for (int64_t k = 1; k <= 100000; ++k) ini.ReadValue("main", std::to_string(k), v);
  });
}

void readFigures(Figures& f) {
  const std::string db = dataDir("hundred", database(100000));
  f.parse100k = readParse(db, false);
  f.readOneByOne = readOneByOne(db);
}

// The same reads with the slower proofs that the file is unchanged: from a
// second thread (the notification queue read at each access), and with
// notifications off (a stat of the file at each access).
void readFallbackFigures(const Figures& f) {
  const std::string db = dataDir("hundred", database(100000));
  double queued = 0;
  std::thread([&] { queued = readOneByOne(db); }).join();
  inistore::watchForChanges(false);
  const double signature = readOneByOne(db);
  inistore::watchForChanges(true);
  std::printf("  the same, reading the notification queue each time: %.3f s (%.3f); checking each file's signature: %.3f s (%.3f)\n",
              queued, queued / f.parse100k, signature, signature / f.parse100k);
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
  // Both sides are the best of three runs, each from the same files, so
  // neither pays alone for a cold cache or a busy moment.
  const std::string db = dataDir("import", owned);
  f.import = 1e99;
  for (int i = 0; i < 3; ++i) {
    fs::copy_file(owned, db, fs::copy_options::overwrite_existing);
    inistore::forget(db);
    f.import = std::min(f.import, seconds([&] {
                          importer::Request r;
                          r.folder = roms.string();
                          r.format = "SNES";
                          const auto s = importer::importFolder(r);
                          if (!s || s->added != 10000) std::printf("import failed\n");
                        }));
  }
  const fs::path imported = cacheDir() / "run" / "imported.ini";
  fs::copy_file(db, imported, fs::copy_options::overwrite_existing);
  f.sortImported = 1e99;
  for (int i = 0; i < 3; ++i) {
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
  if (only("import")) {
    Figures f;
    importFigures(f);
    row("import of 10,000 files / one sort of the result", f.import / f.sortImported, 1.5, "<=",
        f2("(%.3f s over %.3f s)", f.import, f.sortImported));
    fs::remove_all(cacheDir() / "run");
    return 0;
  }
  if (only("read")) {
    database(100000);
    Figures f;
    readFigures(f);
    row("reading [main] 1..N one at a time / one parse, 100,000", f.readOneByOne / f.parse100k, 2, "<=",
        f2("(%.3f s over %.3f s)", f.readOneByOne, f.parse100k));
    readFallbackFigures(f);
    fs::remove_all(cacheDir() / "run");
    return 0;
  }
  database(n);
  database(100000);
  QApplication app(argc, argv);

  Figures f;
  if (only("keys")) {
    keyFigures(n, f);
    std::printf("\n%u games, the window started in %.2f s\n", n, f.startGames);
    row("first key typed in the game list, s", f.firstKey, 0.1, "<=",
        f2("(round 1; %.2f s of the filter's preparation were left after the start)", f.prepareLeft));
    row("later keys, slowest, s", f.laterKey, 0.03, "<=", "(round 1)");
    row("first key, processor time of the window's thread, s", f.firstKeyCpu, 0.1, "<=", "(round 1)");
    row("later keys, slowest, processor time, s", f.laterKeyCpu, 0.03, "<=", "(round 1)");
    fs::remove_all(cacheDir() / "run");
    return 0;
  }
  windowFigures(n, f);
  const double mb = 1024.0 * 1024.0;
  if (only("idle")) {
    row("idle processor load of the shown window, %", f.idleCpu * 100, 0.3, "<", "");
    fs::remove_all(cacheDir() / "run");
    return 0;
  }
  if (only("search")) {
    row("\"Go!\" search, slowest of first/middle/last game, s", f.search, 0.05, "<=", "");
    fs::remove_all(cacheDir() / "run");
    return 0;
  }
  if (only("start")) {
    std::printf("\n%u games, database %.0f MB\n", n, double(f.fileBytes) / mb);
    row("start-up growing with the data / counting the lines", (f.startGames - f.startEmpty) / f.lines, 10, "<=",
        f2("(%.2f s - %.2f s empty", f.startGames, f.startEmpty) + f2(" over %.3f s)", f.lines));
    row("peak memory of the shown window / file size", double(f.shownPeak) / double(f.fileBytes), 2, "<=",
        f2("(%.0f MB)", double(f.shownPeak) / mb));
    fs::remove_all(cacheDir() / "run");
    return 0;
  }
  readFigures(f);
  importFigures(f);

  std::printf("\n%u games, database %.0f MB\n", n, double(f.fileBytes) / mb);
  row("start-up growing with the data / counting the lines", (f.startGames - f.startEmpty) / f.lines, 10, "<=",
      f2("(%.2f s - %.2f s empty", f.startGames, f.startEmpty) + f2(" over %.3f s)", f.lines));
  row("first key typed in the game list, s", f.firstKey, 0.1, "<=",
      f2("(%.0f rows offered for \"", f.popupRows) + f.typed + f2("\"; %.2f s of the filter's preparation were left after the start)", f.prepareLeft));
  row("later keys, slowest, s", f.laterKey, 0.03, "<=", f2("(processor time: first key %.3f s, later keys %.3f s)", f.firstKeyCpu, f.laterKeyCpu));
  row("\"Go!\" search, slowest of first/middle/last game, s", f.search, 0.05, "<=", "");
  row("sort through its window / (parse + write)", f.sort / f.parseWrite, 5, "<=",
      f2("(%.2f s over %.2f s)", f.sort, f.parseWrite));
  row("peak memory during the sort / file size", double(f.sortPeak) / double(f.fileBytes), 3, "<=",
      f2("(%.0f MB)", double(f.sortPeak) / mb));
  row("peak memory of the shown window / file size", double(f.shownPeak) / double(f.fileBytes), 2, "<=",
      f2("(%.0f MB)", double(f.shownPeak) / mb));
  row("reading [main] 1..N one at a time / one parse, 100,000", f.readOneByOne / f.parse100k, 2, "<=",
      f2("(%.3f s over %.3f s)", f.readOneByOne, f.parse100k));
  row("import of 10,000 files / one sort of the result", f.import / f.sortImported, 1.5, "<=",
      f2("(%.3f s over %.3f s)", f.import, f.sortImported));
  row("idle processor load of the shown window, %", f.idleCpu * 100, 0.3, "<", "");
  fs::remove_all(cacheDir() / "run");
  return 0;
}
