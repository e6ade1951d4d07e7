#pragma once
// "Import Folder": adds every game file of a folder at once. The user picks
// the folder (starting in "ROMS Dir"), the system and, for arcade games, the
// emulator once for all; the import runs on a worker thread with a progress
// bar and Cancel, and ends with a summary. Nothing is written until the
// whole import is ready, so Cancel adds nothing.
#include <QWidget>

#include "shared/BackgroundWork.h"
#include "importer/Import.h"
#include "store/Settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantor {

class MaintenanceHost;

class ImportFolderDialog : public QWidget {
  Q_OBJECT
 public:
  explicit ImportFolderDialog(MaintenanceHost& host, QWidget* parent = nullptr);
  ~ImportFolderDialog() override;

  // Whether the import is at work (tests wait on it).
  bool running() const { return work_.running(); }

 signals:
  void finished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void chooseFolder();
  void startImport();
  void cancelClicked();
  void formatChanged();
  void progressed(qint64 done, qint64 total, const QString& name);
  void done(const Expected<importer::Summary>& result);
  std::string setting(settings::Key key) const;

  MaintenanceHost& host_;
  BackgroundWork work_;  // the import; stopped and waited for when the window goes

  QLineEdit* folderBox_ = nullptr;
  QPushButton* folderButton_ = nullptr;  // "..."
  QComboBox* formatBox_ = nullptr;
  QComboBox* arcadeEmulatorBox_ = nullptr;  // shown for "Arcade" only
  QPushButton* importButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* stateLabel_ = nullptr;
};

}  // namespace vantor
