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

  // Refills the two lists of registered SNES emulators.
  void Iniboxes();

  QTabWidget* SSTab1 = nullptr;
  // The tab captions as a list beside the pages, so that every tab is in
  // sight however small the window is.
  QListWidget* SSTabList = nullptr;

  // "SNES" tab: registered emulators.
  QComboBox* SnesBox = nullptr;
  QComboBox* SnesDefbox = nullptr;
  QLabel* EmnameLab = nullptr;
  QLineEdit* Snesnamebox = nullptr;
  QLineEdit* Snesfndat = nullptr;
  QComboBox* SnesFormBox = nullptr;
  QPushButton* AddEm = nullptr;
  QPushButton* emulatorOptionsButton_ = nullptr;  // no action
  // The shown record's argument template, and saving or removing it.
  QLineEdit* Snesargbox = nullptr;
  QPushButton* SaveEm = nullptr;
  QPushButton* RemoveEm = nullptr;

  // Emulator rows: path label, browse button, "Default" box.
  QLabel *zsfndat{}, *s9xfndat{}, *s9xwfndat{}, *Nestfndat{}, *Nest95fndat{}, *Ntenfndat{}, *Hlefndat{},
      *Cornfndat{}, *nemu64fndat{}, *Trwfndat{}, *Dboyfndat{}, *Gb98fndat{}, *Smyfndat{}, *Vboyfndat{},
      *Gensfndat{}, *Dgenfndat{}, *Genecfndat{}, *Kgenfndat{};
  QPushButton *zsnesBrowseButton_{}, *snes9xBrowseButton_{}, *snes9xWinBrowseButton_{}, *nesticleBrowseButton_{},
      *nesticle95BrowseButton_{}, *nestenBrowseButton_{}, *ultraHleBrowseButton_{}, *cornBrowseButton_{},
      *nemu64BrowseButton_{}, *trwinBrowseButton_{}, *dboyBrowseButton_{}, *gameboy98BrowseButton_{},
      *smygbBrowseButton_{}, *visualBoyBrowseButton_{}, *gensBrowseButton_{}, *dgenBrowseButton_{},
      *genecystBrowseButton_{}, *kgenBrowseButton_{};
  QCheckBox *zsCheck{}, *s9xCheck{}, *s9xwCheck{}, *Nestcheck{}, *Nest95check{}, *Ntencheck{}, *Hlecheck{},
      *Corncheck{}, *nemu64check{}, *Trwcheck{}, *Dboycheck{}, *Gb98check{}, *Smycheck{}, *Vboycheck{},
      *GensCheck{}, *DgenCheck{}, *GenecCheck{}, *KgenCheck{};

  // "Master System" tab: rows without a function.
  QCheckBox *mekaDefaultCheck_{}, *brsmsDefaultCheck_{}, *massageDefaultCheck_{};
  QPushButton *mekaBrowseButton_{}, *brsmsBrowseButton_{}, *massageBrowseButton_{};

  // "Scan" tab: the system buttons; only "Arcade" acts.
  QPushButton *snesSystemButton_{}, *arcadeSystemButton_{}, *nesSystemButton_{}, *gameboySystemButton_{},
      *masterSystemButton_{}, *megadriveSystemButton_{}, *amigaSystemButton_{}, *pcEngineSystemButton_{},
      *c64SystemButton_{}, *n64SystemButton_{}, *neoGeoPocketSystemButton_{};
  QPushButton *Mamefind{}, *Mame32Find{}, *Callusfind{}, *Callus95Find{}, *RaineFind{}, *Raine32find{},
      *Nebulafind{};
  QPushButton *ZsnesFind{}, *ZsnesWFind{}, *Snes9xFind{};
  // Hand-over to the scan window: executable, key and section.
  QLineEdit *Emfind{}, *Emtype{}, *Emcat{};

  QPushButton* Applybut = nullptr;
  QPushButton* Opbut = nullptr;
  QPushButton* applyButton_ = nullptr;   // "Apply", no action
  QPushButton* cancelButton_ = nullptr;  // "Cancel", no action

  // The open add-emulator dialog and scan window, if any.
  AddEmulatorDialog* addform() const;
  EmulatorScanWindow* findem() const;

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
  void rowArgumentsEdited(size_t row);
  void presetClicked(size_t preset, bool checked);
  void presetArgumentsEdited(size_t preset);
  void SaveEm_Click();
  void RemoveEm_Click();
  void showRecord(const std::string& name);
  void clearRecord();
  // Ticks or clears a box from this screen's own code: no handler runs.
  static void setBox(QCheckBox* box, bool checked);
  void SnesBox_Click(int index);
  void SnesDefbox_Click(int index);
  void toggleArcadeFinds();
  void findClicked(size_t arcade);
  void AddEm_Click();
  void Opbut_Click();
  void Applybut_Click();

  QWidget* rowsTab(const std::string& tab, QWidget* heading = nullptr);
  QWidget* snesTab();
  QWidget* masterSystemTab();
  QWidget* scanTab();
  QCheckBox* checkBoxNamed(const std::string& name) const;

  ScreenContext ctx_;
  emulators::setup::Finder finder_;
  CDS_CIni ini_;
  std::vector<std::string> paths_;  // one per emulator row
  std::vector<QLineEdit*> rowArguments_;
  std::vector<emulators::setup::PresetState> presets_;
  std::vector<QLabel*> presetPaths_;
  std::vector<QLineEdit*> presetArguments_;
  std::vector<QCheckBox*> presetChecks_;
  std::string listDefault_;
  std::string shownRecord_;  // the registered emulator shown on the "SNES" tab
  QPointer<AddEmulatorDialog> addform_;
  QPointer<EmulatorScanWindow> findem_;
  bool closed_ = false;
};

}  // namespace vantor
