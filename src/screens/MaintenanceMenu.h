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
  QPushButton* SSCommand1 = nullptr;  // "Delete"
  QPushButton* SSCommand2 = nullptr;  // "Sort"
  QPushButton* SSCommand3 = nullptr;  // "D o n e"
  QPushButton* Importbut = nullptr;   // "Import Folder"
  QLabel* Importlab = nullptr;
  QPushButton* Collectionbut = nullptr;  // "Import Collection"
  QLabel* Collectionlab = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;

  void addbut_Click();
  void SSCommand1_Click();
  void SSCommand2_Click();
  void SSCommand3_Click();
  void Importbut_Click();
  void Collectionbut_Click();

 private:
  void handOver(QWidget* screen);

  MaintenanceHost& host_;
};

}  // namespace vantor
