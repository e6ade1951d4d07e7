#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <gtest/gtest.h>

#include "DeleteGamesWindow.h"
#include "shared/ControlNames.h"
#include "fake_host.h"
#include "support/FindControl.h"
#include "MaintenanceLog.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

QStringList names(const std::vector<std::string>& list) {
  QStringList out;
  for (const auto& n : list) out << qs(n);
  return out;
}

class DeleteScreen : public ::testing::Test {
 protected:
  void open(const std::vector<std::string>& list) {
    writeDatabase(dir, games(list));
    host.Gameboxload();
    host.calls.clear();
    screen = host.openScreen(new DeleteGamesWindow(host));
  }
  // Chooses `name` in the list and presses "Delete", answering the question.
  void remove(const QString& name, bool yes) {
    const auto row = listed().indexOf(name);
    ASSERT_GE(row, 0) << name.toStdString();
    chooseRow(*gameList(), static_cast<int>(row));
    host.prompter.answers.enqueue(yes);
    findControl<QPushButton>(*screen, deleteGames::deleteButton)->click();
  }

  QListView* gameList() const { return findControl<QListView>(*screen, deleteGames::Deletebox); }
  QStringList listed() const { return shownRows(*screen, deleteGames::Deletebox); }
  QStringList log() const { return shownRows(*screen, deleteGames::logView); }
  QPushButton* okButton() const { return findControl<QPushButton>(*screen, deleteGames::OKbut); }
  QProgressBar* progressBar() const { return findControl<QProgressBar>(*screen, deleteGames::Prog); }

  TempDataDir dir;
  FakeHost host;
  QPointer<DeleteGamesWindow> screen;
};

TEST_F(DeleteScreen, DeletesTheChosenGameAfterTheQuestionAndRefreshesEverything) {
  open({"A", "B", "C"});
  EXPECT_EQ(listed(), names({"A", "B", "C"}));
  host.pos = "2";
  remove(QStringLiteral("B"), true);

  EXPECT_EQ(mainList(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(value("C", "Game no"), "2");
  EXPECT_EQ(value("C", "Map"), "/maps/C.png");
  ASSERT_GE(host.prompter.shown.size(), 2);
  EXPECT_EQ(host.prompter.shown[0].kind, QStringLiteral("question"));
  EXPECT_TRUE(host.prompter.shown[0].risky);
  EXPECT_EQ(host.prompter.shown[0].text, QStringLiteral("Are you sure you want to delete B"));
  EXPECT_EQ(host.prompter.shown[0].title, QStringLiteral("CAUTION!"));
  EXPECT_EQ(host.prompter.messages(), QStringList{QStringLiteral("Go to delete procedure")});
  EXPECT_EQ(log(),
            (QStringList{QStringLiteral("Searching for: B"), QStringLiteral("Read A at position no: 1"),
                         QStringLiteral("Read B at position no: 2"), QStringLiteral("Read C at position no: 3"),
                         QStringLiteral("Game: B Found at position number: 2"), QStringLiteral("Deleted at position 2")}));
  EXPECT_EQ(listed(), names({"A", "C"}));
  EXPECT_EQ(host.list, names({"A", "C"}));  // the main window's list no longer offers B
  EXPECT_EQ(host.calls.last(), QStringLiteral("Gameload 2"));
  EXPECT_EQ(host.shown, "C");
  EXPECT_TRUE(okButton()->isEnabled());
  EXPECT_TRUE(progressBar()->isVisible());
  // A finished delete shows a full bar.
  EXPECT_EQ(progressBar()->value(), progressBar()->maximum());
  EXPECT_EQ(progressBar()->text(), QStringLiteral("100%"));
}

TEST_F(DeleteScreen, AnsweringNoWritesNothing) {
  open({"A", "B"});
  const std::string before = dir.read(gamesdb::kFile);
  remove(QStringLiteral("A"), false);
  EXPECT_EQ(host.prompter.messages(), QStringList{QStringLiteral("Dont delete")});
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  EXPECT_EQ(log().last(), QStringLiteral("Game: A Found at position number: 1"));
  EXPECT_EQ(progressBar()->text(), QStringLiteral("100%")) << "the search went through every game";
  EXPECT_TRUE(okButton()->isEnabled());
  EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(DeleteScreen, TheHighlightedRowIsTheChosenOneAndTheQuestionDefaultsToNo) {
  open({"A", "B", "C"});
  // Opening highlights the first game, and it is really chosen.
  EXPECT_EQ(gameList()->currentIndex().row(), 0);
  EXPECT_EQ(gameList()->selectionModel()->selectedIndexes().size(), 1);
  host.prompter.answers.enqueue(false);
  findControl<QPushButton>(*screen, deleteGames::deleteButton)->click();
  ASSERT_EQ(host.prompter.shown.size(), 2);
  EXPECT_EQ(host.prompter.shown[0].text, QStringLiteral("Are you sure you want to delete A"));
  EXPECT_TRUE(host.prompter.shown[0].risky);  // stop icon, No as the default answer
  EXPECT_NE(log().last(), QStringLiteral("ERROR: GAME NOT FOUND!"));
  EXPECT_TRUE(progressBar()->alignment().testFlag(Qt::AlignHCenter));

  // After a delete the same row stays chosen, or the new last one.
  remove(QStringLiteral("C"), true);
  EXPECT_EQ(gameList()->currentIndex().row(), 1);
  EXPECT_EQ(gameList()->selectionModel()->selectedIndexes().first().data().toString(), QStringLiteral("B"));
}

TEST_F(DeleteScreen, NothingChosenIsNotFound) {
  open({"A"});
  gameList()->clearSelection();
  findControl<QPushButton>(*screen, deleteGames::deleteButton)->click();
  EXPECT_EQ(log().last(), QStringLiteral("ERROR: GAME NOT FOUND!"));
  EXPECT_TRUE(host.prompter.shown.isEmpty());
  EXPECT_EQ(mainList(), (std::vector<std::string>{"A"}));
}

TEST_F(DeleteScreen, TwoDeletesInOneOpening) {
  open({"A", "B", "C", "D"});
  host.pos = "4";
  remove(QStringLiteral("B"), true);
  EXPECT_EQ(host.shown, "D");  // position 4 is gone: the new last game
  remove(QStringLiteral("D"), true);
  EXPECT_EQ(mainList(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(listed(), names({"A", "C"}));
  EXPECT_EQ(log().filter(QStringLiteral("Searching for: ")).size(), 2);
  EXPECT_EQ(log().last(), QStringLiteral("Deleted at position 3"));
  EXPECT_EQ(progressBar()->maximum(), 3);
  EXPECT_EQ(host.shown, "C");
}

TEST_F(DeleteScreen, DeletingTheOnlyGameLeavesAnEmptyDatabase) {
  open({"Solo"});
  remove(QStringLiteral("Solo"), true);
  EXPECT_EQ(value("main", "LG no"), "0");
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_TRUE(host.list.isEmpty());
}

TEST_F(DeleteScreen, ANameListedTwiceLeavesTheCountOfGamesWritten) {
  open({"Twice", "Other", "Twice"});
  remove(QStringLiteral("Twice"), true);
  EXPECT_EQ(value("main", "LG no"), "1");
  EXPECT_EQ(host.list, names({"Other"}));
}

TEST_F(DeleteScreen, ClosingBringsTheMenuBack) {
  open({"A"});
  okButton()->click();
  EXPECT_EQ(FakeHost::open(maintenanceMenu::window).size(), 1);
  EXPECT_FALSE(host.window.isVisible());
}

}  // namespace
}  // namespace vantor::test
