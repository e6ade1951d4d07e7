// Opening a walkthrough of 1, 4 and 32 MiB in the main window's viewer, for
// five shapes of file: plain prose, a text of nothing but line ends, an RTF
// document of nothing but paragraph marks ("\par") -- the last two cost a
// text view the most per byte --, an HTML page of short paragraphs with a
// bold word each, and an HTML page of nothing but nested elements (<div> in
// <div>...), the worst a rich-text reader can be given.
//
// Each case runs in a process of its own, so memory freed by one case cannot
// hide the next one's growth. A case counts as done only when the whole
// document is shown: read, prepared, and the view scrolled to its end and
// painted there. Figures, each printed as soon as it is known (a case
// that is stopped keeps what it printed):
//   loaded_s       from the click to the text ready to show (a large file
//                  is read and prepared on a worker)
//   ui_stall_ms    the longest time the window's thread was kept from its
//                  events while the document was read, built and shown
//   total_s        from the click to the document shown at its end
//   peak_mib       the highest memory (VmHWM) above where the process stood
//                  before the document was opened
//   peak_per_file  the same divided by the file's size
//   reopen_mib     memory (VmRSS) kept after the viewer was opened on the
//                  file and closed again at once, five times over, once
//                  every load has ended
//
//   walkthrough_windows_bench [shape]    every size (of one shape)
//   walkthrough_windows_bench shape mib  one case, in this process
// (shape: prose, lineends, pars, html, nested)
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "shared/WalkthroughView.h"
#include "BenchProcess.h"

namespace {

using namespace vantor;

using bench::resetPeak;
using bench::statusKib;

const char* const kShapes[] = {"prose", "lineends", "pars", "html", "nested"};

int threadCount() {
  int n = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(tasks)) n += e->d_name[0] != '.';
    closedir(tasks);
  }
  return n;
}

std::string makeFile(const std::string& shape, size_t mib) {
  const bool rtf = shape == "pars";
  const size_t size = mib << 20;
  if (shape == "nested") {
    const std::string path = "/tmp/vantor-walk-bench-nested" + std::to_string(mib) + ".html";
    const size_t levels = (size - 16) / 11;  // "<div>" and "</div>"
    std::string body;
    body.reserve(size);
    for (size_t i = 0; i < levels; ++i) body += "<div>";
    body += "the end";
    for (size_t i = 0; i < levels; ++i) body += "</div>";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
    return path;
  }
  if (shape == "html") {
    const std::string path = "/tmp/vantor-walk-bench-html" + std::to_string(mib) + ".html";
    const std::string unit = "<p>Take the key from the <b>chest</b>, go back to the hall and open the blue door.</p>\n";
    std::string body = "<html><body>";
    body.reserve(size);
    while (body.size() + unit.size() + 14 < size) body += unit;
    body += "</body></html>";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
    return path;
  }
  const std::string path = "/tmp/vantor-walk-bench-" + shape + std::to_string(mib) + (rtf ? ".rtf" : ".txt");
  std::string unit;
  if (shape == "prose") unit = "Take the key from the chest, go back to the hall and open the blue door.\n";
  else if (shape == "lineends") unit = "\n";
  else unit = "\\par ";
  std::string body = rtf ? "{\\rtf1 " : "";
  body.reserve(size);
  while (body.size() + unit.size() + 1 < size) body += unit;
  while (body.size() + 1 < size) body += rtf ? ' ' : '\n';
  body += rtf ? "}" : "\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << body;
  return path;
}

// Where the process stands, and the longest turn of the event loop so far.
struct Watch {
  long baseKib = 0;
  QElapsedTimer total;
  double stallMs = 0;

  void start() {
    baseKib = statusKib("VmRSS:");
    resetPeak();
    total.start();
  }
  // Runs the event loop for a while, noting how long each turn took.
  void turns(int ms) {
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < ms) {
      QElapsedTimer turn;
      turn.start();
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      stallMs = std::max(stallMs, turn.nsecsElapsed() / 1e6);
      QThread::msleep(1);
    }
  }
  // Something done on the window's thread in one piece counts as a turn.
  template <typename F>
  void onWindowThread(F&& f) {
    QElapsedTimer turn;
    turn.start();
    f();
    stallMs = std::max(stallMs, turn.nsecsElapsed() / 1e6);
  }
};

void print(const char* what, double value) {
  std::printf("  %-14s %10.2f\n", what, value);
  std::fflush(stdout);
}

void finish(Watch& w, size_t mib) {
  print("ui_stall_ms", w.stallMs);
  print("total_s", w.total.nsecsElapsed() / 1e9);
  const double peak = (statusKib("VmHWM:") - w.baseKib) / 1024.0;
  print("peak_mib", peak);
  print("peak_per_file", peak / static_cast<double>(mib));
}

// The viewer as the main window uses it: opened on the file (a large one is
// read on a worker), then taken to the end as a user would with the End key.
void runCase(const std::string& path, size_t mib) {
  WalkthroughView view;
  view.resize(702, 486);
  view.show();
  QApplication::processEvents();
  Watch w;
  w.start();
  w.onWindowThread([&] {
    if (const Status opened = view.open(path); !opened)
      std::printf("  cannot open: %s\n", opened.error().message.c_str());
  });
  while (view.isLoading()) w.turns(20);
  print("loaded_s", w.total.nsecsElapsed() / 1e9);
  w.onWindowThread([&] {
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&view, &end);
    view.viewport()->repaint();
  });
  w.turns(100);
  finish(w, mib);

  // Opened and closed at once, five times: every load stops, and what it
  // had read goes.
  view.clear();
  w.turns(100);
  const int threads = threadCount();
  const long before = statusKib("VmRSS:");
  for (int i = 0; i < 5; ++i) {
    (void)view.open(path);
    w.turns(50);
    view.clear();
  }
  while (threadCount() > threads) w.turns(20);
  w.turns(100);
  print("reopen_mib", (statusKib("VmRSS:") - before) / 1024.0);
}

int runOne(const std::string& shape, size_t mib) {
  const std::string path = makeFile(shape, mib);
  std::printf("%s %zu MiB\n", shape.c_str(), mib);
  std::fflush(stdout);
  runCase(path, mib);
  std::remove(path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3) {
    QApplication app(argc, argv);
    return runOne(argv[1], std::stoul(argv[2]));
  }
  // Every case in a process of its own.
  std::vector<std::string> shapes(std::begin(kShapes), std::end(kShapes));
  if (argc == 2) shapes = {argv[1]};
  for (const size_t mib : {1, 4, 32}) {
    for (const std::string& shape : shapes) {
      std::fflush(stdout);
      const pid_t child = fork();
      if (child == 0) {
        const std::string size = std::to_string(mib);
        execl("/proc/self/exe", argv[0], shape.c_str(), size.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      // A case still running after four minutes is stopped; what it printed
      // by then stands.
      int status = 0;
      QElapsedTimer waited;
      waited.start();
      while (waitpid(child, &status, WNOHANG) == 0) {
        if (waited.elapsed() > 240000) {
          kill(child, SIGKILL);
          waitpid(child, &status, 0);
          std::printf("  stopped after 240 s\n");
          std::fflush(stdout);
          break;
        }
        usleep(100000);
      }
    }
  }
  return 0;
}
