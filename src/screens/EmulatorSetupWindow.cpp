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
#include "shared/ScreenHandover.h"
#include "emulators/Catalogue.h"
#include "emulators/Registration.h"
#include "emulators/Setup.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::emulatorSetup;

namespace em = emulators;

namespace {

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

// The path label shows the row's program; screen readers hear the emulator
// and the path together, as its name, since a label offers no other text.
void showPath(QLabel* path, const QString& text) {
  path->setText(text);
  path->setToolTip(text);  // a long one is cut at the label's end
  path->setAccessibleName(path->property("emulator").toString() + QStringLiteral(" program: ") + text);
}

// One emulator row: its caption over "F i l e n a m e", the sunken path
// label, the browse button and the "Default" box, then its arguments and,
// under them, the note shown while a refused template is in the box.
// Returns that note (nullptr for a row without arguments).
QLabel* addEmulatorRow(QGridLayout* grid, int line, const char* caption, QLabel* path, QPushButton* browse,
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
  path->setProperty("emulator", emulator);
  showPath(path, path->text());
  // A ready row has no browse button: its label takes that place too.
  grid->addWidget(path, line + 1, 1, 1, browse ? 1 : 2);
  if (browse) {
    browse->setAccessibleName(QStringLiteral("Choose the ") + emulator + QStringLiteral(" program"));
    grid->addWidget(browse, line + 1, 2);
  }
  check->setAccessibleName(QStringLiteral("Default: ") + emulator);
  grid->addWidget(check, line + 1, 3);
  if (!arguments) return nullptr;
  arguments->setPlaceholderText(QStringLiteral("{game}"));
  arguments->setToolTip(
      QStringLiteral("What the emulator gets after its name; {game}, {name}, {file}, {folder} and {stem} each become one "
                     "argument. Empty: the game's file alone."));
  grid->addWidget(labelFor("Arguments", arguments), line + 2, 0);
  arguments->setAccessibleName(emulator + QStringLiteral(" arguments"));
  grid->addWidget(arguments, line + 2, 1, 1, 3);
  auto* note = new QLabel;
  note->setObjectName(ui::argumentsNote(arguments->objectName()));
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  note->hide();
  grid->addWidget(note, line + 3, 1, 1, 3);
  return note;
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

AddEmulatorDialog* EmulatorSetupWindow::addEmulatorDialog() const { return addDialog_; }
EmulatorScanWindow* EmulatorSetupWindow::scanWindow() const { return scanWindow_; }

QWidget* EmulatorSetupWindow::rowsTab(const std::string& tab, QWidget* heading) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int line = 0;
  if (heading) grid->addWidget(heading, line++, 0, 1, 4);
  line = addRows(grid, line, tab);
  grid->setRowStretch(line, 1);
  return page;
}

int EmulatorSetupWindow::addRows(QGridLayout* grid, int line, const std::string& tab) {
  const auto& rows = em::setupRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (tab != rows[i].tab) continue;
    rowPaths_[i] = named(new QLabel, rows[i].pathLabel);
    rowBrowseButtons_[i] = button(rows[i].browseButton, "...");
    rowChecks_[i] = named(new QCheckBox(QStringLiteral("Default")), rows[i].checkBox);
    rowArguments_[i].box = new QLineEdit;
    rowArguments_[i].box->setObjectName(ui::rowArguments(controls::Name(rows[i].pathLabel)));
    rowArguments_[i].note = addEmulatorRow(grid, line, rows[i].caption, rowPaths_[i], rowBrowseButtons_[i],
                                           rowChecks_[i], rowArguments_[i].box);
    line += 4;
  }
  const auto& presets = em::presets();
  for (size_t i = 0; i < presets.size(); ++i) {
    if (tab != presets[i].tab) continue;
    const controls::Name id(presets[i].id);
    presetPaths_[i] = new QLabel;
    presetPaths_[i]->setObjectName(ui::presetPath(id));
    presetChecks_[i] = new QCheckBox(QStringLiteral("Default"));
    presetChecks_[i]->setObjectName(ui::presetCheck(id));
    presetArguments_[i].box = new QLineEdit;
    presetArguments_[i].box->setObjectName(ui::presetArguments(id));
    presetArguments_[i].note = addEmulatorRow(grid, line, presets[i].caption, presetPaths_[i], nullptr,
                                              presetChecks_[i], presetArguments_[i].box);
    line += 4;
  }
  return line;
}

QWidget* EmulatorSetupWindow::snesTab() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  registeredBox_ = named(new QComboBox, ui::SnesBox);
  registeredBox_->setPlaceholderText(QStringLiteral("View Emulator"));
  registeredBox_->setAccessibleName(QStringLiteral("View Emulator"));
  defaultBox_ = named(new QComboBox, ui::SnesDefbox);
  defaultBox_->setPlaceholderText(QStringLiteral("Default Emulator"));
  defaultBox_->setAccessibleName(QStringLiteral("Default Emulator"));
  for (QComboBox* b : {registeredBox_, defaultBox_}) b->setToolTip(QStringLiteral("Pick An Emulator"));
  recordNameLabel_ = named(label("Select An Emulator"), ui::EmnameLab);
  recordNameLabel_->setTextFormat(Qt::PlainText);
  recordNameBox_ = named(new QLineEdit, ui::Snesnamebox);
  // The name says which record is shown; it cannot be changed here.
  recordNameBox_->setReadOnly(true);
  recordProgramBox_ = named(new QLineEdit, ui::Snesfndat);
  recordFormatBox_ = named(new QComboBox, ui::SnesFormBox);
  recordFormatBox_->setEditable(true);
  recordArgumentsBox_ = named(new QLineEdit, ui::Snesargbox);
  recordArgumentsBox_->setPlaceholderText(QStringLiteral("{game}"));
  addEmulatorButton_ = button(ui::AddEm, "Add Emulator");
  addEmulatorButton_->setToolTip(QStringLiteral("Add This Emulator to the database"));
  emulatorOptionsButton_ = button(ui::emulatorOptionsButton, "Emulator Options");
  saveRecordButton_ = button(ui::SaveEm, "Save Changes");
  saveRecordButton_->setToolTip(QStringLiteral("Store the shown emulator's program, format and arguments"));
  removeRecordButton_ = button(ui::RemoveEm, "Remove Emulator");
  removeRecordButton_->setToolTip(QStringLiteral("Take the shown emulator out of the database"));
  g->addWidget(registeredBox_, 0, 0, 1, 2);
  g->addWidget(defaultBox_, 0, 2, 1, 2);
  g->addWidget(recordNameLabel_, 1, 0, 1, 4);
  g->addWidget(labelFor("Emulator Name", recordNameBox_), 2, 0);
  g->addWidget(recordNameBox_, 2, 1, 1, 3);
  g->addWidget(labelFor("Emulator Location", recordProgramBox_), 3, 0);
  g->addWidget(recordProgramBox_, 3, 1, 1, 3);
  g->addWidget(labelFor("Emulator Format", recordFormatBox_), 4, 0);
  g->addWidget(recordFormatBox_, 4, 1, 1, 3);
  g->addWidget(labelFor("Arguments", recordArgumentsBox_), 5, 0);
  g->addWidget(recordArgumentsBox_, 5, 1, 1, 3);
  g->addWidget(saveRecordButton_, 6, 1);
  g->addWidget(removeRecordButton_, 6, 2);
  g->addWidget(addEmulatorButton_, 7, 1);
  g->addWidget(emulatorOptionsButton_, 7, 2);
  g->addWidget(label(kAddHint), 8, 0, 1, 4);
  // The ready rows of the SNES emulators Debian ships.
  const int end = addRows(g, 9, "SNES");
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);
  g->setRowStretch(end, 1);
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
    arcadeFindButtons_.push_back(button(arcade[i].findButton, arcade[i].findCaption));
    arcadeFindButtons_[i]->hide();
    finds->addWidget(arcadeFindButtons_[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  zsnesFindButton_ = button(ui::ZsnesFind, "Zsnes");
  zsnesWinFindButton_ = button(ui::ZsnesWFind, "Zsnes Win");
  snes9xFindButton_ = button(ui::Snes9xFind, "Snes9x Win");
  int f = static_cast<int>(arcade.size());
  for (QPushButton* b : {zsnesFindButton_, zsnesWinFindButton_, snes9xFindButton_}) {
    b->hide();
    finds->addWidget(b, f / 4, f % 4);
    ++f;
  }
  v->addLayout(finds);
  scanProgramBox_ = named(new QLineEdit, ui::Emfind);
  scanKeyBox_ = named(new QLineEdit, ui::Emtype);
  scanSectionBox_ = named(new QLineEdit, ui::Emcat);
  for (QLineEdit* e : {scanProgramBox_, scanKeyBox_, scanSectionBox_}) {
    e->hide();
    v->addWidget(e);
  }
  v->addStretch(1);
  return page;
}

void EmulatorSetupWindow::createWidgets() {
  rowPaths_.assign(em::setupRows().size(), nullptr);
  rowBrowseButtons_.assign(em::setupRows().size(), nullptr);
  rowChecks_.assign(em::setupRows().size(), nullptr);
  rowArguments_.assign(em::setupRows().size(), ArgumentsField{});
  presetPaths_.assign(em::presets().size(), nullptr);
  presetArguments_.assign(em::presets().size(), ArgumentsField{});
  presetChecks_.assign(em::presets().size(), nullptr);

  auto* top = new QVBoxLayout(this);
  top->addWidget(named(label("Set-up Emulators"), ui::Titlelab));
  auto* middle = new QHBoxLayout;
  tabList_ = named(new QListWidget, ui::SSTabList);
  tabList_->setAccessibleName(QStringLiteral("Systems"));
  tabList_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  tabs_ = named(new QTabWidget, ui::SSTab1);
  // The list beside the pages takes the tab bar's place: thirteen captions
  // do not fit on one bar of a small window.
  tabs_->tabBar()->hide();
  tabs_->setDocumentMode(true);
  middle->addWidget(tabList_);
  middle->addWidget(tabs_, 1);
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
    tabs_->addTab(scrolling(page), qs(tab));
    tabList_->addItem(qs(tab));
  }
  int widest = 0;
  for (int i = 0; i < tabList_->count(); ++i)
    widest = std::max(widest, tabList_->fontMetrics().horizontalAdvance(tabList_->item(i)->text()));
  tabList_->setFixedWidth(widest + 36);
  tabList_->setCurrentRow(0);

  auto* buttons = new QHBoxLayout;
  okButton_ = button(ui::Applybut, "OK");
  optionsButton_ = button(ui::Opbut, "Options");
  applyButton_ = button(ui::applyButton, "Apply");
  cancelButton_ = button(ui::cancelButton, "Cancel");
  applyButton_->setToolTip(QStringLiteral("Save the arguments typed and not yet saved"));
  // A click on Cancel leaves the focus in the box, so that what is typed
  // there is not saved on the way out.
  cancelButton_->setFocusPolicy(Qt::TabFocus);
  cancelButton_->setToolTip(QStringLiteral("Close, leaving out the arguments typed and not yet saved"));
  auto* saving = named(label("Every choice is saved as it is made; arguments when you leave their box or press "
                             "Apply."),
                       ui::savingNote);
  buttons->addWidget(saving, 1);
  for (QPushButton* b : {okButton_, optionsButton_, applyButton_, cancelButton_}) buttons->addWidget(b);
  top->addLayout(buttons);
  resize(800, 640);
}

void EmulatorSetupWindow::connectWidgets() {
  connect(tabList_, &QListWidget::currentRowChanged, tabs_, &QTabWidget::setCurrentIndex);
  connect(tabs_, &QTabWidget::currentChanged, tabList_, [this](int index) { tabList_->setCurrentRow(index); });
  for (size_t i = 0; i < em::setupRows().size(); ++i) {
    connect(rowBrowseButtons_[i], &QPushButton::clicked, this, [this, i] { browseClicked(i); });
    // `toggled` follows every way the user changes a box (a click, Space,
    // an accessibility tool) once; the screen's own changes go through
    // setBox(), which runs no handler.
    connect(rowChecks_[i], &QCheckBox::toggled, this, [this, i] { checkClicked(i); });
    connect(rowArguments_[i].box, &QLineEdit::editingFinished, this, [this, i] { rowArgumentsEdited(i); });
  }
  for (size_t i = 0; i < em::presets().size(); ++i) {
    connect(presetChecks_[i], &QCheckBox::toggled, this, [this, i](bool checked) { presetClicked(i, checked); });
    connect(presetArguments_[i].box, &QLineEdit::editingFinished, this, [this, i] { presetArgumentsEdited(i); });
  }
  connect(registeredBox_, &QComboBox::activated, this, &EmulatorSetupWindow::registeredEmulatorChosen);
  connect(defaultBox_, &QComboBox::activated, this, &EmulatorSetupWindow::defaultEmulatorChosen);
  connect(saveRecordButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::saveRecord);
  connect(removeRecordButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::removeRecord);
  connect(arcadeSystemButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::toggleArcadeFinds);
  for (size_t i = 0; i < em::arcadeEmulators().size(); ++i)
    connect(arcadeFindButtons_[i], &QPushButton::clicked, this, [this, i] { findClicked(i); });
  connect(addEmulatorButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::openAddDialog);
  connect(optionsButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::optionsRequested);
  connect(okButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::okClicked);
  connect(applyButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::applyClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &EmulatorSetupWindow::cancelClicked);
}

void EmulatorSetupWindow::setBox(QCheckBox* box, bool checked) {
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

void EmulatorSetupWindow::loadValues() {
  const em::setup::Opening o = em::setup::readOpening(ini_);
  refreshRegisteredLists();
  paths_ = o.paths;
  for (size_t i = 0; i < paths_.size(); ++i) {
    setBox(rowChecks_[i], o.ticked[i]);
    showPath(rowPaths_[i], qs(paths_[i]));
    rowArguments_[i].box->setText(qs(o.arguments[i]));
    rowArguments_[i].inForce = o.arguments[i];
  }
  const em::setup::Finder finder = finder_.program ? finder_ : em::setup::systemFinder();
  presets_ = em::setup::readPresets(ini_, finder);
  for (size_t i = 0; i < presets_.size(); ++i) {
    const em::Preset& p = em::presets()[i];
    setBox(presetChecks_[i], presets_[i].ticked);
    showPath(presetPaths_[i], presets_[i].path.empty() ? qs(em::setup::notInstalledLabel(p, presets_[i]))
                                                       : qs(presets_[i].path));
    presetArguments_[i].box->setText(qs(presets_[i].arguments));
    presetArguments_[i].inForce = presets_[i].arguments;
  }
  const auto& systems = em::systemNames();
  for (size_t i = 0; i < em::kSnesTabSystems && i < systems.size(); ++i)
    recordFormatBox_->addItem(QString::fromUtf8(systems[i].displayName));
  recordFormatBox_->setCurrentIndex(-1);
  recordFormatBox_->setEditText(QStringLiteral("Format"));
  const std::string warning = em::setup::inicheckMessage();
  if (!warning.empty()) ctx_.prompter->message(this, qs(warning), kAppTitle);
}

void EmulatorSetupWindow::refreshRegisteredLists() {
  const em::registry::SnesLists lists = em::registry::readSnesLists(ini_);
  registeredBox_->clear();
  defaultBox_->clear();
  for (const std::string& name : lists.names) registeredBox_->addItem(qs(name));
  for (const std::string& name : lists.names) defaultBox_->addItem(qs(name));
  registeredBox_->setCurrentIndex(-1);
  defaultBox_->setCurrentIndex(lists.current ? defaultBox_->findText(qs(*lists.current)) : -1);
  listDefault_ = lists.listDefault;
}

void EmulatorSetupWindow::browseClicked(size_t row) {
  const em::EmulatorRow& r = em::setupRows()[row];
  const QString chosen = ctx_.prompter->openFile(this, qs(em::setup::browseTitle(r)), QString(),
                                                 dialogFilter(em::setup::browseFilter(r)));
  if (em::setup::storeBrowsed(ini_, r, ss(chosen), paths_[row]))
    showPath(rowPaths_[row], qs(paths_[row]));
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
  if (o.clearSelf) setBox(rowChecks_[row], false);
}

void EmulatorSetupWindow::rowArgumentsEdited(size_t row) {
  const em::EmulatorRow& r = em::setupRows()[row];
  commitArguments(rowArguments_[row], [this, &r, row](const std::string& arguments) {
    return em::setup::storeRowArguments(ini_, r, arguments, rowChecks_[row]->isChecked());
  });
}

bool EmulatorSetupWindow::commitArguments(ArgumentsField& field,
                                          const std::function<Status(const std::string&)>& store) {
  // A box loses the focus as the window closes; Cancel and the close box
  // leave what was typed unsaved.
  if (leaving_) return true;
  const std::string typed = ss(field.box->text());
  auto settled = [&field] {
    field.note->hide();
    field.box->setAccessibleDescription(QString());
    field.refusalShown.clear();
    return true;
  };
  if (typed == field.inForce) return settled();
  const Status stored = store(typed);
  if (stored) {
    field.inForce = typed;
    return settled();
  }
  // The typed text stays in the box to be mended; the note under it says
  // that it is not what launching uses.
  field.note->setText(QStringLiteral("Not saved. In use: ") +
                      (field.inForce.empty() ? QStringLiteral("the game's file alone") : qs(field.inForce)));
  field.note->show();
  field.box->setAccessibleDescription(field.note->text());  // heard with the box
  // Told once per refused text, however often the box loses the focus.
  if (field.refusalShown != field.box->text()) {
    field.refusalShown = field.box->text();
    ctx_.prompter->message(this, qs(stored.error().message), kAppTitle);
  }
  return false;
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
  commitArguments(presetArguments_[preset], [this, preset](const std::string& arguments) {
    return em::setup::storePresetArguments(ini_, em::presets()[preset], presets_[preset], arguments);
  });
}

bool EmulatorSetupWindow::commitTyped() {
  // Every box is tried, so each refusal is told; the first one refused is
  // brought into view.
  ArgumentsField* first = nullptr;
  for (size_t i = 0; i < rowArguments_.size(); ++i) {
    rowArgumentsEdited(i);
    if (!first && ss(rowArguments_[i].box->text()) != rowArguments_[i].inForce) first = &rowArguments_[i];
  }
  for (size_t i = 0; i < presetArguments_.size(); ++i) {
    presetArgumentsEdited(i);
    if (!first && ss(presetArguments_[i].box->text()) != presetArguments_[i].inForce) first = &presetArguments_[i];
  }
  if (!first) return true;
  for (int page = 0; page < tabs_->count(); ++page)
    if (tabs_->widget(page)->isAncestorOf(first->box)) tabs_->setCurrentIndex(page);
  first->box->setFocus();
  return false;
}

void EmulatorSetupWindow::applyClicked() { commitTyped(); }

void EmulatorSetupWindow::cancelClicked() {
  // Leaves without what is typed and not yet saved; what was saved stays.
  leaving_ = true;
  close();
}

void EmulatorSetupWindow::registeredEmulatorChosen(int index) { showRecord(ss(registeredBox_->itemText(index))); }

// Emload: the record of a registered emulator; "Save Changes" stores what
// is changed here.
void EmulatorSetupWindow::showRecord(const std::string& name) {
  const auto record = em::registry::findRecord(ini_, name);
  if (!record) return;
  shownRecord_ = name;
  recordNameLabel_->setText(qs(record->name));
  recordNameBox_->setText(qs(record->name));
  recordProgramBox_->setText(qs(record->filename));
  recordFormatBox_->setEditText(qs(record->format));
  recordArgumentsBox_->setText(qs(record->arguments));
}

void EmulatorSetupWindow::clearRecord() {
  shownRecord_.clear();
  recordNameLabel_->setText(QStringLiteral("Select An Emulator"));
  recordNameBox_->clear();
  recordProgramBox_->clear();
  recordArgumentsBox_->clear();
  recordFormatBox_->setCurrentIndex(-1);
  recordFormatBox_->setEditText(QStringLiteral("Format"));
}

void EmulatorSetupWindow::saveRecord() {
  const Expected<em::registry::Registration> r =
      em::registry::updateEmulator(ini_, shownRecord_, ss(recordProgramBox_->text()),
                                   ss(recordFormatBox_->currentText()), ss(recordArgumentsBox_->text()));
  if (!r) {
    ctx_.prompter->message(this, qs(r.error().message), kAppTitle);
    return;
  }
  const std::string name = shownRecord_;
  refreshRegisteredLists();
  // Moved to another system, it is no longer in this tab's lists.
  if (registeredBox_->findText(qs(name)) >= 0)
    showRecord(name);
  else
    clearRecord();
}

void EmulatorSetupWindow::removeRecord() {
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
  refreshRegisteredLists();
  clearRecord();
}

void EmulatorSetupWindow::defaultEmulatorChosen(int index) {
  em::registry::makeSnesDefault(ini_, ss(defaultBox_->itemText(index)), listDefault_);
}

void EmulatorSetupWindow::toggleArcadeFinds() {
  const bool show = arcadeFindButtons_.front()->isHidden();
  for (QPushButton* find : arcadeFindButtons_) find->setVisible(show);
  arcadeSystemButton_->setFocus();
}

void EmulatorSetupWindow::findClicked(size_t arcade) {
  const em::ArcadeEmulator& a = em::arcadeEmulators()[arcade];
  scanProgramBox_->setText(QString::fromUtf8(a.executable));
  scanKeyBox_->setText(QString::fromUtf8(a.scanKey));
  scanSectionBox_->setText(QString::fromUtf8(em::section::kArcade));
  if (!scanWindow_) scanWindow_ = new EmulatorScanWindow(ctx_, this, this);
  bringUp(scanWindow_);
}

EmulatorSetupWindow::ScanRequest EmulatorSetupWindow::scanRequest() const {
  return {ss(scanProgramBox_->text()), ss(scanSectionBox_->text()), ss(scanKeyBox_->text())};
}

void EmulatorSetupWindow::openAddDialog() {
  if (!addDialog_) addDialog_ = new AddEmulatorDialog(ctx_, this, this);
  bringUp(addDialog_);
}

void EmulatorSetupWindow::bringUp(QWidget* window) {
  // Opened centred over this screen, which stays; while it is up it keeps
  // the place the user gave it and only comes forward.
  if (window->isHidden()) {
    handover::openOver(this, window, settings::ScreenMode::Other, handover::Opener::Stays);
    return;
  }
  window->raise();
  window->activateWindow();
}

void EmulatorSetupWindow::okClicked() {
  // A refused template keeps the window open with what was typed.
  if (!commitTyped()) return;
  const size_t zsnes = 0, snes9xWin = 2;  // rows of emulators::setupRows()
  em::setup::applyOk(ini_, rowChecks_[zsnes]->isChecked(), paths_[zsnes], rowChecks_[snes9xWin]->isChecked(),
                     ss(rowPaths_[snes9xWin]->text()), paths_[snes9xWin]);
  close();
}

void EmulatorSetupWindow::closeEvent(QCloseEvent* event) {
  leaving_ = true;
  QWidget::closeEvent(event);
  if (closed_) return;
  closed_ = true;
  emit closed();
}

}  // namespace vantor
