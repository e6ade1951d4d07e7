#pragma once
// The Options dialog: the default folders, the full-screen flag and the skin
// of [Options] in "vantor.ini", each written the moment it is changed; OK
// applies a chosen skin to the main window, Cancel only closes. It also opens
// the skin editor and restores the games database from the sort's copy.
//
// The dialog does not know the windows around it: the opener hands it the
// windows to show again and the main window's Skinapply and game reload.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/ScreenContext.h"
#include "ini/CDS_CIni.h"
#include "presentation/Skin.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor {

class SkinEditor;
class SkinPreview;

class OptionsDialog : public QWidget {
  Q_OBJECT
 public:
  struct Links {
    QPointer<QWidget> mainWindow;   // shown by Cancel, and by OK when the tag is "0"
    QPointer<QWidget> setupScreen;  // shown by OK when the tag is "1"
    std::function<std::optional<skin::SkinError>(const skin::Skinrec&)> skinapply;  // on the main window
    std::function<void()> reloadGames;  // the main window's Gameload and Gameboxload
  };

  OptionsDialog(const ScreenContext& context, Links links, QWidget* parent = nullptr);

  // "0" when the main window opened the dialog, "1" for the emulator set-up screen.
  QString Tag;

  // Controls.
  QLabel* skinname;
  QLabel* Skinauthor;
  QLabel* Skindate;
  QLineEdit* skinfndat;
  QPushButton* SSCommand1;  // choose a skin file
  QPushButton* SSCommand5;  // Edit Skin
  QLineEdit* startupfndat;
  QPushButton* SSCommand2;  // beside the start-up sound; no action
  QCheckBox* FScheck;
  QLineEdit* RomDirfndat;
  QPushButton* Command1;
  QLineEdit* Picdirfndat;
  QPushButton* Command2;
  QLineEdit* MusDirfndat;
  QPushButton* Command3;
  QLineEdit* EmdirfnDat;
  QPushButton* Command4;
  QPushButton* SSCommand6;  // Backup
  QPushButton* SSCommand3;  // OK
  QPushButton* SSCommand4;  // Cancel
  SkinPreview* Picture1;    // preview of the chosen skin

  // State of one opening.
  std::string Skincheck;
  std::string Newskinfile;
  std::string Opwindir;
  skin::Skinrec Skinrec;

  // The skin editor while it is open (it may outlive this dialog).
  SkinEditor* editor() const;

  void Showskininfo();
  void Applychosenskin();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void SSCommand1_Click();
  void SSCommand3_Click();
  void SSCommand4_Click();
  void SSCommand5_Click();
  void SSCommand6_Click();
  void FScheck_Click(bool ticked);
  void folderButton(QLineEdit* box, const char* key, const char* title);
  void showSkinDetails();  // the name, author and date labels
  void showPreview();
  skin::Skinrec chosenSkin() const;
  void closeShowing(QWidget* next);

  ScreenContext ctx_;
  Links links_;
  CDS_CIni mainini_;
  CDS_CIni skinini_;
  QPointer<SkinEditor> editor_;
  bool closing_ = false;
};

}  // namespace vantor
