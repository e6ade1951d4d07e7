#pragma once
// The emulator set-up screen: where each emulator program lives and which
// one is its system's default. Every change is written to "vantor.ini" at
// the click; opening writes nothing. The rules live in core
// (emulators/Setup.h, emulators/Registration.h); this class reads its
// widgets and shows the results.
//
// It opens the add-emulator dialog (AddEmulatorDialog) and the disk scan
// (EmulatorScanWindow) as windows of its own, and reports to its opener with
// signals: optionsRequested() for "Options", closed() when it closes.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "shared/ScreenContext.h"
#include "emulators/Setup.h"
#include "ini/CDS_CIni.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vantor {

class AddEmulatorDialog;
class EmulatorScanWindow;

class EmulatorSetupWindow : public QWidget {
  Q_OBJECT
 public:
  // `finder`: where the ready rows look for programs and libretro cores;
  // empty members look on this machine.
  explicit EmulatorSetupWindow(const ScreenContext& context, emulators::setup::Finder finder = {},
                               QWidget* parent = nullptr);
  ~EmulatorSetupWindow() override;

  // Refills the two lists of registered SNES emulators. The add-emulator
  // dialog calls it after it has registered one.
  void refreshRegisteredLists();

  // What the scan window looks for and where it stores the path it finds,
  // as the last arcade find button handed it over. EmulatorScanWindow reads
  // it when it opens and again at each search.
  struct ScanRequest {
    std::string program;  // the executable's file name
    std::string section;  // where the path goes in "vantor.ini"
    std::string key;
  };
  ScanRequest scanRequest() const;

  // The open add-emulator dialog and scan window, if any.
  AddEmulatorDialog* addEmulatorDialog() const;
  EmulatorScanWindow* scanWindow() const;

 signals:
  // "Options": the opener shows the Options dialog over this screen.
  void optionsRequested();
  // OK or the window's close box.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets();
  void connectWidgets();
  void loadValues();

  void browseClicked(size_t row);
  void checkClicked(size_t row);
  // An argument template's box, with the note shown under it while it
  // holds a refused template, and the template launching uses meanwhile.
  struct ArgumentsField {
    QLineEdit* box = nullptr;
    QLabel* note = nullptr;
    std::string inForce;
    QString refusalShown;  // the refused text already told
  };
  // Stores the box's text when it differs from what is in force; a refusal
  // is told and noted under the box. False while a refused text is there.
  bool commitArguments(ArgumentsField& field, const std::function<Status(const std::string&)>& store);
  // Stores every box's typed template; false when one was refused.
  bool commitTyped();
  void applyClicked();
  void cancelClicked();
  void rowArgumentsEdited(size_t row);
  void presetClicked(size_t preset, bool checked);
  void presetArgumentsEdited(size_t preset);
  void saveRecord();
  void removeRecord();
  void showRecord(const std::string& name);
  void clearRecord();
  // Ticks or clears a box from this screen's own code: no handler runs.
  static void setBox(QCheckBox* box, bool checked);
  void registeredEmulatorChosen(int index);
  void defaultEmulatorChosen(int index);
  void toggleArcadeFinds();
  void findClicked(size_t arcade);
  void openAddDialog();
  // Shows the add-emulator dialog or the scan window over this screen.
  void bringUp(QWidget* window);
  void okClicked();

  QWidget* rowsTab(const std::string& tab, QWidget* heading = nullptr);
  // Adds the emulator rows and ready rows of `tab` from `line` on; returns
  // the line after them.
  int addRows(QGridLayout* grid, int line, const std::string& tab);
  QWidget* snesTab();
  QWidget* masterSystemTab();
  QWidget* scanTab();
  QCheckBox* checkBoxNamed(const std::string& name) const;

  QTabWidget* tabs_ = nullptr;
  // The tab captions as a list beside the pages, so that every tab is in
  // sight however small the window is.
  QListWidget* tabList_ = nullptr;

  // "SNES" tab: the registered emulators and the record of the one shown.
  QComboBox* registeredBox_ = nullptr;  // "View Emulator"
  QComboBox* defaultBox_ = nullptr;     // "Default Emulator"
  QLabel* recordNameLabel_ = nullptr;
  QLineEdit* recordNameBox_ = nullptr;
  QLineEdit* recordProgramBox_ = nullptr;
  QComboBox* recordFormatBox_ = nullptr;
  QLineEdit* recordArgumentsBox_ = nullptr;  // the record's argument template
  QPushButton* addEmulatorButton_ = nullptr;
  QPushButton* saveRecordButton_ = nullptr;
  QPushButton* removeRecordButton_ = nullptr;
  QPushButton* emulatorOptionsButton_ = nullptr;  // no action

  // The emulator rows of the catalogue (emulators::setupRows()), one entry
  // per row: path label, browse button, "Default" box, arguments.
  std::vector<QLabel*> rowPaths_;
  std::vector<QPushButton*> rowBrowseButtons_;
  std::vector<QCheckBox*> rowChecks_;
  std::vector<ArgumentsField> rowArguments_;
  // The ready rows of the catalogue's presets (emulators::presets()).
  std::vector<QLabel*> presetPaths_;
  std::vector<ArgumentsField> presetArguments_;
  std::vector<QCheckBox*> presetChecks_;

  // "Master System" tab: rows without a function.
  QCheckBox *mekaDefaultCheck_{}, *brsmsDefaultCheck_{}, *massageDefaultCheck_{};
  QPushButton *mekaBrowseButton_{}, *brsmsBrowseButton_{}, *massageBrowseButton_{};

  // "Scan" tab: the system buttons; only "Arcade" acts.
  QPushButton *snesSystemButton_{}, *arcadeSystemButton_{}, *nesSystemButton_{}, *gameboySystemButton_{},
      *masterSystemButton_{}, *megadriveSystemButton_{}, *amigaSystemButton_{}, *pcEngineSystemButton_{},
      *c64SystemButton_{}, *n64SystemButton_{}, *neoGeoPocketSystemButton_{};
  // The arcade find buttons, in the catalogue's order (emulators::arcadeEmulators()).
  std::vector<QPushButton*> arcadeFindButtons_;
  // SNES find buttons: no action yet.
  QPushButton *zsnesFindButton_{}, *zsnesWinFindButton_{}, *snes9xFindButton_{};
  // Hidden: the hand-over to the scan window (scanRequest()).
  QLineEdit *scanProgramBox_{}, *scanKeyBox_{}, *scanSectionBox_{};

  QPushButton* okButton_ = nullptr;
  QPushButton* optionsButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;   // "Apply": saves the typed templates
  QPushButton* cancelButton_ = nullptr;  // "Cancel": closes, dropping what is not saved

  ScreenContext ctx_;
  emulators::setup::Finder finder_;
  CDS_CIni ini_;
  std::vector<std::string> paths_;  // one per emulator row
  std::vector<emulators::setup::PresetState> presets_;
  std::string listDefault_;
  std::string shownRecord_;  // the registered emulator shown on the "SNES" tab
  QPointer<AddEmulatorDialog> addDialog_;
  QPointer<EmulatorScanWindow> scanWindow_;
  bool closed_ = false;
  bool leaving_ = false;  // Cancel or the close box: typed templates are dropped
};

}  // namespace vantor
