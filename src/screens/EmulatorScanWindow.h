#pragma once
// The scan window: looks for an emulator's executable under the emulator
// folder (or "/") and stores the path it finds under the key the set-up
// screen handed over. The walk (emulators/Scan.h) runs on a worker thread
// (shared/BackgroundWork.h) so the window stays alive; it shows its progress
// and stops when the window is cancelled.
#include <QPointer>
#include <QWidget>

#include "shared/BackgroundWork.h"
#include "shared/ScreenContext.h"
#include "emulators/Scan.h"
#include "ini/CDS_CIni.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantor {

class EmulatorSetupWindow;

class EmulatorScanWindow : public QWidget {
  Q_OBJECT
 public:
  // `setup` hands over what to look for and where to store it
  // (EmulatorSetupWindow::scanRequest()).
  EmulatorScanWindow(const ScreenContext& context, EmulatorSetupWindow* setup, QWidget* parent = nullptr);
  ~EmulatorScanWindow() override;

  bool searching() const { return work_.running(); }

 signals:
  // A search has ended and its results are shown.
  void searchFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets();
  void connectWidgets();
  void loadValues();

  void startSearch();
  void saveClicked();
  void showProgress(const QString& label);
  void scanDone(const emulators::scan::Result& result);
  bool store(const std::string& candidate);
  void stopSearch();

  QLineEdit* statusBox_ = nullptr;     // what the window is doing, or what it found
  QPushButton* findButton_ = nullptr;  // "Find Emulator"
  QListWidget* matchList_ = nullptr;   // the programs found, to choose from
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;  // "Cancel": also stops a running search
  // Hidden: the number of files and folders searched, and their size.
  QLineEdit* fileCountBox_ = nullptr;
  QLineEdit* folderSizeBox_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* progressLabel_ = nullptr;

  ScreenContext ctx_;
  QPointer<EmulatorSetupWindow> setup_;
  CDS_CIni ini_;
  std::string startFolder_;
  std::string searchName_;
  std::string resultSection_;
  std::string resultKey_;
  uint64_t fileCount_ = 0;
  bool searched_ = false;  // a search has finished since the window opened
  std::string candidate_;

  BackgroundWork work_;
};

}  // namespace vantor
