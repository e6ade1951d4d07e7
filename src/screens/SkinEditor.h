#pragma once
// The skin editor ("Colour Selector"): every item a skin can change, a colour
// (or one of the desktop's colours) or a picture chosen for each, the result
// shown live in a small picture of the main window, and "Save" writing a
// skin file the main window and the Options dialog read back. Items never
// chosen are saved as "Empty" and leave the window as it is; a picture item
// left blank removes the picture and is saved blank.
//
// The editor is a window of its own: it stays open when the Options dialog
// that opened it closes, and closing it with unsaved changes asks first.
#include <QWidget>
#include <functional>

#include "shared/ScreenContext.h"
#include "presentation/Skin.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor {

class SkinPreview;

class SkinEditor : public QWidget {
  Q_OBJECT
 public:
  // `start` is the skin to begin from (nothing set for a new skin).
  SkinEditor(const ScreenContext& context, const skin::Skinrec& start, QWidget* parent = nullptr);

  // The open editor, if any.
  static SkinEditor* find();
  // Closes every open editor; false when one stays open because its user
  // kept unsaved changes.
  static bool closeAll();

  // The skin as edited so far.
  const skin::Skinrec& skinBeingMade() const { return rec_; }
  // True when something was changed since the editor opened or last saved.
  bool hasUnsavedChanges() const;

 signals:
  // The editor has closed (the Options dialog that opened it comes forward).
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void loadValues();
  void chooseColour();
  void choosePicture();
  void resetItem(QComboBox* box);
  void removePicture();
  void desktopColourChosen(int row);
  void saveClicked();
  void cancelClicked();
  void selectItem(skin::Target target);
  void refresh();
  std::string& valueOf(QComboBox* box);

  QComboBox* colourItemBox_ = nullptr;   // the colour items
  QComboBox* pictureItemBox_ = nullptr;  // the picture items
  QPushButton* changeColourButton_ = nullptr;  // choose the colour of the selected colour item
  QPushButton* resetColourButton_ = nullptr;   // leave the selected colour unchanged
  QComboBox* desktopColourBox_ = nullptr;      // give the selected colour item one of the desktop's colours
  QLabel* colourValueLabel_ = nullptr;
  QPushButton* changePictureButton_ = nullptr;  // choose the picture of the selected picture item
  QPushButton* resetPictureButton_ = nullptr;   // leave the selected picture unchanged
  QPushButton* noPictureButton_ = nullptr;      // remove the picture
  QLabel* pictureValueLabel_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
  QLineEdit* authorBox_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QLabel* hintLabel_ = nullptr;  // how the editor works
  QLabel* picturesHeading_ = nullptr;
  QLabel* coloursHeading_ = nullptr;
  SkinPreview* preview_ = nullptr;

  ScreenContext ctx_;
  skin::Skinrec rec_;
  skin::Skinrec saved_;  // as opened, or as last saved: with name and author
};

}  // namespace vantor
