#pragma once
// MaintenanceMenu ("Game Maintainence"): the menu that leads to adding, deleting and
// sorting games. It closes itself whenever it hands over (passing on the
// hidden main window to the next screen); "D o n e" and the window frame
// return to the main window.
#include <QWidget>
#include <string>

class QLabel;
class QPushButton;

namespace vantor {

class MaintenanceHost;

class MaintenanceMenu : public QWidget {
  Q_OBJECT
 public:
  explicit MaintenanceMenu(MaintenanceHost& host, QWidget* parent = nullptr);

 private:
  void addClicked();
  void deleteClicked();
  void sortClicked();
  void doneClicked();
  void importFolderClicked();
  void importCollectionClicked();
  void handOver(QWidget* screen);

  MaintenanceHost& host_;

  QLabel* headingLabel_ = nullptr;
  // A button per screen, each with a label that says what it does.
  QPushButton* addButton_ = nullptr;
  QLabel* addLabel_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QLabel* deleteLabel_ = nullptr;
  QPushButton* sortButton_ = nullptr;
  QLabel* sortLabel_ = nullptr;
  QPushButton* importFolderButton_ = nullptr;  // "Import Folder"
  QLabel* importFolderLabel_ = nullptr;
  QPushButton* importCollectionButton_ = nullptr;  // "Import Collection"
  QLabel* importCollectionLabel_ = nullptr;
  QPushButton* doneButton_ = nullptr;  // "D o n e"
};

}  // namespace vantor
