#pragma once
// "Import Collection": brings over the games another front-end describes
// (EmulationStation, Pegasus, RetroArch). The user picks a folder; its
// collection files are read on a worker thread, the systems no name maps are
// asked once each (as is the folder of a system whose games the list names
// from a folder that is not there), and a preview shows what will be added
// and what is skipped, and why. "Import" then adds the games in one sorted
// rewrite, again on a worker thread; Cancel at any point leaves the database
// as it was. After the import the window shows what was done, with Close.
#include <QWidget>
#include <vector>

#include "shared/BackgroundWork.h"
#include "importer/Collection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vantor {

class CollectionPreview;
class MaintenanceHost;

class ImportCollectionDialog : public QWidget {
  Q_OBJECT
 public:
  explicit ImportCollectionDialog(MaintenanceHost& host, QWidget* parent = nullptr);
  ~ImportCollectionDialog() override;

  bool running() const { return work_.running(); }

 signals:
  // The games are in the database; the window shows the summary.
  void finished();
  // A reading is over: the preview shows its games, or it was cancelled.
  void previewed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // "..." picks the folder and reads it at once; "Read" (or Enter in the
  // folder box) reads the folder typed.
  void chooseFolder();
  void startReading();
  void startImport();
  void cancelClicked();

  struct Reading;  // what the worker read
  void setBusy(bool busy);
  void progressed(qint64 done, qint64 total, const QString& text);
  void readDone(Reading& read);
  void askForFolders();
  void askForSystems();
  void showPlan();
  void importDone(const Expected<importer::Added>& outcome);

  MaintenanceHost& host_;
  QLineEdit* folderBox_ = nullptr;
  QPushButton* folderButton_ = nullptr;  // "..."
  QPushButton* readButton_ = nullptr;
  QTableView* previewTable_ = nullptr;
  QListWidget* problemsList_ = nullptr;  // the files that could not be read
  QLabel* arcadeEmulatorLabel_ = nullptr;
  QComboBox* arcadeEmulatorBox_ = nullptr;  // shown when arcade games will be added
  QProgressBar* progressBar_ = nullptr;
  QLabel* stateLabel_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  CollectionPreview* preview_ = nullptr;

  BackgroundWork work_;  // the reading or the import; stopped and waited for when the window goes
  bool closeRequested_ = false;  // closed while working: close once the worker stops

  // What the last reading found, taken over once the worker is done.
  std::vector<collection::ForeignGame> games_;
  std::vector<collection::FileProblem> problems_;
  std::vector<collection::OwnedGame> owned_;
  bool imported_ = false;  // the games are in: Cancel has become Close
  int64_t filesFound_ = 0;
  collection::SystemAnswers answers_;
  collection::Plan plan_;
};

}  // namespace vantor
