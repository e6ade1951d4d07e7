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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void loadValues();
  // The format list: a chosen "Arcade" asks for the arcade emulator too.
  void formatChosen();
  // The "..." buttons: a file dialog fills the box beside the button.
  void gameFileClicked();
  void titlePictureClicked();
  void inGamePictureClicked();
  void musicClicked();
  void walkthroughClicked();
  void mapClicked();
  void okClicked();
  void cancelClicked();
  void showMainButtons();
  void pick(maintenance::AddPicker which, QLineEdit* box);
  maintenance::NewGame collect() const;

  MaintenanceHost& host_;
  bool done_ = false;

  QLabel* headingLabel_ = nullptr;
  std::array<QLabel*, 9> captionLabels_{};  // the caption of each box, "Game Name:" to "Map File"
  // The name box carries the objectName "gameprompt", as the dialog does.
  QLineEdit* nameBox_ = nullptr;
  QComboBox* formatBox_ = nullptr;
  QComboBox* arcadeEmulatorBox_ = nullptr;  // shown for "Arcade" only
  QLineEdit* gameFileBox_ = nullptr;
  QPushButton* gameFileButton_ = nullptr;  // "..." beside each box that takes a file
  QLineEdit* titlePictureBox_ = nullptr;
  QPushButton* titlePictureButton_ = nullptr;
  QLineEdit* inGamePictureBox_ = nullptr;
  QPushButton* inGamePictureButton_ = nullptr;
  QLineEdit* musicBox_ = nullptr;
  QPushButton* musicButton_ = nullptr;
  QPlainTextEdit* descriptionBox_ = nullptr;
  QLineEdit* walkthroughBox_ = nullptr;
  QPushButton* walkthroughButton_ = nullptr;
  QLineEdit* mapBox_ = nullptr;
  QPushButton* mapButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace vantor
