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

  QListView* Deletebox = nullptr;
  QStringListModel* Deleteboxitems = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* OKbut = nullptr;
  QListView* logView_ = nullptr;
  LogModel* log = nullptr;
  QProgressBar* Prog = nullptr;
  QLabel* headingLabel_ = nullptr;
  QLabel* instructionsLabel_ = nullptr;
  QLabel* warningLabel_ = nullptr;
  QLabel* headingShadowLabel_ = nullptr;

  std::string Delname;
  std::string Delfound;

  void Deleteboxload();
  void deleteClicked();
  void OKbut_Click();
  // Chooses the entry at `row` (0-based) of Deletebox.
  void selectGame(int row);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Deletesearch();
  void Deleterewrite();
  void refreshMainWindow(int64_t count);

  MaintenanceHost& host_;
  maintenance::DeleteSearch search_;
  bool busy_ = false;
};

}  // namespace vantor
