// Opening a walkthrough of 1, 4 and 32 MiB in the main window's viewer
// widget: an RTF document of nothing but paragraph marks ("\par") and a plain
// text of nothing but line ends, the two shapes that cost a text widget the
// most per byte. For each:
//   ui_stall_ms   the longest time the window's thread was kept from its
//                 events (the build runs on a worker; what is left on the
//                 window's thread is handing the document over and laying it
//                 out step by step)
//   total_s       from the start to the document fully laid out
//   peak_mib      the highest memory the process reached above where it stood
//                 before (peak_per_file: the same divided by the file's size)
// The "Formerly" cases measure the former way (the whole document turned into
// HTML, or set as plain text, on the window's thread in one call) at 1 and
// 4 MiB for comparison; 32 MiB takes minutes that way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/ScreenContext.h"
#include "common/WalkthroughDocument.h"
#include "presentation/viewers/ViewerDocument.h"

namespace {

using namespace vantor;

long statusKib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string makeFile(bool rtf, size_t mib) {
  const std::string path = "/tmp/vantor-walk-bench-" + std::string(rtf ? "par" : "nl") + std::to_string(mib) + (rtf ? ".rtf" : ".txt");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const size_t size = mib << 20;
  std::string body = rtf ? "{\\rtf1 " : "";
  const std::string unit = rtf ? "\\par " : "\n";
  while (body.size() + unit.size() + 1 < size) body += unit;
  if (rtf) body += "}";
  out << body;
  return path;
}

// Lets the widget lay the document out, watching how long each turn of the
// event loop takes; done when the scroll range has not changed for 300 ms.
double settle(QTextBrowser& view, double longestMs) {
  QElapsedTimer still;
  still.start();
  int range = -1;
  while (still.elapsed() < 300) {
    QElapsedTimer turn;
    turn.start();
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    longestMs = std::max(longestMs, turn.nsecsElapsed() / 1e6);
    const int now = view.verticalScrollBar()->maximum();
    if (now != range) {
      range = now;
      still.restart();
    }
  }
  return longestMs;
}

void report(benchmark::State& state, double stallMs, double totalS, long baseKib, size_t mib) {
  state.counters["ui_stall_ms"] = stallMs;
  state.counters["total_s"] = totalS;
  state.counters["peak_mib"] = (statusKib("VmHWM:") - baseKib) / 1024.0;
  state.counters["peak_per_file"] = (statusKib("VmHWM:") - baseKib) / 1024.0 / static_cast<double>(mib);
}

void Worker(benchmark::State& state, bool rtf) {
  const size_t mib = static_cast<size_t>(state.range(0));
  const std::string path = makeFile(rtf, mib);
  for (auto _ : state) {
    QTextBrowser view;
    view.resize(702, 496);
    view.show();
    QApplication::processEvents();
    const long base = statusKib("VmRSS:");
    resetPeak();
    QElapsedTimer total;
    total.start();
    WalkthroughBuild build;
    QThread* worker = QThread::create([&build, &path] {
      build = buildWalkthroughDocument(path);
      build.document->moveToThread(QApplication::instance()->thread());
    });
    worker->start();
    double stall = 0;
    while (!worker->isFinished()) {
      QElapsedTimer turn;
      turn.start();
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      stall = std::max(stall, turn.nsecsElapsed() / 1e6);
      QThread::msleep(1);
    }
    worker->wait();
    delete worker;
    QElapsedTimer handOver;
    handOver.start();
    build.document->setParent(&view);
    view.setDocument(build.document.release());
    stall = std::max(stall, handOver.nsecsElapsed() / 1e6);
    stall = settle(view, stall);
    report(state, stall, total.nsecsElapsed() / 1e9 - 0.3, base, mib);
  }
}

void Html(benchmark::State& state, bool rtf) {
  const size_t mib = static_cast<size_t>(state.range(0));
  const std::string path = makeFile(rtf, mib);
  for (auto _ : state) {
    QTextBrowser view;
    view.resize(702, 496);
    view.show();
    QApplication::processEvents();
    const long base = statusKib("VmRSS:");
    resetPeak();
    QElapsedTimer total;
    total.start();
    viewers::ViewerDocument doc;
    std::string error;
    viewers::readViewerDocument(path, doc, error);
    if (doc.html) view.setHtml(qs(doc.text));
    else view.setPlainText(qs(doc.text));
    const double stall = settle(view, total.nsecsElapsed() / 1e6);
    report(state, stall, total.nsecsElapsed() / 1e9 - 0.3, base, mib);
  }
}

void ParMarksOnAWorker(benchmark::State& s) { Worker(s, true); }
void LineEndsOnAWorker(benchmark::State& s) { Worker(s, false); }
void ParMarksAsHtmlFormerly(benchmark::State& s) { Html(s, true); }
void LineEndsAsPlainTextFormerly(benchmark::State& s) { Html(s, false); }

BENCHMARK(ParMarksOnAWorker)->Arg(1)->Arg(4)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(LineEndsOnAWorker)->Arg(1)->Arg(4)->Arg(32)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(ParMarksAsHtmlFormerly)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(LineEndsAsPlainTextFormerly)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
