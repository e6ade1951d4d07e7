#pragma once
// SortProgressWindow: the progress window of the sort ("Sort Results"), with its state
// label, the log of every game read and written, and the progress bar.
// sortWithWindow() is the main window's sort procedure around it.
#include <QPointer>
#include <QWidget>

#include "common/Error.h"

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;

namespace vantor {

class LogModel;
class MaintenanceHost;

class SortProgressWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SortProgressWindow(MaintenanceHost& host, QWidget* parent = nullptr);

  // Reads, orders and writes the database, logging as it goes, and leaves the
  // window in its finished state. Fails when the database could not be
  // replaced; it is then as it was. sortWithWindow() runs it.
  Status run();
  // Timer2 (enableSortOk()) enables OK on a window that may not have sorted yet.
  void enableOk();
  bool busy() const { return busy_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Refills the main window's game list, closes and shows the main window.
  void okClicked();

  MaintenanceHost& host_;
  bool busy_ = false;

  QLabel* stateLabel_ = nullptr;
  QListView* logView_ = nullptr;
  LogModel* log_ = nullptr;  // every game read and written
  QProgressBar* progressBar_ = nullptr;
  QPushButton* okButton_ = nullptr;
};

// The main window's sort: shows the progress window (created in `window`
// when there is none), sorts, refills the game list and shows game 1. The
// window closes at once, or stays with its log until its OK (a sort the user
// started from the "Sort" button).
enum class SortWindow { Close, KeepUntilOk };
void sortWithWindow(MaintenanceHost& host, QPointer<SortProgressWindow>& window, SortWindow after = SortWindow::Close);

// Timer2: enables the sort window's OK button, creating the window, hidden,
// when there is none.
void enableSortOk(MaintenanceHost& host, QPointer<SortProgressWindow>& window);

}  // namespace vantor
