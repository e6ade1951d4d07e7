#pragma once
// The emulator set-up screen: where each emulator program lives and which
// one is its system's default. Every change is written to "vantor.ini" at
// the click; opening writes nothing. The rules live in core
// (emulators/Setup.h, emulators/Registration.h); this class reads its
// widgets and shows the results.
//
// It opens the add-emulator dialog (Addform) and the disk scan (Findem) as
// windows of its own, and hands the Options dialog and the way back to the
// main window to its opener through Hooks.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/ScreenContext.h"
#include "ini/CDS_CIni.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vantor {

class Addform;
class Findem;

class Setemfrm : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    // The screen has closed (OK or the window's close button): the opener
    // shows itself and its buttons again.
    std::function<void()> backToMain;
    // "Options": show the Options dialog in the window state of the given
    // screen mode ([Options] Screen as this screen read it), telling it that
    // this screen opened it.
    std::function<void(const std::string& screenMode)> openOptions;
  };

  explicit Setemfrm(const ScreenContext& context, Hooks hooks, QWidget* parent = nullptr);
  ~Setemfrm() override;

  // Refills the two lists of registered SNES emulators.
  void Iniboxes();

  QTabWidget* SSTab1 = nullptr;

  // "SNES" tab: registered emulators.
  QComboBox* SnesBox = nullptr;
  QComboBox* SnesDefbox = nullptr;
  QLabel* EmnameLab = nullptr;
  QLineEdit* Snesnamebox = nullptr;
  QLineEdit* Snesfndat = nullptr;
  QComboBox* SnesFormBox = nullptr;
  QPushButton* AddEm = nullptr;
  QPushButton* SSCommand12 = nullptr;

  // Emulator rows: path label, browse button, "Default" box.
  QLabel *zsfndat{}, *s9xfndat{}, *s9xwfndat{}, *Nestfndat{}, *Nest95fndat{}, *Ntenfndat{}, *Hlefndat{},
      *Cornfndat{}, *nemu64fndat{}, *Trwfndat{}, *Dboyfndat{}, *Gb98fndat{}, *Smyfndat{}, *Vboyfndat{},
      *Gensfndat{}, *Dgenfndat{}, *Genecfndat{}, *Kgenfndat{};
  QPushButton *Command1{}, *Command3{}, *Command2{}, *Command8{}, *Command9{}, *Command10{}, *Command4{},
      *Command5{}, *Command6{}, *Command7{}, *Command11{}, *Command12{}, *Command13{}, *Command14{}, *Command18{},
      *Command19{}, *Command20{}, *Command21{};
  QCheckBox *zsCheck{}, *s9xCheck{}, *s9xwCheck{}, *Nestcheck{}, *Nest95check{}, *Ntencheck{}, *Hlecheck{},
      *Corncheck{}, *nemu64check{}, *Trwcheck{}, *Dboycheck{}, *Gb98check{}, *Smycheck{}, *Vboycheck{},
      *GensCheck{}, *DgenCheck{}, *GenecCheck{}, *KgenCheck{};

  // "Master System" tab: rows without a function.
  QCheckBox *Check1{}, *Check2{}, *Check3{};
  QPushButton *Command15{}, *Command16{}, *Command17{};

  // "Scan" tab.
  QPushButton *SSCommand1{}, *SSCommand2{}, *SSCommand3{}, *SSCommand4{}, *SSCommand5{}, *SSCommand6{},
      *SSCommand7{}, *SSCommand8{}, *SSCommand9{}, *SSCommand10{}, *SSCommand11{};
  QPushButton *Mamefind{}, *Mame32Find{}, *Callusfind{}, *Callus95Find{}, *RaineFind{}, *Raine32find{},
      *Nebulafind{};
  QPushButton *ZsnesFind{}, *ZsnesWFind{}, *Snes9xFind{};
  // Hand-over to the scan window: executable, key and section.
  QLineEdit *Emfind{}, *Emtype{}, *Emcat{};

  QPushButton* Applybut = nullptr;
  QPushButton* Opbut = nullptr;
  QPushButton* SSCommand13 = nullptr;
  QPushButton* SSCommand14 = nullptr;

  // The open add-emulator dialog and scan window, if any.
  Addform* addform() const;
  Findem* findem() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets();
  void connectWidgets();
  void loadValues();

  void browseClicked(size_t row);
  void checkClicked(size_t row);
  void SnesBox_Click(int index);
  void SnesDefbox_Click(int index);
  void SSCommand2_Click();
  void findClicked(size_t arcade);
  void AddEm_Click();
  void Opbut_Click();
  void Applybut_Click();

  QWidget* rowsTab(const char* tab);
  QCheckBox* checkBoxNamed(const std::string& name) const;

  ScreenContext ctx_;
  Hooks hooks_;
  CDS_CIni ini_;
  std::string screenMode_;
  std::vector<std::string> paths_;  // one per emulator row
  std::string listDefault_;
  QPointer<Addform> addform_;
  QPointer<Findem> findem_;
  bool closed_ = false;
};

}  // namespace vantor
