#include "AddGameDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "MaintenanceHost.h"
#include "shared/ControlNames.h"
#include "ini/CDS_CIni.h"
#include "ini/DataDirectory.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::addGame;

using namespace maintenance;

namespace {

QStringList toList(const std::vector<std::string>& items) {
  QStringList out;
  for (const auto& i : items) out << qs(i);
  return out;
}

}  // namespace

AddGameDialog::AddGameDialog(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(ui::window);
  setWindowTitle(qs(kAddCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(620, 520);

  auto lineEdit = [this](controls::Name name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
  };
  auto dots = [this](controls::Name name) {
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(name);
    return b;
  };
  headingLabel_ = new QLabel(qs(kAddHeading), this);
  headingLabel_->setObjectName(ui::headingLabel);
  for (size_t i = 0; i < captionLabels_.size(); ++i) {
    captionLabels_[i] = new QLabel(qs(kAddLabels[i].caption), this);
    captionLabels_[i]->setObjectName(ui::lblLabels(static_cast<int>(i)));
    captionLabels_[i]->setToolTip(qs(kAddLabels[i].tooltip));
  }
  nameBox_ = lineEdit(ui::gameprompt);
  formatBox_ = new QComboBox(this);
  formatBox_->setObjectName(ui::formatbox);
  formatBox_->setEditable(true);
  formatBox_->setInsertPolicy(QComboBox::NoInsert);
  formatBox_->setToolTip(qs(kFormatTip));
  arcadeEmulatorBox_ = new QComboBox(this);
  arcadeEmulatorBox_->setObjectName(ui::Arcadebox);
  arcadeEmulatorBox_->setEditable(true);
  arcadeEmulatorBox_->setInsertPolicy(QComboBox::NoInsert);
  arcadeEmulatorBox_->hide();
  gameFileBox_ = lineEdit(ui::Pathbox);
  gameFileButton_ = dots(ui::Pathbut);
  titlePictureBox_ = lineEdit(ui::titlebox);
  titlePictureButton_ = dots(ui::titlebut);
  inGamePictureBox_ = lineEdit(ui::ingamebox);
  inGamePictureButton_ = dots(ui::ingamebut);
  musicBox_ = lineEdit(ui::musicbox);
  musicButton_ = dots(ui::musicbut);
  descriptionBox_ = new QPlainTextEdit(this);
  descriptionBox_->setObjectName(ui::descbox);
  walkthroughBox_ = lineEdit(ui::Walk);
  walkthroughButton_ = dots(ui::walkthroughButton);
  mapBox_ = lineEdit(ui::Mapbox);
  mapButton_ = dots(ui::mapButton);
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(ui::cmdOK);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton_->setObjectName(ui::cmdCancel);

  auto* grid = new QGridLayout(this);
  grid->addWidget(headingLabel_, 0, 0, 1, 3);
  QWidget* fields[9][2] = {{nameBox_, nullptr},
                           {formatBox_, arcadeEmulatorBox_},
                           {gameFileBox_, gameFileButton_},
                           {titlePictureBox_, titlePictureButton_},
                           {inGamePictureBox_, inGamePictureButton_},
                           {musicBox_, musicButton_},
                           {descriptionBox_, nullptr},
                           {walkthroughBox_, walkthroughButton_},
                           {mapBox_, mapButton_}};
  for (int i = 0; i < 9; ++i) {
    grid->addWidget(captionLabels_[static_cast<size_t>(i)], i + 1, 0);
    grid->addWidget(fields[i][0], i + 1, 1);
    auto* picker = qobject_cast<QPushButton*>(fields[i][1]);
    // The "..." buttons keep their own width when the arcade emulator box
    // widens the column beside the format.
    if (fields[i][1]) grid->addWidget(fields[i][1], i + 1, 2, picker ? Qt::AlignLeft : Qt::Alignment());
    captionLabels_[static_cast<size_t>(i)]->setBuddy(fields[i][0]);
    // A "..." button is named after the box it fills, for screen readers.
    if (picker) {
      QString what = captionLabels_[static_cast<size_t>(i)]->text();
      what.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
      picker->setAccessibleName(QStringLiteral("Choose the ") + what.trimmed().toLower());
      picker->setToolTip(picker->accessibleName());
    }
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(7, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  grid->addLayout(buttons, 10, 0, 1, 3);

  connect(formatBox_, &QComboBox::activated, this, &AddGameDialog::formatChosen);
  connect(gameFileButton_, &QPushButton::clicked, this, &AddGameDialog::gameFileClicked);
  connect(titlePictureButton_, &QPushButton::clicked, this, &AddGameDialog::titlePictureClicked);
  connect(inGamePictureButton_, &QPushButton::clicked, this, &AddGameDialog::inGamePictureClicked);
  connect(musicButton_, &QPushButton::clicked, this, &AddGameDialog::musicClicked);
  connect(walkthroughButton_, &QPushButton::clicked, this, &AddGameDialog::walkthroughClicked);
  connect(mapButton_, &QPushButton::clicked, this, &AddGameDialog::mapClicked);
  connect(okButton_, &QPushButton::clicked, this, &AddGameDialog::okClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &AddGameDialog::cancelClicked);

  loadValues();
}

void AddGameDialog::loadValues() {
  emit host_.commandButtonsVisible(false);
  formatBox_->addItems(toList(formats()));
  formatBox_->setCurrentIndex(-1);
  formatBox_->setEditText(qs(kChooseFormat));
  arcadeEmulatorBox_->addItems(toList(arcadeTypes()));
  arcadeEmulatorBox_->setCurrentIndex(-1);
  arcadeEmulatorBox_->setEditText(qs(kChooseEmulator));
}

void AddGameDialog::formatChosen() {
  arcadeEmulatorBox_->setVisible(formatBox_->currentText() == QLatin1String("Arcade"));
}

void AddGameDialog::pick(AddPicker which, QLineEdit* box) {
  const Picker p = picker(which);
  QString startDir = host_.context().resourceDir;
  if (p.folder) {
    CDS_CIni settingsFile(datadir::resolve(settings::kFile));
    // "Empty" names no folder: the dialog starts in the program's folder.
    if (const auto folder = settings::folder(settingsFile, *p.folder)) startDir = qs(*folder);
  }
  const char* filter = p.filter;
  if (which == AddPicker::Game) {
    filter = gameFileFilter(ss(formatBox_->currentText()));
    if (!filter) return;  // no format chosen from the list: no dialog
  }
  box->setText(host_.context().prompter->openFile(this, qs(p.title), startDir, pickerFilter(filter, p.filterIndex)));
}

void AddGameDialog::gameFileClicked() { pick(AddPicker::Game, gameFileBox_); }
void AddGameDialog::titlePictureClicked() { pick(AddPicker::Title, titlePictureBox_); }
void AddGameDialog::inGamePictureClicked() { pick(AddPicker::InGame, inGamePictureBox_); }
void AddGameDialog::musicClicked() { pick(AddPicker::Music, musicBox_); }
void AddGameDialog::walkthroughClicked() { pick(AddPicker::Walkthrough, walkthroughBox_); }
void AddGameDialog::mapClicked() { pick(AddPicker::Map, mapBox_); }

NewGame AddGameDialog::collect() const {
  NewGame g;
  g.name = ss(nameBox_->text());
  g.format = ss(formatBox_->currentText());
  g.arcadeType = ss(arcadeEmulatorBox_->currentText());
  g.path = ss(gameFileBox_->text());
  g.titlePic = ss(titlePictureBox_->text());
  g.inGamePic = ss(inGamePictureBox_->text());
  g.music = ss(musicBox_->text());
  g.description = ss(descriptionBox_->toPlainText());
  g.map = ss(mapBox_->text());
  g.walkthrough = ss(walkthroughBox_->text());
  return g;
}

void AddGameDialog::okClicked() {
  NewGame g = collect();
  CDS_CIni games(gamesdb::kFile);
  const Status checked = checkNewGame(g, games);
  nameBox_->setText(qs(g.name));
  mapBox_->setText(qs(g.map));
  walkthroughBox_->setText(qs(g.walkthrough));
  Prompter& prompter = *host_.context().prompter;
  if (!checked) {
    prompter.message(this, qs(checked.error().message));
    return;
  }
  if (const Status added = addGame(g, games); !added) {
    prompter.message(this, qs(kAddFailed + added.error().message));
    return;
  }
  MaintenanceHost& host = host_;
  emit host.previewRequested(toGamerec(g));
  done_ = true;
  showMainButtons();
  close();  // the main window comes back (the hand-over)
  emit host.sortRequested();  // and shows the first game of the sorted list
}

void AddGameDialog::cancelClicked() { close(); }

void AddGameDialog::showMainButtons() { emit host_.commandButtonsVisible(true); }

void AddGameDialog::closeEvent(QCloseEvent* event) {
  // Cancel and the window frame: back to the main window, nothing written.
  if (!done_) showMainButtons();
  QWidget::closeEvent(event);
}

}  // namespace vantor
