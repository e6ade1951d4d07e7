#include "SkinEditor.h"

#include "shared/ControlNames.h"
#include "shared/PictureFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "SkinPreview.h"
#include "shared/SkinColour.h"
#include "ini/DataDirectory.h"
#include "presentation/SkinFile.h"

namespace vantor {

namespace ui = controls::skinEditor;

using skin::Target;

namespace {

Target targetOf(const QComboBox* box) { return static_cast<Target>(box->currentData().toInt()); }

void fill(QComboBox* box, const auto& targets) {
  for (Target t : targets) box->addItem(QLatin1String(skin::item(t).editorName), static_cast<int>(t));
}

}  // namespace

SkinEditor::SkinEditor(const ScreenContext& context, const skin::Skinrec& start, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context), rec_(start) {
  setObjectName(ui::window);
  setWindowTitle(QLatin1String(skin::kEditorCaption));
  setAttribute(Qt::WA_DeleteOnClose);

  // Controls.
  colourItemBox_ = named(new QComboBox, ui::Colourbox);
  pictureItemBox_ = named(new QComboBox, ui::Picbox);
  changeColourButton_ = named(new QPushButton(QStringLiteral("Change")), ui::Colorchange);
  resetColourButton_ = named(new QPushButton(QStringLiteral("Leave Unchanged")), ui::Colourreset);
  desktopColourBox_ = named(new QComboBox, ui::Desktopbox);
  colourValueLabel_ = named(new QLabel, ui::Colourval);
  changePictureButton_ = named(new QPushButton(QStringLiteral("Change")), ui::Picchange);
  resetPictureButton_ = named(new QPushButton(QStringLiteral("Leave Unchanged")), ui::Picreset);
  noPictureButton_ = named(new QPushButton(QStringLiteral("No Picture")), ui::Picnone);
  pictureValueLabel_ = named(new QLabel, ui::Picval);
  nameBox_ = named(new QLineEdit(qs(rec_.SkinName)), ui::Namedat);
  authorBox_ = named(new QLineEdit(qs(rec_.Author)), ui::Authordat);
  saveButton_ = named(new QPushButton(QStringLiteral("Save")), ui::saveButton);
  cancelButton_ = named(new QPushButton(QStringLiteral("Cancel")), ui::cancelButton);
  hintLabel_ = named(new QLabel(QLatin1String(skin::kEditorHint)), ui::hintLabel);
  picturesHeading_ = named(new QLabel(QLatin1String(skin::kPicturesHeading)), ui::picturesHeading);
  coloursHeading_ = named(new QLabel(QLatin1String(skin::kColoursHeading)), ui::coloursHeading);
  preview_ = named(new SkinPreview(ctx_.resourceDir), ui::Preview);
  hintLabel_->setWordWrap(true);
  colourValueLabel_->setMinimumWidth(220);
  pictureValueLabel_->setMinimumWidth(220);
  pictureValueLabel_->setWordWrap(true);
  preview_->setMinimumSize(400, 300);

  auto* side = new QGridLayout;
  int r = 0;
  side->addWidget(new QLabel(QStringLiteral("Skin Name")), r, 0);
  side->addWidget(nameBox_, r++, 1, 1, 2);
  side->addWidget(new QLabel(QStringLiteral("Author")), r, 0);
  side->addWidget(authorBox_, r++, 1, 1, 2);
  side->addWidget(coloursHeading_, r++, 0, 1, 3);
  side->addWidget(colourItemBox_, r++, 0, 1, 3);
  side->addWidget(colourValueLabel_, r, 0);
  side->addWidget(changeColourButton_, r, 1);
  side->addWidget(resetColourButton_, r++, 2);
  side->addWidget(desktopColourBox_, r++, 1, 1, 2);
  side->addWidget(picturesHeading_, r++, 0, 1, 3);
  side->addWidget(pictureItemBox_, r++, 0, 1, 3);
  side->addWidget(pictureValueLabel_, r, 0);
  side->addWidget(changePictureButton_, r, 1);
  side->addWidget(resetPictureButton_, r++, 2);
  side->addWidget(noPictureButton_, r++, 1, 1, 2);
  side->addWidget(hintLabel_, r++, 0, 1, 3);
  side->setRowStretch(r++, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(saveButton_);
  buttons->addWidget(cancelButton_);
  side->addLayout(buttons, r, 0, 1, 3);

  auto* outer = new QHBoxLayout(this);
  outer->addWidget(preview_, 3);
  outer->addLayout(side, 2);
  resize(980, 460);

  // Connections.
  connect(changeColourButton_, &QPushButton::clicked, this, &SkinEditor::chooseColour);
  connect(changePictureButton_, &QPushButton::clicked, this, &SkinEditor::choosePicture);
  connect(resetColourButton_, &QPushButton::clicked, this, [this] { resetItem(colourItemBox_); });
  connect(resetPictureButton_, &QPushButton::clicked, this, [this] { resetItem(pictureItemBox_); });
  connect(noPictureButton_, &QPushButton::clicked, this, &SkinEditor::removePicture);
  connect(desktopColourBox_, &QComboBox::currentIndexChanged, this, &SkinEditor::desktopColourChosen);
  connect(saveButton_, &QPushButton::clicked, this, &SkinEditor::saveClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &SkinEditor::cancelClicked);
  connect(colourItemBox_, &QComboBox::currentIndexChanged, this, &SkinEditor::refresh);
  connect(pictureItemBox_, &QComboBox::currentIndexChanged, this, &SkinEditor::refresh);
  connect(preview_, &SkinPreview::itemClicked, this, &SkinEditor::selectItem);

  // Values.
  loadValues();
}

void SkinEditor::loadValues() {
  fill(colourItemBox_, skin::kColourList);
  fill(pictureItemBox_, skin::kPictureList);
  desktopColourBox_->addItem(QLatin1String(skin::kDesktopColourPrompt), -1);
  for (const skin::SystemColour& c : skin::systemColours()) {
    QPixmap swatch(16, 16);
    swatch.fill(desktopColour(c));
    desktopColourBox_->addItem(QIcon(swatch), QLatin1String(c.name), c.index);
  }
  rec_ = skin::editorStart(rec_);
  saved_ = rec_;
  saved_.SkinName = ss(nameBox_->text());
  saved_.Author = ss(authorBox_->text());
  refresh();
  ctx_.prompter->message(this, qs(datadir::get()));
}

SkinEditor* SkinEditor::find() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* editor = qobject_cast<SkinEditor*>(w); editor && editor->isVisible()) return editor;
  return nullptr;
}

bool SkinEditor::closeAll() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* editor = qobject_cast<SkinEditor*>(w); editor && editor->isVisible() && !editor->close()) return false;
  return true;
}

bool SkinEditor::hasUnsavedChanges() const {
  skin::Skinrec edited = rec_;
  edited.SkinName = ss(nameBox_->text());
  edited.Author = ss(authorBox_->text());
  return !(edited == saved_);
}

std::string& SkinEditor::valueOf(QComboBox* box) { return rec_.*(skin::item(targetOf(box)).field); }

void SkinEditor::refresh() {
  const std::string& colour = valueOf(colourItemBox_);
  if (auto read = skin::readColour(colour); read && colour != skin::kEmpty) {
    const QString swatch = QStringLiteral("<span style=\"background:%1\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> ")
                               .arg(toQColor(*read).name());
    const QString name = read->system ? QLatin1String(skin::kDesktopColour) + QLatin1String(read->system->name)
                                      : toQColor(*read).name();
    colourValueLabel_->setText(swatch + name);
  } else {
    colourValueLabel_->setText(colour == skin::kEmpty ? QLatin1String(skin::kUnchanged) : qs(colour));
  }
  const std::string& picture = valueOf(pictureItemBox_);
  if (picture == skin::kEmpty) pictureValueLabel_->setText(QLatin1String(skin::kUnchanged));
  else if (picture.empty()) pictureValueLabel_->setText(QLatin1String(skin::kNoPicture));
  else pictureValueLabel_->setText(qs(picture));
  preview_->showSkin(rec_);
}

void SkinEditor::selectItem(Target target) {
  QComboBox* box = skin::item(target).kind == skin::Kind::Colour ? colourItemBox_ : pictureItemBox_;
  box->setCurrentIndex(box->findData(static_cast<int>(target)));
  box->setFocus();
}

void SkinEditor::chooseColour() {
  const Target t = targetOf(colourItemBox_);
  auto current = skin::readColour(valueOf(colourItemBox_));
  const QColor initial = current ? toQColor(*current) : designedColour(t);
  auto chosen = ctx_.prompter->colour(this, initial, colourItemBox_->currentText());
  if (!chosen) return;
  valueOf(colourItemBox_) = skin::colourValue(
      {static_cast<uint8_t>(chosen->red()), static_cast<uint8_t>(chosen->green()), static_cast<uint8_t>(chosen->blue())});
  refresh();
}

void SkinEditor::choosePicture() {
  const QString chosen = ctx_.prompter->openFile(this, QLatin1String(skin::kPictureTitle),
                                                 ctx_.resourcePath(QStringLiteral("skins")),
                                                 qtFilter(QLatin1String(skin::kPictureFilter)));
  if (chosen.isEmpty()) return;
  const QFileInfo info(chosen);
  if (!checkPictureFile(info.absoluteFilePath())) {  // its first bytes: the preview decodes it
    ctx_.prompter->message(this, QLatin1String(skin::kNotAPicture) + chosen);
    return;
  }
  // Pictures among the program's own files are kept relative, so the skin
  // moves with the program.
  QString path = info.absoluteFilePath();
  const QString own = QDir(ctx_.resourceDir).relativeFilePath(path);
  if (!own.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(own)) path = own;
  valueOf(pictureItemBox_) = ss(path);
  refresh();
}

void SkinEditor::resetItem(QComboBox* box) {
  valueOf(box) = skin::kEmpty;
  refresh();
}

void SkinEditor::removePicture() {
  valueOf(pictureItemBox_).clear();
  refresh();
}

void SkinEditor::desktopColourChosen(int row) {
  const int index = desktopColourBox_->itemData(row).toInt();
  if (row <= 0 || index < 0) return;
  valueOf(colourItemBox_) = skin::systemColourValue(index);
  desktopColourBox_->setCurrentIndex(0);  // the list is a choice, not a state
  refresh();
}

void SkinEditor::saveClicked() {
  QString file = ctx_.prompter->saveFile(this, QLatin1String(skin::kSaveTitle), QDir::homePath(),
                                         qtFilter(QLatin1String(skin::kSaveFilter)));
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".vtr");

  skin::Skinrec out = rec_;
  out.SkinName = ss(nameBox_->text().trimmed());
  if (out.SkinName.empty()) out.SkinName = ss(QFileInfo(file).completeBaseName());
  out.Author = ss(authorBox_->text().trimmed());
  const QDate today = QDate::currentDate();
  out.DateCreated = skin::dateText(today.day(), today.month(), today.year());

  if (const Status written = skin::writeSkinFile(ss(file), out, skin::BlankItems::KeepBlank); !written) {
    ctx_.prompter->message(this, QLatin1String(skin::kSaveFailed) + qs(written.error().message));
    return;
  }
  saved_ = rec_;
  saved_.SkinName = ss(nameBox_->text());
  saved_.Author = ss(authorBox_->text());
  close();
}

void SkinEditor::cancelClicked() { close(); }

void SkinEditor::closeEvent(QCloseEvent* e) {
  if (hasUnsavedChanges() && !ctx_.prompter->riskyQuestion(this, QLatin1String(skin::kUnsavedQuestion))) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
  emit closed();
}

}  // namespace vantor
