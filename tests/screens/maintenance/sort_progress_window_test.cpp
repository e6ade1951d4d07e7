#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shared/ControlNames.h"
#include "fake_host.h"
#include "MaintenanceLog.h"
#include "ini/SafeFile.h"
#include "store/Settings.h"
#include "support/FindControl.h"
#include "support/Succeeded.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

TEST(SortWindow, SortsRefillsTheListClosesAndShowsTheFirstGame) {
  TempDataDir dir;
  writeDatabase(dir, games({"b", "A", "C"}));
  FakeHost host;
  host.pos = "3";
  host.sort();
  EXPECT_EQ(mainList(), (std::vector<std::string>{"A", "b", "C"}));
  EXPECT_EQ(host.list, (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C")}));
  EXPECT_EQ(host.calls.last(), QStringLiteral("Gameload 1"));
  EXPECT_EQ(host.shown, "A");
  EXPECT_TRUE(host.window.isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(host.sortWindow.isNull());
  EXPECT_TRUE(host.prompter.shown.isEmpty());
}

TEST(SortWindow, ShowsTheLogAndEndsInItsFinishedState) {
  TempDataDir dir;
  writeDatabase(dir, games({"Beta", "Alpha"}));
  FakeHost host;
  SortProgressWindow frm(host);
  frm.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(succeeded(frm.run()));
  const QStringList lines = shownRows(frm, sortProgress::logView);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), QStringLiteral("Reading: Beta from number 1"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Written - Alpha to number 1")));
  EXPECT_EQ(lines.mid(lines.size() - 2),
            (QStringList{QStringLiteral("Games INI File deleted - this is normal, dont panic"),
                         QStringLiteral("Games INI File restored from temp")}));
  EXPECT_EQ(findControl<QLabel>(frm, sortProgress::stateLabel)->text(),
            QStringLiteral("Finished, please wait a couple of seconds for the file to be written before continuing"));
  EXPECT_TRUE(findControl<QPushButton>(frm, sortProgress::OKbut)->isEnabled());
  EXPECT_FALSE(findControl<QProgressBar>(frm, sortProgress::Prog)->isVisibleTo(&frm));
}

TEST(SortWindow, EmptyDatabaseSortsWithoutABusyBar) {
  TempDataDir dir;
  writeDatabase(dir, {});
  FakeHost host;
  SortProgressWindow frm(host);
  frm.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(succeeded(frm.run()));
  const auto* bar = findControl<QProgressBar>(frm, sortProgress::Prog);
  EXPECT_GT(bar->maximum(), bar->minimum());
  EXPECT_EQ(value("main", "LG no"), "0");
}

TEST(SortWindow, FailedReplacementIsReportedAndTheDatabaseKept) {
  TempDataDir dir;
  writeDatabase(dir, games({"b", "a"}));
  const std::string before = dir.read(gamesdb::kFile);
  safefile::setFaultHook([](safefile::Step step, const std::string&) { return step != safefile::Step::Rename; });
  FakeHost host;
  host.sort();
  safefile::setFaultHook({});
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  ASSERT_EQ(host.prompter.messages().size(), 1);
  EXPECT_TRUE(host.prompter.messages()[0].startsWith(QStringLiteral("The games could not be sorted: ")));
}

// A list left unrepaired: the sort is refused, said once, and its log
// tells of no game written.
TEST(SortWindow, RefusalOnADamagedListIsSaidOnceAndLogsNothingWritten) {
  TempDataDir dir;
  dir.write(gamesdb::kFile,
            "[main]\r\nLG no=1\r\n1=b\r\n[b]\r\nGamename=b\r\nGame no=1\r\n[a]\r\nGamename=a\r\nGame no=2\r\n");
  FakeHost host;
  host.sort();
  ASSERT_EQ(host.prompter.messages().size(), 1);
  const QString said = host.prompter.messages()[0];
  EXPECT_TRUE(said.startsWith(QStringLiteral(
      "The games could not be sorted, and the games database was left as it was: vtrgames.ini holds 1 game")))
      << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("not changed"))) << said.toStdString();
  ASSERT_FALSE(host.sortWindow.isNull());
  const QStringList log = shownRows(*host.sortWindow, sortProgress::logView);
  EXPECT_FALSE(log.isEmpty());
  for (const QString& l : log) EXPECT_FALSE(l.startsWith(QStringLiteral("Written"))) << l.toStdString();
}

TEST(SortWindow, Timer2EnablesOkOnAHiddenWindowThatTheNextSortUses) {
  TempDataDir dir;
  writeDatabase(dir, games({"b", "a"}));
  FakeHost host;
  enableSortOk(host, host.sortWindow);
  ASSERT_FALSE(host.sortWindow.isNull());
  SortProgressWindow* first = host.sortWindow;
  EXPECT_TRUE(findControl<QPushButton>(*first, sortProgress::OKbut)->isEnabled());
  EXPECT_FALSE(first->isVisible());
  enableSortOk(host, host.sortWindow);
  EXPECT_EQ(host.sortWindow.data(), first);

  findControl<QPushButton>(*first, sortProgress::OKbut)->click();  // refills the list and shows the main window
  EXPECT_EQ(host.list, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
  EXPECT_TRUE(host.window.isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(host.sortWindow.isNull());
}

TEST(SortWindow, MaximisedWhenTheScreenSettingSaysSo) {
  TempDataDir dir;
  writeDatabase(dir, games({"a"}));
  FakeHost host;
  CDS_CIni settingsFile(settings::kFile);
  ASSERT_TRUE(settingsFile.WriteValue("Options", "Screen", "1"));
  enableSortOk(host, host.sortWindow);
  QPointer<SortProgressWindow> frm = host.sortWindow;
  // Watch the window's state while the sort runs.
  bool maximised = false;
  QObject::connect(findControl<QListView>(*frm, sortProgress::logView)->model(), &QAbstractItemModel::rowsInserted,
                   [&] { maximised = frm->isMaximized(); });
  host.sort();
  EXPECT_TRUE(maximised);
}

}  // namespace
}  // namespace vantor::test
