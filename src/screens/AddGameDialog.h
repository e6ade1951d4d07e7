#pragma once
// AddGameDialog ("Add A Game. . ."): takes the data of one new game, checks it,
// appends it to the database, sorts, and hands back to the main window with
// the first game shown. Cancel and the window frame return without writing.
#include <QWidget>
#include <array>
#include <string>

#include "maintenance/AddGame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantor {

class MaintenanceHost;

class AddGameDialog : public QWidget {
  Q_OBJECT
 public:
  explicit AddGameDialog(MaintenanceHost& host, QWidget* parent = nullptr);

  // The name box carries the objectName "gameprompt" (a member cannot share
  // its class's name).
  QLineEdit* gamepromptBox = nullptr;
  QComboBox* formatbox = nullptr;
  QComboBox* Arcadebox = nullptr;
  QLineEdit* Pathbox = nullptr;
  QPushButton* Pathbut = nullptr;
  QLineEdit* titlebox = nullptr;
  QPushButton* titlebut = nullptr;
  QLineEdit* ingamebox = nullptr;
  QPushButton* ingamebut = nullptr;
  QLineEdit* musicbox = nullptr;
  QPushButton* musicbut = nullptr;
  QPlainTextEdit* descbox = nullptr;
  QLineEdit* Walk = nullptr;
  QPushButton* walkthroughButton_ = nullptr;  // "..." beside the walkthrough
  QLineEdit* Mapbox = nullptr;
  QPushButton* mapButton_ = nullptr;  // "..." beside the map
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* headingLabel_ = nullptr;
  std::array<QLabel*, 9> lblLabels{};

  void formatbox_Click();
  void Pathbut_Click();
  void titlebut_Click();
  void ingamebut_Click();
  void musicbut_Click();
  void walkthroughClicked();
  void mapClicked();
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowButtons();
  void pick(maintenance::AddPicker which, QLineEdit* box);
  maintenance::NewGame collect() const;

  MaintenanceHost& host_;
  bool done_ = false;
};

}  // namespace vantor
