#pragma once
// DeleteGamesWindow ("Delete a game..."): lists the games, searches for the chosen one
// with a log and a progress bar, asks, and rewrites the database without it.
// Several games can be deleted in one opening; closing brings the game
// maintenance menu back.
#include <QWidget>
#include <string>

#include "maintenance/Delete.h"

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStringListModel;

namespace vantor {

class LogModel;
class MaintenanceHost;

class DeleteGamesWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DeleteGamesWindow(MaintenanceHost& host, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Fills the list with the games of the database.
  void loadGameList();
  // Chooses the entry at `row` (0-based) of the list.
  void selectGame(int row);
  void deleteClicked();
  void okClicked();
  // Looks for the chosen game, logging every game read, and asks before
  // deleting it.
  void searchChosenGame();
  // Writes the database again without the chosen game.
  void rewriteWithoutChosenGame();
  void refreshMainWindow(int64_t count);

  MaintenanceHost& host_;
  maintenance::DeleteSearch search_;
  std::string chosenName_;  // the game Delete looks for
  bool busy_ = false;

  QLabel* headingLabel_ = nullptr;
  QLabel* headingShadowLabel_ = nullptr;
  QLabel* instructionsLabel_ = nullptr;
  QLabel* warningLabel_ = nullptr;
  QListView* gameList_ = nullptr;
  QStringListModel* gameNames_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QListView* logView_ = nullptr;
  LogModel* log_ = nullptr;  // the search and the rewrite
  QProgressBar* progressBar_ = nullptr;
};

}  // namespace vantor
