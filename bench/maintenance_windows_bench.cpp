// Sort, add and delete through the windows, offscreen, on databases of 1,000,
// 10,000 and 100,000 games: the progress window with its full log, the add
// dialog (append, then the sort with its window), the delete screen (its
// list, the search log, the question, the rewrite), and the main window's
// game list refilled. Each compares with ReadParseWrite of the same size:
// reading, parsing and writing the database once (goal: at most 15 times).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include "DeleteGamesWindow.h"
#include "MaintenanceBenchData.h"
#include "MaintenanceHost.h"
#include "SortProgressWindow.h"
#include "AddGameDialog.h"
#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "support/FindControl.h"

namespace {

using namespace vantor;
using benchdata::databases;

// Answers every question with Yes and every dialog with nothing.
class YesPrompter final : public Prompter {
 public:
  void message(QWidget*, const QString&, const QString&) override {}
  bool question(QWidget*, const QString&, const QString&) override { return true; }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString folder(QWidget*, const QString&, const QString&) override { return {}; }
  std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override { return std::nullopt; }
};

// A main window reduced to what the maintenance screens use: its game list.
struct HostParts {
  HostParts() {
    ctx.prompter = &prompter;
    list = new QComboBox(&window);
    window.show();
  }
  YesPrompter prompter;
  ScreenContext ctx;
  QWidget window;
  QComboBox* list = nullptr;
};

class Host final : public HostParts, public MaintenanceHost {
 public:
  Host() : MaintenanceHost(ctx, &window) {
    QObject::connect(this, &MaintenanceHost::gamesChanged, [this](const std::string& position) {
      Gameboxload();
      if (position.empty()) return;
      pos = position;
      Gameload();
    });
    QObject::connect(this, &MaintenanceHost::gamesDeleted, [this](int64_t remaining) {
      const std::string current = pos;
      Gameboxload();
      pos = browse::positionAfterDelete(current, remaining);
      Gameload();
    });
    QObject::connect(this, &MaintenanceHost::sortRequested, [this] { sortWithWindow(*this, sortWindow); });
  }
  void Gameload() {
    CDS_CIni games(gamesdb::kFile);
    games.ReadValue(gamesdb::kMain, pos, shown);
  }
  void Gameboxload() {
    browse::WindowState scratch;
    CDS_CIni games(gamesdb::kFile);
    const std::vector<std::string> all = browse::gameList(games, scratch);
    QStringList names;
    for (const std::string& n : all) names << qs(n);
    list->clear();
    list->addItems(names);
    pos = std::to_string(all.size() + 1);
  }
  void sort() { emit sortRequested(); }

  std::string pos = "1", shown;
  QPointer<SortProgressWindow> sortWindow;
};

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void ReadParseWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  databases().reset(n, false);
  for (auto _ : state) benchdata::readParseWrite();
}

void SortWindow(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Host host;
  for (auto _ : state) {
    state.PauseTiming();
    databases().reset(n, false);
    state.ResumeTiming();
    host.sort();
    settle();
  }
  if (host.list->count() != n) state.SkipWithError("list not refilled");
}

void AddWindow(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Host host;
  for (auto _ : state) {
    state.PauseTiming();
    databases().reset(n, true);
    state.ResumeTiming();
    auto* dialog = new AddGameDialog(host, &host.window);
    dialog->show();
    findControl<QLineEdit>(*dialog, controls::addGame::gameprompt)->setText(QStringLiteral("A new game"));
    findControl<QComboBox>(*dialog, controls::addGame::formatbox)->setCurrentIndex(0);
    findControl<QLineEdit>(*dialog, controls::addGame::Pathbox)->setText(QStringLiteral("/roms/new.smc"));
    findControl<QPlainTextEdit>(*dialog, controls::addGame::descbox)->setPlainText(QStringLiteral("New"));
    findControl<QPushButton>(*dialog, controls::addGame::cmdOK)->click();
    settle();
  }
  if (host.shown != "A new game") state.SkipWithError("new game not shown first");
}

void DeleteWindow(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Host host;
  for (auto _ : state) {
    state.PauseTiming();
    databases().reset(n, true);
    state.ResumeTiming();
    auto* screen = new DeleteGamesWindow(host, &host.window);
    screen->show();
    auto* list = findControl<QListView>(*screen, controls::deleteGames::Deletebox);
    list->setCurrentIndex(list->model()->index(n / 2, 0));
    findControl<QPushButton>(*screen, controls::deleteGames::deleteButton)->click();
    state.PauseTiming();
    if (list->model()->rowCount() != n - 1) state.SkipWithError("not deleted");
    delete screen;  // closing would open the menu, which is not measured here
    state.ResumeTiming();
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(ReadParseWrite)->Apply(Sizes);
BENCHMARK(SortWindow)->Apply(Sizes);
BENCHMARK(AddWindow)->Apply(Sizes);
BENCHMARK(DeleteWindow)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");  // the offscreen platform notes every window size hint
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  vantor::benchdata::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios({"SortWindow", "AddWindow", "DeleteWindow"}, 15);
  benchmark::Shutdown();
  return 0;
}
