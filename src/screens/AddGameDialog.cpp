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
  for (size_t i = 0; i < lblLabels.size(); ++i) {
    lblLabels[i] = new QLabel(qs(kAddLabels[i].caption), this);
    lblLabels[i]->setObjectName(ui::lblLabels(static_cast<int>(i)));
    lblLabels[i]->setToolTip(qs(kAddLabels[i].tooltip));
  }
  gamepromptBox = lineEdit(ui::gameprompt);
  formatbox = new QComboBox(this);
  formatbox->setObjectName(ui::formatbox);
  formatbox->setEditable(true);
  formatbox->setInsertPolicy(QComboBox::NoInsert);
  formatbox->setToolTip(qs(kFormatTip));
  Arcadebox = new QComboBox(this);
  Arcadebox->setObjectName(ui::Arcadebox);
  Arcadebox->setEditable(true);
  Arcadebox->setInsertPolicy(QComboBox::NoInsert);
  Arcadebox->hide();
  Pathbox = lineEdit(ui::Pathbox);
  Pathbut = dots(ui::Pathbut);
  titlebox = lineEdit(ui::titlebox);
  titlebut = dots(ui::titlebut);
  ingamebox = lineEdit(ui::ingamebox);
  ingamebut = dots(ui::ingamebut);
  musicbox = lineEdit(ui::musicbox);
  musicbut = dots(ui::musicbut);
  descbox = new QPlainTextEdit(this);
  descbox->setObjectName(ui::descbox);
  Walk = lineEdit(ui::Walk);
  walkthroughButton_ = dots(ui::walkthroughButton);
  Mapbox = lineEdit(ui::Mapbox);
  mapButton_ = dots(ui::mapButton);
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(ui::cmdOK);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(ui::cmdCancel);

  auto* grid = new QGridLayout(this);
  grid->addWidget(headingLabel_, 0, 0, 1, 3);
  QWidget* fields[9][2] = {{gamepromptBox, nullptr}, {formatbox, Arcadebox},     {Pathbox, Pathbut},
                           {titlebox, titlebut},     {ingamebox, ingamebut},     {musicbox, musicbut},
                           {descbox, nullptr},       {Walk, walkthroughButton_}, {Mapbox, mapButton_}};
  for (int i = 0; i < 9; ++i) {
    grid->addWidget(lblLabels[static_cast<size_t>(i)], i + 1, 0);
    grid->addWidget(fields[i][0], i + 1, 1);
    if (fields[i][1]) grid->addWidget(fields[i][1], i + 1, 2);
    lblLabels[static_cast<size_t>(i)]->setBuddy(fields[i][0]);
    // A "..." button is named after the box it fills, for screen readers.
    if (auto* picker = qobject_cast<QPushButton*>(fields[i][1])) {
      QString what = lblLabels[static_cast<size_t>(i)]->text();
      what.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
      picker->setAccessibleName(QStringLiteral("Choose the ") + what.trimmed().toLower());
      picker->setToolTip(picker->accessibleName());
    }
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(7, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 10, 0, 1, 3);

  connect(formatbox, &QComboBox::activated, this, &AddGameDialog::formatbox_Click);
  connect(Pathbut, &QPushButton::clicked, this, &AddGameDialog::Pathbut_Click);
  connect(titlebut, &QPushButton::clicked, this, &AddGameDialog::titlebut_Click);
  connect(ingamebut, &QPushButton::clicked, this, &AddGameDialog::ingamebut_Click);
  connect(musicbut, &QPushButton::clicked, this, &AddGameDialog::musicbut_Click);
  connect(walkthroughButton_, &QPushButton::clicked, this, &AddGameDialog::walkthroughClicked);
  connect(mapButton_, &QPushButton::clicked, this, &AddGameDialog::mapClicked);
  connect(cmdOK, &QPushButton::clicked, this, &AddGameDialog::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &AddGameDialog::cmdCancel_Click);

  // Form_Load
  emit host_.commandButtonsVisible(false);
  formatbox->addItems(toList(formats()));
  formatbox->setCurrentIndex(-1);
  formatbox->setEditText(qs(kChooseFormat));
  Arcadebox->addItems(toList(arcadeTypes()));
  Arcadebox->setCurrentIndex(-1);
  Arcadebox->setEditText(qs(kChooseEmulator));
}

void AddGameDialog::formatbox_Click() { Arcadebox->setVisible(formatbox->currentText() == QLatin1String("Arcade")); }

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
    filter = gameFileFilter(ss(formatbox->currentText()));
    if (!filter) return;  // no format chosen from the list: no dialog
  }
  box->setText(host_.context().prompter->openFile(this, qs(p.title), startDir, pickerFilter(filter, p.filterIndex)));
}

void AddGameDialog::Pathbut_Click() { pick(AddPicker::Game, Pathbox); }
void AddGameDialog::titlebut_Click() { pick(AddPicker::Title, titlebox); }
void AddGameDialog::ingamebut_Click() { pick(AddPicker::InGame, ingamebox); }
void AddGameDialog::musicbut_Click() { pick(AddPicker::Music, musicbox); }
void AddGameDialog::walkthroughClicked() { pick(AddPicker::Walkthrough, Walk); }
void AddGameDialog::mapClicked() { pick(AddPicker::Map, Mapbox); }

NewGame AddGameDialog::collect() const {
  NewGame g;
  g.name = ss(gamepromptBox->text());
  g.format = ss(formatbox->currentText());
  g.arcadeType = ss(Arcadebox->currentText());
  g.path = ss(Pathbox->text());
  g.titlePic = ss(titlebox->text());
  g.inGamePic = ss(ingamebox->text());
  g.music = ss(musicbox->text());
  g.description = ss(descbox->toPlainText());
  g.map = ss(Mapbox->text());
  g.walkthrough = ss(Walk->text());
  return g;
}

void AddGameDialog::cmdOK_Click() {
  NewGame g = collect();
  CDS_CIni games(gamesdb::kFile);
  const Status checked = checkNewGame(g, games);
  Mapbox->setText(qs(g.map));
  Walk->setText(qs(g.walkthrough));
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
  ShowButtons();
  close();  // the main window comes back (the hand-over)
  emit host.sortRequested();  // and shows the first game of the sorted list
}

void AddGameDialog::cmdCancel_Click() { close(); }

void AddGameDialog::ShowButtons() { emit host_.commandButtonsVisible(true); }

void AddGameDialog::closeEvent(QCloseEvent* event) {
  // Cancel and the window frame: back to the main window, nothing written.
  if (!done_) ShowButtons();
  QWidget::closeEvent(event);
}

}  // namespace vantor
