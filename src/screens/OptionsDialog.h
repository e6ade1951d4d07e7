#pragma once
// The Options dialog: the default folders, the full-screen flag and the skin
// of [Options] in "vantor.ini", each written the moment it is changed; OK
// applies a chosen skin to the main window, Cancel only closes. It also opens
// the skin editor and restores the games database from the sort's copy.
//
// The dialog does not know the windows around it: it reports with signals
// (skinChosen, designedLookChosen, gamesRestored, closed), and the hand-over brings back the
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

  // The skin editor while it is open (it may outlive this dialog).
  SkinEditor* editor() const;

 signals:
  // OK with a skin to apply: the values read at opening overlaid with the
  // chosen file's. The main window applies them and reports a failing item.
  void skinChosen(const skin::Skinrec& skin);
  // OK after choosing a skin named "Default": the main window takes its
  // designed look back, as the preview shows it.
  void designedLookChosen();
  // Backup replaced the games database.
  void gamesRestored();
  // OK, Cancel or the window's close box.
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void loadValues();
  void showSkinInfo();  // the configured skin: its file, details and preview
  void applyChosenSkin();
  void chooseSkinFile();
  void okClicked();
  void cancelClicked();
  void editSkin();
  void restoreBackup();
  void fullScreenClicked(bool ticked);
  void chooseFolder(QLineEdit* box, settings::Key key, const char* title);
  void showSkinDetails();  // the name, author and date labels
  void showPreview();
  skin::Skinrec chosenSkin() const;
  void bringForward();  // when the skin editor closes

  QLabel* skinNameLabel_ = nullptr;
  QLabel* skinAuthorLabel_ = nullptr;
  QLabel* skinDateLabel_ = nullptr;
  QLineEdit* skinFileBox_ = nullptr;
  QPushButton* skinBrowseButton_ = nullptr;  // choose a skin file
  QPushButton* editSkinButton_ = nullptr;    // "Edit Skin"
  QLineEdit* startupSoundBox_ = nullptr;
  QPushButton* startupSoundBrowseButton_ = nullptr;  // no action
  QCheckBox* fullScreenCheck_ = nullptr;
  QLineEdit* romFolderBox_ = nullptr;
  QPushButton* romFolderButton_ = nullptr;
  QLineEdit* pictureFolderBox_ = nullptr;
  QPushButton* pictureFolderButton_ = nullptr;
  QLineEdit* musicFolderBox_ = nullptr;
  QPushButton* musicFolderButton_ = nullptr;
  QLineEdit* emulatorFolderBox_ = nullptr;
  QPushButton* emulatorFolderButton_ = nullptr;
  QPushButton* backupButton_ = nullptr;  // "Backup"
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  SkinPreview* preview_ = nullptr;  // preview of the chosen skin

  // State of one opening.
  // The [Options] "Skin" setting as read, or after a choice the chosen
  // skin's name: whether a skin applies (skin::appliesAsSkin).
  std::string skinSetting_;
  std::string chosenSkinFile_;  // the file chosen with "...", if any
  skin::Skinrec skin_;          // the configured skin, or the chosen one's details

  ScreenContext ctx_;
  CDS_CIni mainini_;
  CDS_CIni skinini_;
  QPointer<SkinEditor> editor_;
};

}  // namespace vantor
