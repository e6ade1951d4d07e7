#include "OptionsDialog.h"
#include "store/NotSaved.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "SkinEditor.h"
#include "SkinPreview.h"
#include "shared/ControlNames.h"
#include "shared/ScreenHandover.h"
#include "ini/DataDirectory.h"
#include "presentation/SkinOptions.h"
#include "store/Backups.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::optionsDialog;

namespace {

QLineEdit* shownOnly(QLineEdit* box) {
  // Only the "..." buttons change these settings; typing is not taken.
  box->setReadOnly(true);
  return box;
}

}  // namespace

OptionsDialog::OptionsDialog(const ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context) {
  setObjectName(ui::window);
  setWindowTitle(QLatin1String(options::kCaption));
  setAttribute(Qt::WA_DeleteOnClose);

  // Controls.
  skinNameLabel_ = named(new QLabel(QStringLiteral("Default")), ui::skinname);
  skinAuthorLabel_ = named(new QLabel, ui::Skinauthor);
  skinDateLabel_ = named(new QLabel(QStringLiteral("29/08/2000")), ui::Skindate);
  skinFileBox_ = shownOnly(named(new QLineEdit, ui::skinfndat));
  skinBrowseButton_ = named(new QPushButton(QStringLiteral("...")), ui::skinBrowseButton);
  editSkinButton_ = named(new QPushButton(QStringLiteral("Edit Skin")), ui::editSkinButton);
  startupSoundBox_ = shownOnly(named(new QLineEdit, ui::startupfndat));
  startupSoundBrowseButton_ = named(new QPushButton(QStringLiteral("...")), ui::startupSoundBrowseButton);
  fullScreenCheck_ = named(new QCheckBox, ui::FScheck);
  romFolderBox_ = shownOnly(named(new QLineEdit, ui::RomDirfndat));
  romFolderButton_ = named(new QPushButton(QStringLiteral("...")), ui::romFolderButton);
  pictureFolderBox_ = shownOnly(named(new QLineEdit, ui::Picdirfndat));
  pictureFolderButton_ = named(new QPushButton(QStringLiteral("...")), ui::pictureFolderButton);
  musicFolderBox_ = shownOnly(named(new QLineEdit, ui::MusDirfndat));
  musicFolderButton_ = named(new QPushButton(QStringLiteral("...")), ui::musicFolderButton);
  emulatorFolderBox_ = shownOnly(named(new QLineEdit, ui::EmdirfnDat));
  emulatorFolderButton_ = named(new QPushButton(QStringLiteral("...")), ui::emulatorFolderButton);
  backupButton_ = named(new QPushButton(QStringLiteral("Backup")), ui::backupButton);
  okButton_ = named(new QPushButton(QStringLiteral("OK")), ui::okButton);
  cancelButton_ = named(new QPushButton(QStringLiteral("Cancel")), ui::cancelButton);
  preview_ = named(new SkinPreview(ctx_.resourceDir), ui::Picture1);
  for (QPushButton* dots : {skinBrowseButton_, startupSoundBrowseButton_, romFolderButton_, pictureFolderButton_,
                            musicFolderButton_, emulatorFolderButton_})
    dots->setFixedWidth(32);

  auto* skins = new QGroupBox(QStringLiteral("Skins"));
  auto* sg = new QGridLayout(skins);
  sg->addWidget(new QLabel(QStringLiteral("Current Skin : ")), 0, 0);
  sg->addWidget(skinNameLabel_, 0, 1, 1, 2);
  sg->addWidget(new QLabel(QStringLiteral("Author")), 1, 0);
  sg->addWidget(skinAuthorLabel_, 1, 1, 1, 2);
  sg->addWidget(new QLabel(QStringLiteral("Date Created")), 2, 0);
  sg->addWidget(skinDateLabel_, 2, 1, 1, 2);
  sg->addWidget(new QLabel(QStringLiteral("Change Skin")), 3, 0, 1, 3);
  sg->addWidget(skinFileBox_, 4, 0, 1, 2);
  sg->addWidget(skinBrowseButton_, 4, 2);
  sg->addWidget(editSkinButton_, 5, 0);
  sg->addWidget(new QLabel(QStringLiteral("Preview Window")), 6, 0, 1, 3);
  sg->addWidget(preview_, 7, 0, 1, 3);
  sg->setRowStretch(7, 1);

  auto* sound = new QGroupBox(QStringLiteral("Startup Sound"));
  auto* sd = new QGridLayout(sound);
  sd->addWidget(new QLabel(QStringLiteral("Startup Sound")), 0, 0, 1, 2);
  sd->addWidget(startupSoundBox_, 1, 0);
  sd->addWidget(startupSoundBrowseButton_, 1, 1);

  auto* screen = new QGroupBox(QStringLiteral("Screen Options"));
  auto* sc = new QGridLayout(screen);
  sc->addWidget(fullScreenCheck_, 0, 0);
  sc->addWidget(new QLabel(QStringLiteral("Full Screen")), 0, 1);
  sc->addWidget(new QLabel(QStringLiteral("(Takes effect on restart)")), 1, 1);
  sc->setColumnStretch(1, 1);

  auto* files = new QGroupBox(QStringLiteral("File Options"));
  auto* fg = new QGridLayout(files);
  const std::pair<const char*, std::pair<QLineEdit*, QPushButton*>> rows[] = {
      {"Default ROM Directory", {romFolderBox_, romFolderButton_}},
      {"Default Pictures Directory", {pictureFolderBox_, pictureFolderButton_}},
      {"Default Music Directory", {musicFolderBox_, musicFolderButton_}},
      {"Directory to start for for emulators", {emulatorFolderBox_, emulatorFolderButton_}},
  };
  int r = 0;
  for (const auto& [label, controls] : rows) {
    fg->addWidget(new QLabel(QLatin1String(label)), r++, 0, 1, 2);
    fg->addWidget(controls.first, r, 0);
    fg->addWidget(controls.second, r++, 1);
  }

  auto* backup = new QGroupBox;
  auto* bk = new QHBoxLayout(backup);
  auto* caution = new QLabel(QStringLiteral("Backup from INI File: CAUTION! only do this if the sort has failed"));
  caution->setWordWrap(true);
  bk->addWidget(caution, 1);
  bk->addWidget(backupButton_);

  auto* right = new QVBoxLayout;
  right->addWidget(sound);
  right->addWidget(screen);
  right->addWidget(files);
  right->addWidget(backup);
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addWidget(skins, 1);
  columns->addLayout(right, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(columns, 1);
  outer->addLayout(buttons);
  resize(760, 520);

  // Connections.
  connect(skinBrowseButton_, &QPushButton::clicked, this, &OptionsDialog::chooseSkinFile);
  connect(okButton_, &QPushButton::clicked, this, &OptionsDialog::okClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &OptionsDialog::cancelClicked);
  connect(editSkinButton_, &QPushButton::clicked, this, &OptionsDialog::editSkin);
  connect(backupButton_, &QPushButton::clicked, this, &OptionsDialog::restoreBackup);
  connect(fullScreenCheck_, &QCheckBox::clicked, this, &OptionsDialog::fullScreenClicked);
  connect(romFolderButton_, &QPushButton::clicked, this,
          [this] { chooseFolder(romFolderBox_, settings::kRomsDir, options::kFolderTitle); });
  connect(pictureFolderButton_, &QPushButton::clicked, this,
          [this] { chooseFolder(pictureFolderBox_, settings::kPicturesDir, options::kFolderTitle); });
  connect(musicFolderButton_, &QPushButton::clicked, this,
          [this] { chooseFolder(musicFolderBox_, settings::kMusicDir, options::kFolderTitle); });
  connect(emulatorFolderButton_, &QPushButton::clicked, this,
          [this] { chooseFolder(emulatorFolderBox_, settings::kEmDir, options::kEmFolderTitle); });

  // Values.
  loadValues();
}

void OptionsDialog::loadValues() {
  mainini_.filename = settings::kFile;
  if (auto ticked = options::screenBox(settings::read(mainini_, settings::kScreen)))
    fullScreenCheck_->setChecked(*ticked);

  const std::pair<settings::Key, QLineEdit*> folders[] = {{settings::kRomsDir, romFolderBox_},
                                                          {settings::kPicturesDir, pictureFolderBox_},
                                                          {settings::kMusicDir, musicFolderBox_},
                                                          {settings::kEmDir, emulatorFolderBox_}};
  // The text as it stands, "Empty" included: the box shows the setting.
  for (const auto& [key, box] : folders) box->setText(qs(settings::read(mainini_, key)));
  showSkinInfo();
}

void OptionsDialog::showSkinInfo() {
  mainini_.ReadValue(settings::kSkin.section, settings::kSkin.name, skinSetting_);
  skinFileBox_->setText(qs(skinSetting_));
  startupSoundBox_->setText(qs(settings::read(mainini_, settings::kStartup)));

  // "Empty" names no file; reading it would look for a file called "Empty".
  if (skin::appliesAsSkin(skinSetting_)) {
    skinini_.filename = skinSetting_;
    skin::readGeneral(skinini_, skin_);
    skin::readItems(skinini_, skin_);
  }
  showSkinDetails();
  showPreview();
}

void OptionsDialog::showSkinDetails() {
  skinNameLabel_->setText(qs(skin_.SkinName));
  skinAuthorLabel_->setText(qs(skin_.Author));
  skinDateLabel_->setText(qs(skin_.DateCreated));
}

void OptionsDialog::showPreview() {
  // What OK would apply: the values read at opening, overlaid with the
  // chosen file's.
  if (!skin::appliesAsSkin(skinSetting_) || skin_.SkinName == skin::kDefaultName) {
    preview_->showDesignedLook();
    return;
  }
  preview_->showSkin(chosenSkin());
}

skin::Skinrec OptionsDialog::chosenSkin() const {
  skin::Skinrec rec = skin_;
  if (!chosenSkinFile_.empty()) {
    CDS_CIni chosen(chosenSkinFile_);
    skin::readItems(chosen, rec);
  }
  return rec;
}

void OptionsDialog::chooseSkinFile() {
  const QString start = chosenSkinFile_.empty() ? ctx_.resourcePath(QStringLiteral("skins"))
                                            : QFileInfo(qs(chosenSkinFile_)).absolutePath();
  // The dialog starts on the skin files (the filter's second entry).
  const QString chosen = ctx_.prompter->openFile(this, QLatin1String(options::kSkinDialogTitle), start,
                                                 qtFilter(QLatin1String(options::kSkinFilter), 2));
  // A cancelled dialog keeps the skin in use.
  if (chosen.isEmpty()) return;
  chosenSkinFile_ = ss(QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
  skinFileBox_->setText(qs(chosenSkinFile_));
  if (!settings::write(mainini_, settings::kSkin, chosenSkinFile_))
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kSkinChoice, mainini_.LastErrorDescription())));
  skinini_.filename = chosenSkinFile_;
  skin::readGeneral(skinini_, skin_);
  showSkinDetails();
  skinSetting_ = skin_.SkinName;
  showPreview();
}

void OptionsDialog::applyChosenSkin() {
  // A skin named "Default" chosen now stands for the designed look: the
  // window goes back to it, as the preview showed.
  if (!chosenSkinFile_.empty() && skinSetting_ == skin::kDefaultName) {
    emit designedLookChosen();
    return;
  }
  if (!skin::appliesAsSkin(skinSetting_)) return;
  if (!chosenSkinFile_.empty()) {
    skinini_.filename = chosenSkinFile_;
    skin::readGeneral(skinini_, skin_);
    skin::readItems(skinini_, skin_);
  }
  // A configured skin named "Default" stands for the designed look here too.
  if (skin_.SkinName == skin::kDefaultName) return;
  emit skinChosen(skin_);
}

void OptionsDialog::okClicked() {
  applyChosenSkin();
  close();
}

void OptionsDialog::cancelClicked() { close(); }

void OptionsDialog::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  emit closed();
}

SkinEditor* OptionsDialog::editor() const { return editor_; }

void OptionsDialog::editSkin() {
  // The editor is a window of its own, so it outlives this dialog with its
  // work; while it is open, "Edit Skin" brings it forward.
  if (!editor_) editor_ = SkinEditor::find();
  if (editor_) {
    connect(editor_, &SkinEditor::closed, this, &OptionsDialog::bringForward, Qt::UniqueConnection);
    editor_->show();
    editor_->raise();
    editor_->activateWindow();
    return;
  }
  // The editor starts from the skin this dialog shows, so a skin can be changed and saved under a new name.
  skin::Skinrec start = skin::appliesAsSkin(skinSetting_) ? chosenSkin() : skin::Skinrec{};
  editor_ = new SkinEditor(ctx_, start);
  connect(editor_, &SkinEditor::closed, this, &OptionsDialog::bringForward, Qt::UniqueConnection);
  handover::openOver(this, editor_, settings::ScreenMode::Other, handover::Opener::Stays);
}

void OptionsDialog::bringForward() {
  show();
  raise();
  activateWindow();
}

void OptionsDialog::restoreBackup() {
  if (!ctx_.prompter->riskyQuestion(this, QLatin1String(options::kBackupQuestion), QLatin1String(options::kBackupTitle)))
    return;
  // The sort's copy, or one of the dated copies kept before each rewrite.
  std::string copy = datadir::resolve(gamesdb::kSortScratch);
  const std::vector<backups::Copy> dated = backups::datedCopies();
  if (!dated.empty()) {
    // The date as the user writes dates (their locale), in their time zone.
    const auto date = [](std::time_t t) {
      return ss(QLocale().toString(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t)), QLocale::ShortFormat));
    };
    QStringList items;
    for (const std::string& item : options::backupChoices(dated, date)) items << qs(item);
    const int pick = ctx_.prompter->choose(this, QLatin1String(options::kBackupChoose), items,
                                           QLatin1String(options::kBackupChooseTitle));
    if (pick < 0) return;
    if (pick > 0) copy = dated[static_cast<size_t>(pick - 1)].path;
  }
  const Status restored = options::restoreFrom(copy);
  if (restored) emit gamesRestored();
  ctx_.prompter->message(this, qs(options::restoreMessage(restored)));
}

void OptionsDialog::fullScreenClicked(bool ticked) {
  if (!settings::write(mainini_, settings::kScreen, settings::screenValue(ticked)))
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kScreenChoice, mainini_.LastErrorDescription())));
}

void OptionsDialog::chooseFolder(QLineEdit* box, settings::Key key, const char* title) {
  const QString current = box->text();
  const QString start = QFileInfo(current).isDir() ? current : QDir::homePath();
  const QString chosen = ctx_.prompter->folder(this, QLatin1String(title), start);
  if (chosen.isEmpty()) return;
  const QString path = QDir::toNativeSeparators(QDir::cleanPath(chosen));
  if (!settings::write(mainini_, key, ss(path))) {
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kFolderChoice, mainini_.LastErrorDescription())));
    return;
  }
  box->setText(path);
}

}  // namespace vantor
