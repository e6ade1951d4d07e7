#pragma once
// The add-emulator dialog: registers one more emulator (name, program,
// system) in "vantor.ini", then refreshes the set-up screen's lists and
// brings that screen forward. The checks and the writing live in
// emulators/Registration.h.
#include <QPointer>
#include <QWidget>

#include "shared/ScreenContext.h"
#include "ini/CDS_CIni.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantor {

class EmulatorSetupWindow;

class AddEmulatorDialog : public QWidget {
  Q_OBJECT
 public:
  AddEmulatorDialog(const ScreenContext& context, EmulatorSetupWindow* setup, QWidget* parent = nullptr);

 private:
  void createWidgets();
  void connectWidgets();
  void loadValues();

  void browseClicked();
  void okClicked();

  QLineEdit* nameBox_ = nullptr;
  QLineEdit* programBox_ = nullptr;    // "Emulator Location"
  QComboBox* formatBox_ = nullptr;     // the system its games are of
  QLineEdit* argumentsBox_ = nullptr;  // argument template; empty: the game's path alone
  QPushButton* browseButton_ = nullptr;  // "Browse"
  QPushButton* okButton_ = nullptr;      // "OK"
  QPushButton* cancelButton_ = nullptr;  // "Cancel"

  ScreenContext ctx_;
  QPointer<EmulatorSetupWindow> setup_;
  CDS_CIni ini_;
  std::string startFolder_;
};

}  // namespace vantor
