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

  QPushButton* addbut = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* sortButton_ = nullptr;
  QPushButton* doneButton_ = nullptr;  // "D o n e"
  QPushButton* Importbut = nullptr;   // "Import Folder"
  QLabel* Importlab = nullptr;
  QPushButton* Collectionbut = nullptr;  // "Import Collection"
  QLabel* Collectionlab = nullptr;
  QLabel* headingLabel_ = nullptr;
  // What each button does.
  QLabel* addLabel_ = nullptr;
  QLabel* deleteLabel_ = nullptr;
  QLabel* sortLabel_ = nullptr;

  void addbut_Click();
  void deleteClicked();
  void sortClicked();
  void doneClicked();
  void Importbut_Click();
  void Collectionbut_Click();

 private:
  void handOver(QWidget* screen);

  MaintenanceHost& host_;
};

}  // namespace vantor
