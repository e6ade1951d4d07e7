#pragma once
// "Import Collection": brings over the games another front-end describes
// (EmulationStation, Pegasus, RetroArch). The user picks a folder; its
// collection files are read on a worker thread, the systems no name maps are
// asked once each, and a preview shows what will be added and what is
// skipped. "Import" then adds the games in one sorted rewrite, again on a
// worker thread; Cancel at any point leaves the database as it was.
#include <QWidget>
#include <atomic>
#include <functional>
#include <vector>

#include "importer/Collection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

namespace vantor {

class CollectionPreview;
class MaintenanceHost;

class ImportCollectionDialog : public QWidget {
  Q_OBJECT
 public:
  explicit ImportCollectionDialog(MaintenanceHost& host, QWidget* parent = nullptr);
  ~ImportCollectionDialog() override;

  bool running() const { return worker_ != nullptr; }

 signals:
  // The games are in the database; the window closes.
  void finished();
  // A reading is over: the preview shows its games, or it was cancelled.
  void previewed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Folderbut_Click();
  void Readbut_Click();
  void Importbut_Click();
  void Cancelbut_Click();

  void runInBackground(std::function<void()> work);
  void finishWorker();
  void setBusy(bool busy);
  void progressed(const QString& text, qint64 done, qint64 total);
  void readDone(bool cancelled, const QString& error);
  void askForSystems();
  void showPlan();
  void importDone(bool ok, const importer::Added& outcome, const QString& error);

  MaintenanceHost& host_;
  QLineEdit* Folderbox = nullptr;
  QPushButton* Folderbut = nullptr;
  QPushButton* Readbut = nullptr;
  QTableView* Previewbox = nullptr;
  QListWidget* Problemsbox = nullptr;
  QLabel* Arcadelab = nullptr;
  QComboBox* Arcadebox = nullptr;
  QProgressBar* Prog = nullptr;
  QLabel* Statelab = nullptr;
  QPushButton* Importbut = nullptr;
  QPushButton* Cancelbut = nullptr;
  CollectionPreview* preview_ = nullptr;

  QThread* worker_ = nullptr;
  std::atomic<bool> cancel_{false};
  bool closeRequested_ = false;  // closed while working: close once the worker stops
  bool handedBack_ = false;

  // What the last reading found; the worker fills them, the window reads
  // them only once the worker is done.
  std::vector<collection::ForeignGame> games_;
  std::vector<collection::FileProblem> problems_;
  std::vector<std::string> databaseNames_;
  int64_t filesFound_ = 0;
  collection::SystemAnswers answers_;
  collection::Plan plan_;
};

}  // namespace vantor
