// Stepping through games with their pictures, as fast as a held key repeats:
// the real main window, offscreen, is driven through 40 steps at 30 key
// presses a second through its key handler (the → key), with
//   small  256 x 224 PNG title and in-game pictures
//   large  1920 x 1080 PNG title pictures of photographic noise (about 11 MB
//          each) and 2400 x 3200 JPEG in-game pictures
// A thread of its own presses the keys on time: a press waits in the
// window's event queue while the window is busy, as a real key would.
// Figures of each case:
//   name_s     from the last press until the window painted the last game's
//              name
//   pictures_s from the last press until both its pictures were painted
//              (title/ingame: each one)
//   stall_ms   the longest time the window's thread was kept from its events
//              during the run (its event loop is sampled every 2 ms)
//   stall_cpu_ms  the processor time the window's thread itself used in
//              that longest stall, and the most it used between two samples:
//              on a machine busy with other work a stall can be a wait for
//              a processor, which these tell apart
//   decode_ms  one title and one in-game picture decoded for their boxes,
//              one after the other, on this thread: the least the pictures
//              can take after the last press
//   peak_mib   the process's highest memory (VmHWM) during the run
// and, at the end, how much more memory the large case took than the small.
// Each case runs in a process of its own. The pictures are made once in
// $TMPDIR/vantor-pictures-bench (about 800 MB) and kept for later runs.
// VANTOR_BENCH_MUSIC=1 gives every game music as well.
//   pictures_windows_bench            both cases
//   pictures_windows_bench small|large one case, in this process
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "main/MainWindow.h"
#include "main/PictureBox.h"
#include "shared/ControlNames.h"
#include "shared/PictureFile.h"
#include "shared/Prompter.h"
#include "store/Settings.h"
#include "BenchProcess.h"

namespace fs = std::filesystem;
using namespace vantor;

namespace {

constexpr int kSteps = 40;
constexpr int kGames = kSteps + 1;
constexpr double kStepMs = 1000.0 / 30.0;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

fs::path cacheDir() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp && *tmp ? tmp : "/tmp") / "vantor-pictures-bench";
}

// Game k's mark: the colour of a block in each picture's top left corner,
// which tells whose picture a box shows (it survives scaling and JPEG).
QColor mark(int k) { return QColor(20 + k * 5, 230 - k * 5, 90); }

bool marked(const QPixmap& shown, int k) {
  if (shown.isNull()) return false;
  const QColor c = shown.toImage().pixelColor(1, 1);
  const QColor want = mark(k);
  return std::abs(c.red() - want.red()) <= 2 && std::abs(c.green() - want.green()) <= 2;
}

QImage picture(QSize size, int k, bool noise, QImage::Format format) {
  QImage img(size, format);
  if (noise) {
    // Photographic noise: every sample random, so nothing compresses.
    auto* rng = QRandomGenerator::global();
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(img.scanLine(y));
      const qsizetype words = img.bytesPerLine() / 4;
      for (qsizetype i = 0; i < words; ++i) line[i] = rng->generate();
    }
    if (format == QImage::Format_RGBX64) {  // keep it opaque
      for (int y = 0; y < img.height(); ++y) {
        auto* px = reinterpret_cast<quint16*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) px[x * 4 + 3] = 0xffff;
      }
    }
  } else {
    img.fill(QColor(60, 60, 140));
  }
  QPainter p(&img);
  p.fillRect(QRect(0, 0, size.width() / 10, size.height() / 10), mark(k));
  return img;
}

struct Case {
  std::string name;
  std::vector<std::string> titles, inGame;
};

// Makes (once) the pictures of every game of a case.
Case makeCase(const std::string& name) {
  Case c{name, {}, {}};
  const fs::path dir = cacheDir() / name;
  fs::create_directories(dir);
  const bool large = name == "large";
  for (int k = 1; k <= kGames; ++k) {
    const fs::path t = dir / ("title" + std::to_string(k) + ".png");
    const fs::path u = dir / ("ingame" + std::to_string(k) + (large ? ".jpg" : ".png"));
    if (!fs::exists(t)) {
      const QImage img = large ? picture({1920, 1080}, k, true, QImage::Format_RGBX64)
                               : picture({256, 224}, k, false, QImage::Format_RGB32);
      const fs::path part = t.string() + ".part.png";
      img.save(QString::fromStdString(part.string()), "PNG");
      fs::rename(part, t);
    }
    if (!fs::exists(u)) {
      const QImage img = large ? picture({2400, 3200}, k, true, QImage::Format_RGB32)
                               : picture({256, 224}, k, false, QImage::Format_RGB32);
      const fs::path part = u.string() + (large ? ".part.jpg" : ".part.png");
      img.save(QString::fromStdString(part.string()), large ? "JPEG" : "PNG", large ? 90 : -1);
      fs::rename(part, u);
    }
    c.titles.push_back(t.string());
    c.inGame.push_back(u.string());
  }
  return c;
}

std::string gameName(int k) { return "Bench Game " + std::to_string(k); }

void writeData(const Case& c) {
  const fs::path dir = cacheDir() / "run" / c.name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  datadir::set(dir.string());
  CDS_CIni settings(settings::kFile);
  settings::writeDefaults(settings);
  // With VANTOR_BENCH_MUSIC set, every game has music too (a second of
  // silence as a WAV file), started and stopped at each step.
  std::string music = "Empty";
  if (!qEnvironmentVariableIsEmpty("VANTOR_BENCH_MUSIC")) {
    music = (dir / "tune.wav").string();
    const uint32_t samples = 22050, bytes = samples * 2;
    std::string wav = "RIFF";
    auto put32 = [&wav](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&wav](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    put32(36 + bytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(samples);
    put32(samples * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(bytes);
    wav.append(bytes, '\0');
    std::ofstream(music, std::ios::binary) << wav;
  }
  std::string db = "[main]\r\nLG no=" + std::to_string(kGames) + "\r\n";
  for (int k = 1; k <= kGames; ++k) db += std::to_string(k) + "=" + gameName(k) + "\r\n";
  for (int k = 1; k <= kGames; ++k) {
    db += "[" + gameName(k) + "]\r\nGamename=" + gameName(k) + "\r\nGame No=" + std::to_string(k) +
          "\r\nFormat=SNES\r\nFilename=/roms/game" + std::to_string(k) + ".smc\r\nPicT=" + c.titles[size_t(k - 1)] +
          "\r\nPicU=" + c.inGame[size_t(k - 1)] +
          "\r\nMusic=" + music + "\r\nGamedesc=A game to step past.\r\nMap=Empty\r\nWalkthrough=Empty\r\n";
  }
  const std::string path = datadir::resolve("vtrgames.ini");
  std::ofstream(path, std::ios::binary) << db;
  inistore::forget(path);
}

// Notes when a widget is painted while `shown()` holds.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* w, std::function<bool()> shown) : shown_(std::move(shown)) { w->installEventFilter(this); }
  std::function<void()> onShown;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const bool r = QObject::eventFilter(o, e);
    if (e->type() == QEvent::Paint && shown_() && onShown) onShown();
    return r;
  }

 private:
  std::function<bool()> shown_;
};

int runCase(const std::string& name) {
  const Case c = makeCase(name);
  writeData(c);
  bench::YesPrompter prompter;
  ScreenContext context;
  context.prompter = &prompter;
  context.resourceDir = QStringLiteral(VANTOR_RESOURCES);
  MainWindow m(context, nullptr, MainWindow::Startup::Hold);
  m.Form_Load();
  m.finishStartup();
  m.show();
  QApplication::setActiveWindow(&m);
  if (!QTest::qWaitForWindowActive(&m)) std::printf("  the window did not become active\n");
  m.setFocus();
  QTest::qWait(300);

  namespace ui = controls::mainWindow;
  auto* nameLabel = m.findChild<QLabel*>(ui::Gamename);
  auto* title = m.findChild<PictureBox*>(ui::PicT);
  auto* inGame = m.findChild<PictureBox*>(ui::PicU);
  if (!nameLabel || !title || !inGame) {
    std::printf("  controls not found\n");
    return 1;
  }
  if (!marked(title->pixmap(), 1) || !marked(inGame->pixmap(), 1)) {
    QElapsedTimer w;
    w.start();
    while (w.elapsed() < 20000 && !(marked(title->pixmap(), 1) && marked(inGame->pixmap(), 1))) QTest::qWait(20);
  }

  QElapsedTimer clock;
  std::atomic<qint64> lastPressNs{-1};
  qint64 nameNs = -1, titleNs = -1, inGameNs = -1;
  const QString lastName = QString::fromStdString(gameName(kGames));
  PaintWatch nameWatch(nameLabel, [&] { return nameLabel->text() == lastName; });
  nameWatch.onShown = [&] {
    if (nameNs < 0 && lastPressNs >= 0) nameNs = clock.nsecsElapsed();
  };
  PaintWatch titleWatch(title, [&] { return marked(title->pixmap(), kGames); });
  titleWatch.onShown = [&] {
    if (titleNs < 0 && lastPressNs >= 0) titleNs = clock.nsecsElapsed();
  };
  PaintWatch inGameWatch(inGame, [&] { return marked(inGame->pixmap(), kGames); });
  inGameWatch.onShown = [&] {
    if (inGameNs < 0 && lastPressNs >= 0) inGameNs = clock.nsecsElapsed();
  };

  // The heartbeat: the longest gap between two turns of the event loop.
  double stallMs = 0, stallCpuMs = 0, mostCpuMs = 0;
  qint64 lastBeat = -1;
  double lastCpu = 0;
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(2);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const double cpu = threadCpuMs();
    if (lastBeat >= 0) {
      const double gap = (now - lastBeat) / 1e6 - 2.0;
      if (gap > stallMs) {
        stallMs = gap;
        stallCpuMs = cpu - lastCpu;
      }
      mostCpuMs = std::max(mostCpuMs, cpu - lastCpu);
    }
    lastBeat = now;
    lastCpu = cpu;
  });

  // The key presses: on time, whatever the window is doing; each waits in
  // the queue and goes through the window's key handler.
  QObject pressTarget;
  const long baseKib = bench::statusKib("VmHWM:");
  clock.start();
  beat.start();
  std::thread presser([&] {
    for (int i = 0; i < kSteps; ++i) {
      const auto due = std::chrono::nanoseconds(static_cast<qint64>(i * kStepMs * 1e6));
      while (std::chrono::nanoseconds(clock.nsecsElapsed()) < due)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      const bool last = i == kSteps - 1;
      if (last) lastPressNs = clock.nsecsElapsed();
      QMetaObject::invokeMethod(
          &pressTarget,
          [&m] {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m;
            QTest::keyClick(target, Qt::Key_Right);
          },
          Qt::QueuedConnection);
    }
  });
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 120000 && (lastPressNs < 0 || nameNs < 0 || titleNs < 0 || inGameNs < 0))
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  presser.join();
  // A little longer, for what arrives late.
  QElapsedTimer tail;
  tail.start();
  while (tail.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 5);
  beat.stop();

  auto since = [&](qint64 ns) { return ns < 0 ? -1.0 : (ns - lastPressNs) / 1e9; };
  const QString shownName = nameLabel->text();
  std::printf("%s\n", name.c_str());
  std::printf("  %-12s %10.3f\n", "name_s", since(nameNs));
  std::printf("  %-12s %10.3f\n", "pictures_s", since(titleNs < 0 || inGameNs < 0 ? -1 : std::max(titleNs, inGameNs)));
  std::printf("  %-12s %10.3f %.3f\n", "title/ingame", since(titleNs), since(inGameNs));
  std::printf("  %-12s %10.1f\n", "stall_ms", stallMs);
  std::printf("  %-12s %10.1f %.1f\n", "stall_cpu_ms", stallCpuMs, mostCpuMs);
  {
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuMs();
    (void)readPictureFile(QString::fromStdString(c.titles.back()), title->contentsRect().size(), nullptr);
    (void)readPictureFile(QString::fromStdString(c.inGame.back()), inGame->contentsRect().size(), nullptr);
    std::printf("  %-12s %10.1f (processor %.1f)\n", "decode_ms", t.nsecsElapsed() / 1e6, threadCpuMs() - cpu);
  }
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) std::printf("  %-12s %10.2f\n", "load_avg", load[0]);
  std::printf("  %-12s %10.1f\n", "peak_mib", bench::statusKib("VmHWM:") / 1024.0);
  std::printf("  %-12s %10.1f\n", "start_mib", baseKib / 1024.0);
  if (shownName != lastName) std::printf("  ended on %s\n", qPrintable(shownName));
  std::fflush(stdout);
  std::ofstream(cacheDir() / ("peak-" + name)) << bench::statusKib("VmHWM:");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 2) {
    QApplication app(argc, argv);
    return runCase(argv[1]);
  }
  {
    // The pictures are made here, so their making counts for no case.
    int fakeArgc = 1;
    QApplication app(fakeArgc, argv);
    makeCase("small");
    std::printf("making the large pictures (once)...\n");
    std::fflush(stdout);
    makeCase("large");
  }
  for (const char* which : {"small", "large"}) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      execl("/proc/self/exe", argv[0], which, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  auto peak = [](const char* which) {
    long kib = -1;
    std::ifstream(cacheDir() / (std::string("peak-") + which)) >> kib;
    return kib / 1024.0;
  };
  std::printf("large over small: %.1f MiB more at the peak\n", peak("large") - peak("small"));
  return 0;
}
