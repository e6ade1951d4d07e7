#pragma once
// The Options dialog: the default folders, the full-screen flag and the skin
// of [Options] in "vantor.ini", each written the moment it is changed; OK
// applies a chosen skin to the main window, Cancel only closes. It also opens
// the skin editor and restores the games database from the sort's copy.
//
// The dialog does not know the windows around it: it reports with signals
// (skinChosen, gamesRestored, closed), and the hand-over brings back the
// window that hid for it.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "shared/ScreenContext.h"
#include "ini/CDS_CIni.h"
#include "presentation/Skin.h"
#include "store/Settings.h"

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
  explicit OptionsDialog(const ScreenContext& context, QWidget* parent = nullptr);

  // Controls.
  QLabel* skinname;
  QLabel* Skinauthor;
  QLabel* Skindate;
  QLineEdit* skinfndat;
  QPushButton* skinBrowseButton_;  // choose a skin file
  QPushButton* editSkinButton_;    // "Edit Skin"
  QLineEdit* startupfndat;
  QPushButton* startupSoundBrowseButton_;  // no action
  QCheckBox* FScheck;
  QLineEdit* RomDirfndat;
  QPushButton* romFolderButton_;
  QLineEdit* Picdirfndat;
  QPushButton* pictureFolderButton_;
  QLineEdit* MusDirfndat;
  QPushButton* musicFolderButton_;
  QLineEdit* EmdirfnDat;
  QPushButton* emulatorFolderButton_;
  QPushButton* backupButton_;  // "Backup"
  QPushButton* okButton_;
  QPushButton* cancelButton_;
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

 signals:
  // OK with a skin to apply: the values read at opening overlaid with the
  // chosen file's. The main window applies them and reports a failing item.
  void skinChosen(const skin::Skinrec& skin);
  // Backup replaced the games database.
  void gamesRestored();
  // OK, Cancel or the window's close box.
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void chooseSkinFile();
  void okClicked();
  void cancelClicked();
  void editSkin();
  void restoreBackup();
  void FScheck_Click(bool ticked);
  void folderButton(QLineEdit* box, settings::Key key, const char* title);
  void showSkinDetails();  // the name, author and date labels
  void showPreview();
  skin::Skinrec chosenSkin() const;
  void bringForward();  // when the skin editor closes

  ScreenContext ctx_;
  CDS_CIni mainini_;
  CDS_CIni skinini_;
  QPointer<SkinEditor> editor_;
};

}  // namespace vantor
