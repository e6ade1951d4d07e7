// The game list's model and its filter: rows become text only when asked
// for, a whole name is found without making text of every row, and the
// filter, prepared away from the window, follows each new fill of the list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>

#include "shared/GameListModel.h"
#include "shared/NameCompleter.h"

namespace vantor {
namespace {

TEST(GameListModel, RowsLookupsAndTheFilterFollowEachFill) {
  QComboBox box;
  box.setEditable(true);
  auto* model = new GameListModel(&box);
  box.setModel(model);
  model->setNames({"Zelda", "Pok\u00e9mon Stadium", "Zelda", "Okami"});
  ASSERT_EQ(box.count(), 4);
  EXPECT_EQ(box.itemText(1), QStringLiteral("Pok\u00e9mon Stadium"));
  const struct {
    QString text;
    Qt::MatchFlags flags;
    int row;
  } finds[] = {
      {QStringLiteral("Zelda"), Qt::MatchExactly | Qt::MatchCaseSensitive, 0},
      {QStringLiteral("Pok\u00e9mon Stadium"), Qt::MatchFixedString | Qt::MatchCaseSensitive, 1},
      {QStringLiteral("zelda"), Qt::MatchExactly | Qt::MatchCaseSensitive, -1},
      {QStringLiteral("Okam"), Qt::MatchExactly | Qt::MatchCaseSensitive, -1},
      {QStringLiteral("zelda"), Qt::MatchFixedString, 0},  // without case: the general lookup
  };
  for (const auto& f : finds) EXPECT_EQ(box.findText(f.text, f.flags), f.row) << f.text.toStdString();
  const QModelIndexList later = model->match(model->index(1, 0), Qt::DisplayRole, QStringLiteral("Zelda"), -1,
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
  ASSERT_EQ(later.size(), 1);
  EXPECT_EQ(later[0].row(), 2);

  auto* completer = new NameCompleter(model, &box);
  box.setCompleter(completer);
  auto* popup = qobject_cast<QListView*>(completer->popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->uniformItemSizes());
  completer->setCompletionPrefix(QStringLiteral("pokemon"));
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Pok\u00e9mon Stadium"));
  completer->setCompletionPrefix(QStringLiteral("z"));
  EXPECT_EQ(completer->completionCount(), 2);

  // A new fill: the offered names are the new ones, also for text that
  // extends what was typed before.
  model->setNames({"Metroid", "Mother", "Zelda II"});
  completer->setCompletionPrefix(QStringLiteral("m"));
  EXPECT_EQ(completer->completionCount(), 2);
  completer->setCompletionPrefix(QStringLiteral("mo"));
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Mother"));
  completer->setCompletionPrefix(QStringLiteral("zeldA"));
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Zelda II"));
}

// The name the list itself shows after each fill reaches the filter without
// the window waiting for the filter's preparation; once it is prepared the
// offered rows are those of that name, and typing still gives its matches.
TEST(GameListModel, TheNameTheListShowsIsOfferedOnceTheFilterIsPrepared) {
  QComboBox box;
  box.setEditable(true);
  auto* model = new GameListModel(&box);
  box.setModel(model);
  auto* completer = new NameCompleter(model, &box);
  box.setCompleter(completer);
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"Zelda II", "Zelda", "Okami"}, std::vector<std::string>{"Metroid", "Mother"}}) {
    model->setNames(names);
    box.setCurrentIndex(1);
    completer->waitUntilPrepared();
    QCoreApplication::processEvents();
    const QString shown = QString::fromStdString(names[1]);
    EXPECT_EQ(box.lineEdit()->text(), shown);
    ASSERT_EQ(completer->completionCount(), names[1] == "Zelda" ? 2 : 1) << names[1];
    EXPECT_FALSE(completer->popup()->isVisible());
  }
  completer->setCompletionPrefix(QStringLiteral("met"));
  ASSERT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Metroid"));
}

}  // namespace
}  // namespace vantor
