#include "EmulatorSetupWindow.h"
#include "store/NotSaved.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "AddEmulatorDialog.h"
#include "EmulatorScanWindow.h"
#include "shared/ControlNames.h"
#include "emulators/Catalogue.h"
#include "emulators/Registration.h"
#include "emulators/Setup.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::emulatorSetup;

namespace em = emulators;

namespace {

// The members behind each row of em::setupRows(), in the same order.
struct RowMembers {
  QLabel* EmulatorSetupWindow::*path;
  QPushButton* EmulatorSetupWindow::*browse;
  QCheckBox* EmulatorSetupWindow::*check;
};
const RowMembers kRowMembers[] = {
    {&EmulatorSetupWindow::zsfndat, &EmulatorSetupWindow::zsnesBrowseButton_, &EmulatorSetupWindow::zsCheck},
    {&EmulatorSetupWindow::s9xfndat, &EmulatorSetupWindow::snes9xBrowseButton_, &EmulatorSetupWindow::s9xCheck},
    {&EmulatorSetupWindow::s9xwfndat, &EmulatorSetupWindow::snes9xWinBrowseButton_, &EmulatorSetupWindow::s9xwCheck},
    {&EmulatorSetupWindow::Nestfndat, &EmulatorSetupWindow::nesticleBrowseButton_, &EmulatorSetupWindow::Nestcheck},
    {&EmulatorSetupWindow::Nest95fndat, &EmulatorSetupWindow::nesticle95BrowseButton_,
     &EmulatorSetupWindow::Nest95check},
    {&EmulatorSetupWindow::Ntenfndat, &EmulatorSetupWindow::nestenBrowseButton_, &EmulatorSetupWindow::Ntencheck},
    {&EmulatorSetupWindow::Hlefndat, &EmulatorSetupWindow::ultraHleBrowseButton_, &EmulatorSetupWindow::Hlecheck},
    {&EmulatorSetupWindow::Cornfndat, &EmulatorSetupWindow::cornBrowseButton_, &EmulatorSetupWindow::Corncheck},
    {&EmulatorSetupWindow::nemu64fndat, &EmulatorSetupWindow::nemu64BrowseButton_, &EmulatorSetupWindow::nemu64check},
    {&EmulatorSetupWindow::Trwfndat, &EmulatorSetupWindow::trwinBrowseButton_, &EmulatorSetupWindow::Trwcheck},
    {&EmulatorSetupWindow::Dboyfndat, &EmulatorSetupWindow::dboyBrowseButton_, &EmulatorSetupWindow::Dboycheck},
    {&EmulatorSetupWindow::Gb98fndat, &EmulatorSetupWindow::gameboy98BrowseButton_, &EmulatorSetupWindow::Gb98check},
    {&EmulatorSetupWindow::Smyfndat, &EmulatorSetupWindow::smygbBrowseButton_, &EmulatorSetupWindow::Smycheck},
    {&EmulatorSetupWindow::Vboyfndat, &EmulatorSetupWindow::visualBoyBrowseButton_, &EmulatorSetupWindow::Vboycheck},
    {&EmulatorSetupWindow::Gensfndat, &EmulatorSetupWindow::gensBrowseButton_, &EmulatorSetupWindow::GensCheck},
    {&EmulatorSetupWindow::Dgenfndat, &EmulatorSetupWindow::dgenBrowseButton_, &EmulatorSetupWindow::DgenCheck},
    {&EmulatorSetupWindow::Genecfndat, &EmulatorSetupWindow::genecystBrowseButton_, &EmulatorSetupWindow::GenecCheck},
    {&EmulatorSetupWindow::Kgenfndat, &EmulatorSetupWindow::kgenBrowseButton_, &EmulatorSetupWindow::KgenCheck},
};

// The arcade find buttons, in the catalogue's order.
QPushButton* EmulatorSetupWindow::*const kFindMembers[] = {&EmulatorSetupWindow::Mamefind,   &EmulatorSetupWindow::Mame32Find, &EmulatorSetupWindow::Callusfind,
                                                &EmulatorSetupWindow::Callus95Find, &EmulatorSetupWindow::Nebulafind, &EmulatorSetupWindow::RaineFind,
                                                &EmulatorSetupWindow::Raine32find};

QPushButton* button(QAnyStringView name, const char* caption) {
  return named(new QPushButton(QString::fromUtf8(caption)), name);
}

QLabel* label(const char* text, bool wrap = true) {
  auto* l = new QLabel(QString::fromUtf8(text));
  l->setWordWrap(wrap);
  return l;
}

// A label that names the control beside it, for screen readers too.
QLabel* labelFor(const char* text, QWidget* control) {
  auto* l = label(text, false);
  l->setBuddy(control);
  control->setAccessibleName(QString::fromUtf8(text));
  return l;
}

// One emulator row: its caption over "F i l e n a m e", the sunken path
// label, the browse button and the "Default" box, then its arguments.
void addEmulatorRow(QGridLayout* grid, int line, const char* caption, QLabel* path, QPushButton* browse,
                    QCheckBox* check, QLineEdit* arguments) {
  path->setFrameShape(QFrame::Panel);
  path->setFrameShadow(QFrame::Sunken);
  path->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  path->setMinimumWidth(120);
  path->setTextFormat(Qt::PlainText);
  path->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* name = label(caption, false);
  name->setObjectName(ui::RowCaption);
  grid->addWidget(name, line, 0, 1, 4);
  grid->addWidget(labelFor("F i l e n a m e", path), line + 1, 0);
  // Screen readers hear which emulator a control belongs to.
  const QString emulator = QString::fromUtf8(caption).simplified().remove(QLatin1Char(' '));
  path->setAccessibleName(emulator + QStringLiteral(" program"));
  grid->addWidget(path, line + 1, 1);
  if (browse) {
    browse->setAccessibleName(QStringLiteral("Choose the ") + emulator + QStringLiteral(" program"));
    grid->addWidget(browse, line + 1, 2);
  }
  check->setAccessibleName(QStringLiteral("Default: ") + emulator);
  grid->addWidget(check, line + 1, 3);
  if (arguments) {
    arguments->setPlaceholderText(QStringLiteral("{game}"));
    arguments->setToolTip(
        QStringLiteral("What the emulator gets after its name; {game}, {name}, {folder} and {stem} each become one "
                       "argument. Empty: the game's file alone."));
    grid->addWidget(labelFor("Arguments", arguments), line + 2, 0);
    arguments->setAccessibleName(emulator + QStringLiteral(" arguments"));
    grid->addWidget(arguments, line + 2, 1, 1, 3);
  }
}

// A page that scrolls when the window is smaller than its content.
QWidget* scrolling(QWidget* content) {
  auto* area = new QScrollArea;
  area->setWidget(content);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  return area;
}

// The "Default" ticks stand out from the window's grey.
// On this platform "*.*" would hide every program without an ending.
QString dialogFilter(const std::string& pipeFilter) {
  QString f = qtFilter(qs(pipeFilter));
  f.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
  return f;
}

const char* const kWelcome =
    "Welcome to emulator setup. If you dont know what an emulator is its a program that is used to run games that "
    "were originally programmed for a different system, for example the Nintendo system. Emulators for most systems "
    "can be found at www.zophar.net and www.emulationzone.org. Both are excellent sites. The games themselves can be "
    "copied from the original cartridges. It is illegal to use these games unless you own the originals.";
const char* const kHowTo =
    "This program needs to know the exact location of any emulators you would like to use. There are two ways of "
    "doing this. You can click on the tabs at the top of the page for the appropriate system, or you can use one of "
    "the scan buttons below (not all are working yet)";
const char* const kAddHint =
    "To add a new emulator simply fill in the relevant boxes and push the add emulator button. The emulator is then "
    "added to Vantor's emulator database.";

}  // namespace

EmulatorSetupWindow::EmulatorSetupWindow(const ScreenContext& context, em::setup::Finder finder, QWidget* parent)
    : QWidget(parent), ctx_(context), finder_(std::move(finder)), ini_(settings::kFile) {
  setObjectName(ui::window);
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(em::setup::kCaption));
  createWidgets();
  connectWidgets();
  loadValues();
}

EmulatorSetupWindow::~EmulatorSetupWindow() = default;

AddEmulatorDialog* EmulatorSetupWindow::addform() const { return addform_; }
EmulatorScanWindow* EmulatorSetupWindow::findem() const { return findem_; }

QWidget* EmulatorSetupWindow::rowsTab(const std::string& tab, QWidget* heading) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int line = 0;
  if (heading) grid->addWidget(heading, line++, 0, 1, 4);
  const auto& rows = em::setupRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (tab != rows[i].tab) continue;
    const RowMembers& m = kRowMembers[i];
    this->*m.path = named(new QLabel, rows[i].pathLabel);
    this->*m.browse = button(rows[i].browseButton, "...");
    this->*m.check = named(new QCheckBox(QStringLiteral("Default")), rows[i].checkBox);
    rowArguments_[i] = new QLineEdit;
    rowArguments_[i]->setObjectName(ui::rowArguments(controls::Name(rows[i].pathLabel)));
    addEmulatorRow(grid, line, rows[i].caption, this->*m.path, this->*m.browse, this->*m.check, rowArguments_[i]);
    line += 3;
  }
  const auto& presets = em::presets();
  for (size_t i = 0; i < presets.size(); ++i) {
    if (tab != presets[i].tab) continue;
    const controls::Name id(presets[i].id);
    presetPaths_[i] = new QLabel;
    presetPaths_[i]->setObjectName(ui::presetPath(id));
    presetChecks_[i] = new QCheckBox(QStringLiteral("Default"));
    presetChecks_[i]->setObjectName(ui::presetCheck(id));
    presetArguments_[i] = new QLineEdit;
    presetArguments_[i]->setObjectName(ui::presetArguments(id));
    addEmulatorRow(grid, line, presets[i].caption, presetPaths_[i], nullptr, presetChecks_[i], presetArguments_[i]);
    line += 3;
  }
  grid->setRowStretch(line, 1);
  return page;
}

QWidget* EmulatorSetupWindow::snesTab() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  SnesBox = named(new QComboBox, ui::SnesBox);
  SnesBox->setPlaceholderText(QStringLiteral("View Emulator"));
  SnesBox->setAccessibleName(QStringLiteral("View Emulator"));
  SnesDefbox = named(new QComboBox, ui::SnesDefbox);
  SnesDefbox->setPlaceholderText(QStringLiteral("Default Emulator"));
  SnesDefbox->setAccessibleName(QStringLiteral("Default Emulator"));
  for (QComboBox* b : {SnesBox, SnesDefbox}) b->setToolTip(QStringLiteral("Pick An Emulator"));
  EmnameLab = named(label("Select An Emulator"), ui::EmnameLab);
  EmnameLab->setTextFormat(Qt::PlainText);
  Snesnamebox = named(new QLineEdit, ui::Snesnamebox);
  // The name says which record is shown; it cannot be changed here.
  Snesnamebox->setReadOnly(true);
  Snesfndat = named(new QLineEdit, ui::Snesfndat);
  SnesFormBox = named(new QComboBox, ui::SnesFormBox);
  SnesFormBox->setEditable(true);
  Snesargbox = named(new QLineEdit, ui::Snesargbox);
  Snesargbox->setPlaceholderText(QStringLiteral("{game}"));
  AddEm = button(ui::AddEm, "Add Emulator");
  AddEm->setToolTip(QStringLiteral("Add This Emulator to the database"));
  emulatorOptionsButton_ = button(ui::emulatorOptionsButton, "Emulator Options");
  SaveEm = button(ui::SaveEm, "Save Changes");
  SaveEm->setToolTip(QStringLiteral("Store the shown emulator's program, format and arguments"));
  RemoveEm = button(ui::RemoveEm, "Remove Emulator");
  RemoveEm->setToolTip(QStringLiteral("Take the shown emulator out of the database"));
  g->addWidget(SnesBox, 0, 0, 1, 2);
  g->addWidget(SnesDefbox, 0, 2, 1, 2);
  g->addWidget(EmnameLab, 1, 0, 1, 4);
  g->addWidget(labelFor("Emulator Name", Snesnamebox), 2, 0);
  g->addWidget(Snesnamebox, 2, 1, 1, 3);
  g->addWidget(labelFor("Emulator Location", Snesfndat), 3, 0);
  g->addWidget(Snesfndat, 3, 1, 1, 3);
  g->addWidget(labelFor("Emulator Format", SnesFormBox), 4, 0);
  g->addWidget(SnesFormBox, 4, 1, 1, 3);
  g->addWidget(labelFor("Arguments", Snesargbox), 5, 0);
  g->addWidget(Snesargbox, 5, 1, 1, 3);
  g->addWidget(SaveEm, 6, 1);
  g->addWidget(RemoveEm, 6, 2);
  g->addWidget(AddEm, 7, 1);
  g->addWidget(emulatorOptionsButton_, 7, 2);
  g->addWidget(label(kAddHint), 8, 0, 1, 4);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);
  g->setRowStretch(9, 1);
  return page;
}

QWidget* EmulatorSetupWindow::masterSystemTab() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  const char* captions[] = {"M E K A", "B R S M S", "M A S S A G E"};
  QCheckBox** checks[] = {&mekaDefaultCheck_, &brsmsDefaultCheck_, &massageDefaultCheck_};
  QPushButton** browses[] = {&mekaBrowseButton_, &brsmsBrowseButton_, &massageBrowseButton_};
  const controls::Name checkNames[] = {ui::mekaDefaultCheck, ui::brsmsDefaultCheck, ui::massageDefaultCheck};
  const controls::Name browseNames[] = {ui::mekaBrowseButton, ui::brsmsBrowseButton, ui::massageBrowseButton};
  for (int i = 0; i < 3; ++i) {
    *checks[i] = named(new QCheckBox(QStringLiteral("Default")), checkNames[i]);
    *browses[i] = button(browseNames[i], "...");
    addEmulatorRow(g, 2 * i, captions[i], new QLabel, *browses[i], *checks[i], nullptr);
  }
  g->setRowStretch(6, 1);
  return page;
}

QWidget* EmulatorSetupWindow::scanTab() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->addWidget(label("Emulator Set-Up"));
  v->addWidget(label(kWelcome));
  v->addWidget(label(kHowTo));
  auto* systems = new QGridLayout;
  const std::pair<QPushButton * EmulatorSetupWindow::*, std::pair<controls::Name, const char*>> sys[] = {
      {&EmulatorSetupWindow::snesSystemButton_, {ui::snesSystemButton, "Snes"}},
      {&EmulatorSetupWindow::nesSystemButton_, {ui::nesSystemButton, "NES"}},
      {&EmulatorSetupWindow::gameboySystemButton_, {ui::gameboySystemButton, "Gameboy"}},
      {&EmulatorSetupWindow::masterSystemButton_, {ui::masterSystemButton, "Master Sys"}},
      {&EmulatorSetupWindow::megadriveSystemButton_, {ui::megadriveSystemButton, "Megadrive"}},
      {&EmulatorSetupWindow::amigaSystemButton_, {ui::amigaSystemButton, "Amiga"}},
      {&EmulatorSetupWindow::pcEngineSystemButton_, {ui::pcEngineSystemButton, "PC Engine"}},
      {&EmulatorSetupWindow::c64SystemButton_, {ui::c64SystemButton, "C64"}},
      {&EmulatorSetupWindow::n64SystemButton_, {ui::n64SystemButton, "N64"}},
      {&EmulatorSetupWindow::neoGeoPocketSystemButton_, {ui::neoGeoPocketSystemButton, "NG Pocket"}},
      {&EmulatorSetupWindow::arcadeSystemButton_, {ui::arcadeSystemButton, "Arcade"}},
  };
  int n = 0;
  for (const auto& [member, text] : sys) {
    this->*member = button(text.first, text.second);
    systems->addWidget(this->*member, n / 4, n % 4);
    ++n;
  }
  v->addLayout(systems);
  auto* finds = new QGridLayout;
  const auto& arcade = em::arcadeEmulators();
  for (size_t i = 0; i < arcade.size(); ++i) {
    this->*kFindMembers[i] = button(arcade[i].findButton, arcade[i].findCaption);
    (this->*kFindMembers[i])->hide();
    finds->addWidget(this->*kFindMembers[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  ZsnesFind = button(ui::ZsnesFind, "Zsnes");
  ZsnesWFind = button(ui::ZsnesWFind, "Zsnes Win");
  Snes9xFind = button(ui::Snes9xFind, "Snes9x Win");
  int f = static_cast<int>(arcade.size());
  for (QPushButton* b : {ZsnesFind, ZsnesWFind, Snes9xFind}) {
    b->hide();
    finds->addWidget(b, f / 4, f % 4);
    ++f;
  }
  v->addLayout(finds);
  Emfind = named(new QLineEdit, ui::Emfind);
  Emtype = named(new QLineEdit, ui::Emtype);
  Emcat = named(new QLineEdit, ui::Emcat);
  for (QLineEdit* e : {Emfind, Emtype, Emcat}) {
    e->hide();
    v->addWidget(e);
  }
  v->addStretch(1);
  return page;
}

void EmulatorSetupWindow::createWidgets() {
  rowArguments_.assign(em::setupRows().size(), nullptr);
  presetPaths_.assign(em::presets().size(), nullptr);
  presetArguments_.assign(em::presets().size(), nullptr);
  presetChecks_.assign(em::presets().size(), nullptr);

  auto* top = new QVBoxLayout(this);
  top->addWidget(named(label("Set-up Emulators"), ui::Titlelab));
  auto* middle = new QHBoxLayout;
  SSTabList = named(new QListWidget, ui::SSTabList);
  SSTabList->setAccessibleName(QStringLiteral("Systems"));
  SSTabList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  SSTab1 = named(new QTabWidget, ui::SSTab1);
  // The list beside the pages takes the tab bar's place: thirteen captions
  // do not fit on one bar of a small window.
  SSTab1->tabBar()->hide();
  SSTab1->setDocumentMode(true);
  middle->addWidget(SSTabList);
  middle->addWidget(SSTab1, 1);
  top->addLayout(middle, 1);

  for (const std::string& tab : em::setupTabs()) {
    QWidget* page = nullptr;
    if (tab == "SNES") {
      page = snesTab();
    } else if (tab == "Master System") {
      page = masterSystemTab();
    } else if (tab == "Arcade") {
      page = rowsTab(tab, label("Coming Soon! Emulator Scan available!"));
    } else if (tab == "Amiga" || tab == "Neo Geo Pocket" || tab == "C64" || tab == "PC Engine") {
      page = label("Coming Soon!");
      page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
      static_cast<QLabel*>(page)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (tab == "Scan") {
      page = scanTab();
    } else if (tab == "PC") {
      page = rowsTab(tab, label("Games of the format PC start through the emulator ticked here (DOSBox for DOS "
                                "games); with none ticked, each game starts itself."));
    } else {
      page = rowsTab(tab);
    }
    SSTab1->addTab(scrolling(page), qs(tab));
    SSTabList->addItem(qs(tab));
  }
  int widest = 0;
  for (int i = 0; i < SSTabList->count(); ++i)
    widest = std::max(widest, SSTabList->fontMetrics().horizontalAdvance(SSTabList->item(i)->text()));
  SSTabList->setFixedWidth(widest + 36);
  SSTabList->setCurrentRow(0);

  auto* buttons = new QHBoxLayout;
  Applybut = button(ui::Applybut, "OK");
  Opbut = button(ui::Opbut, "Options");
  applyButton_ = button(ui::applyButton, "Apply");
  cancelButton_ = button(ui::cancelButton, "Cancel");
  for (QPushButton* b : {Applybut, Opbut, applyButton_, cancelButton_}) buttons->addWidget(b);
  top->addLayout(buttons);
  resize(800, 640);
}

void EmulatorSetupWindow::connectWidgets() {
  connect(SSTabList, &QListWidget::currentRowChanged, SSTab1, &QTabWidget::setCurrentIndex);
  connect(SSTab1, &QTabWidget::currentChanged, SSTabList, [this](int index) { SSTabList->setCurrentRow(index); });
  for (size_t i = 0; i < em::setupRows().size(); ++i) {
    connect(this->*kRowMembers[i].browse, &QPushButton::clicked, this, [this, i] { browseClicked(i); });
    // `toggled` follows every way the user changes a box (a click, Space,
    // an accessibility tool) once; the screen's own changes go through
    // setBox(), which runs no handler.
    connect(this->*kRowMembers[i].check, &QCheckBox::toggled, this, [this, i] { checkClicked(i); });
    connect(rowArguments_[i], &QLineEdit::editingFinished, this, [this, i] { rowArgumentsEdited(i); });
  }
  for (size_t i = 0; i < em::presets().size(); ++i) {
    connect(presetChecks_[i], &QCheckBox::toggled, this, [this, i](bool checked) { presetClicked(i, checked); });
    connect(presetArguments_[i], &QLineEdit::editingFinished, this, [this, i] { presetArgumentsEdited(i); });
  }
  connect(SnesBox, &QComboBox::activated, this, &EmulatorSetupWindow::SnesBox_Click);
  connect(SnesDefbox, &QComboBox::activated, this, &EmulatorSetupWindow::SnesDefbox_Click);
  connect(SaveEm, &QPushButton::clicked, this, &EmulatorSetupWindow::SaveEm_Click);
  connect(RemoveEm, &QPushButton::clicked, this, &EmulatorSetupWindow::RemoveEm_Click);
  connect(arcadeSystemButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::toggleArcadeFinds);
  for (size_t i = 0; i < em::arcadeEmulators().size(); ++i)
    connect(this->*kFindMembers[i], &QPushButton::clicked, this, [this, i] { findClicked(i); });
  connect(AddEm, &QPushButton::clicked, this, &EmulatorSetupWindow::AddEm_Click);
  connect(Opbut, &QPushButton::clicked, this, &EmulatorSetupWindow::Opbut_Click);
  connect(Applybut, &QPushButton::clicked, this, &EmulatorSetupWindow::Applybut_Click);
}

void EmulatorSetupWindow::setBox(QCheckBox* box, bool checked) {
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

void EmulatorSetupWindow::loadValues() {
  const em::setup::Opening o = em::setup::readOpening(ini_);
  Iniboxes();
  paths_ = o.paths;
  for (size_t i = 0; i < paths_.size(); ++i) {
    setBox(this->*kRowMembers[i].check, o.ticked[i]);
    (this->*kRowMembers[i].path)->setText(qs(paths_[i]));
    rowArguments_[i]->setText(qs(o.arguments[i]));
  }
  const em::setup::Finder finder = finder_.program ? finder_ : em::setup::systemFinder();
  presets_ = em::setup::readPresets(ini_, finder);
  for (size_t i = 0; i < presets_.size(); ++i) {
    const em::Preset& p = em::presets()[i];
    setBox(presetChecks_[i], presets_[i].ticked);
    presetPaths_[i]->setText(presets_[i].path.empty()
                                 ? qs(std::string("Not installed (Debian package ") + p.package + ")")
                                 : qs(presets_[i].path));
    presetArguments_[i]->setText(qs(presets_[i].arguments));
  }
  const auto& systems = em::systemNames();
  for (size_t i = 0; i < em::kSnesTabSystems && i < systems.size(); ++i)
    SnesFormBox->addItem(QString::fromUtf8(systems[i].displayName));
  SnesFormBox->setCurrentIndex(-1);
  SnesFormBox->setEditText(QStringLiteral("Format"));
  const std::string warning = em::setup::inicheckMessage();
  if (!warning.empty()) ctx_.prompter->message(this, qs(warning), kAppTitle);
}

void EmulatorSetupWindow::Iniboxes() {
  const em::registry::SnesLists lists = em::registry::readSnesLists(ini_);
  SnesBox->clear();
  SnesDefbox->clear();
  for (const std::string& name : lists.names) SnesBox->addItem(qs(name));
  for (const std::string& name : lists.names) SnesDefbox->addItem(qs(name));
  SnesBox->setCurrentIndex(-1);
  SnesDefbox->setCurrentIndex(lists.current ? SnesDefbox->findText(qs(*lists.current)) : -1);
  listDefault_ = lists.listDefault;
}

void EmulatorSetupWindow::browseClicked(size_t row) {
  const em::EmulatorRow& r = em::setupRows()[row];
  const QString chosen = ctx_.prompter->openFile(this, qs(em::setup::browseTitle(r)), QString(),
                                                 dialogFilter(em::setup::browseFilter(r)));
  if (em::setup::storeBrowsed(ini_, r, ss(chosen), paths_[row]))
    (this->*kRowMembers[row].path)->setText(qs(paths_[row]));
  else if (!chosen.isEmpty())
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kEmulatorPath, ini_.LastErrorDescription())), kAppTitle);
}

QCheckBox* EmulatorSetupWindow::checkBoxNamed(const std::string& name) const { return findChild<QCheckBox*>(qs(name)); }

void EmulatorSetupWindow::checkClicked(size_t row) {
  const em::setup::CheckOutcome o = em::setup::checkClicked(ini_, em::setupRows()[row], paths_[row]);
  for (const std::string& other : o.cleared)
    if (QCheckBox* box = checkBoxNamed(other)) setBox(box, false);
  for (size_t i = 0; i < presets_.size(); ++i) presets_[i].ticked = presetChecks_[i]->isChecked();
  if (!o.message.empty())
    ctx_.prompter->message(this, qs(o.message), o.title.empty() ? kAppTitle : qs(o.title));
  if (o.clearSelf) setBox(this->*kRowMembers[row].check, false);
}

void EmulatorSetupWindow::rowArgumentsEdited(size_t row) {
  const em::EmulatorRow& r = em::setupRows()[row];
  const Status stored = em::setup::storeRowArguments(ini_, r, ss(rowArguments_[row]->text()),
                                                     (this->*kRowMembers[row].check)->isChecked());
  if (!stored) ctx_.prompter->message(this, qs(stored.error().message), kAppTitle);
}

void EmulatorSetupWindow::presetClicked(size_t preset, bool checked) {
  const em::setup::CheckOutcome o = em::setup::presetClicked(ini_, em::presets()[preset], presets_[preset], checked);
  for (const std::string& other : o.cleared)
    if (QCheckBox* box = checkBoxNamed(other)) setBox(box, false);
  for (size_t i = 0; i < presets_.size(); ++i)
    if (i != preset) presets_[i].ticked = presetChecks_[i]->isChecked();
  if (!o.message.empty())
    ctx_.prompter->message(this, qs(o.message), o.title.empty() ? kAppTitle : qs(o.title));
  if (o.clearSelf) setBox(presetChecks_[preset], false);
}

void EmulatorSetupWindow::presetArgumentsEdited(size_t preset) {
  const Status stored = em::setup::storePresetArguments(ini_, em::presets()[preset], presets_[preset],
                                                        ss(presetArguments_[preset]->text()));
  if (!stored) ctx_.prompter->message(this, qs(stored.error().message), kAppTitle);
}

void EmulatorSetupWindow::SnesBox_Click(int index) { showRecord(ss(SnesBox->itemText(index))); }

// Emload: the record of a registered emulator; "Save Changes" stores what
// is changed here.
void EmulatorSetupWindow::showRecord(const std::string& name) {
  const auto record = em::registry::findRecord(ini_, name);
  if (!record) return;
  shownRecord_ = name;
  EmnameLab->setText(qs(record->name));
  Snesnamebox->setText(qs(record->name));
  Snesfndat->setText(qs(record->filename));
  SnesFormBox->setEditText(qs(record->format));
  Snesargbox->setText(qs(record->arguments));
}

void EmulatorSetupWindow::clearRecord() {
  shownRecord_.clear();
  EmnameLab->setText(QStringLiteral("Select An Emulator"));
  Snesnamebox->clear();
  Snesfndat->clear();
  Snesargbox->clear();
  SnesFormBox->setCurrentIndex(-1);
  SnesFormBox->setEditText(QStringLiteral("Format"));
}

void EmulatorSetupWindow::SaveEm_Click() {
  const Expected<em::registry::Registration> r = em::registry::updateEmulator(
      ini_, shownRecord_, ss(Snesfndat->text()), ss(SnesFormBox->currentText()), ss(Snesargbox->text()));
  if (!r) {
    ctx_.prompter->message(this, qs(r.error().message), kAppTitle);
    return;
  }
  const std::string name = shownRecord_;
  Iniboxes();
  // Moved to another system, it is no longer in this tab's lists.
  if (SnesBox->findText(qs(name)) >= 0)
    showRecord(name);
  else
    clearRecord();
}

void EmulatorSetupWindow::RemoveEm_Click() {
  if (shownRecord_.empty()) {
    ctx_.prompter->message(this, QString::fromUtf8(em::registry::kNotRegistered), kAppTitle);
    return;
  }
  if (!ctx_.prompter->question(
          this, qs("Remove the emulator " + shownRecord_ + " from Vantor? Its program stays where it is."),
          kAppTitle))
    return;
  const Expected<em::registry::Registration> r = em::registry::removeEmulator(ini_, shownRecord_);
  if (!r) {
    ctx_.prompter->message(this, qs(r.error().message), kAppTitle);
    return;
  }
  Iniboxes();
  clearRecord();
}

void EmulatorSetupWindow::SnesDefbox_Click(int index) {
  em::registry::makeSnesDefault(ini_, ss(SnesDefbox->itemText(index)), listDefault_);
}

void EmulatorSetupWindow::toggleArcadeFinds() {
  const bool show = Mamefind->isHidden();
  for (QPushButton* EmulatorSetupWindow::*m : kFindMembers) (this->*m)->setVisible(show);
  arcadeSystemButton_->setFocus();
}

void EmulatorSetupWindow::findClicked(size_t arcade) {
  const em::ArcadeEmulator& a = em::arcadeEmulators()[arcade];
  Emfind->setText(QString::fromUtf8(a.executable));
  Emtype->setText(QString::fromUtf8(a.scanKey));
  Emcat->setText(QString::fromUtf8(em::section::kArcade));
  if (!findem_) findem_ = new EmulatorScanWindow(ctx_, this, this);
  findem_->show();
  findem_->raise();
  findem_->activateWindow();
}

void EmulatorSetupWindow::AddEm_Click() {
  if (!addform_) addform_ = new AddEmulatorDialog(ctx_, this, this);
  addform_->show();
  addform_->raise();
  addform_->activateWindow();
}

void EmulatorSetupWindow::Opbut_Click() {
  emit optionsRequested();
}

void EmulatorSetupWindow::Applybut_Click() {
  const size_t zs = 0, s9xw = 2;
  em::setup::applyOk(ini_, zsCheck->isChecked(), paths_[zs], s9xwCheck->isChecked(), ss(s9xwfndat->text()),
                     paths_[s9xw]);
  close();
}

void EmulatorSetupWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closed_) return;
  closed_ = true;
  emit closed();
}

}  // namespace vantor
