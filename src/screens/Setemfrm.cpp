#include "Setemfrm.h"
#include "store/NotSaved.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Addform.h"
#include "Findem.h"
#include "emulators/Catalogue.h"
#include "emulators/Registration.h"
#include "emulators/Setup.h"
#include "store/Settings.h"

namespace vantor {

namespace em = emulators;

namespace {

// The members behind each row of em::setupRows(), in the same order.
struct RowMembers {
  QLabel* Setemfrm::*path;
  QPushButton* Setemfrm::*browse;
  QCheckBox* Setemfrm::*check;
};
const RowMembers kRowMembers[] = {
    {&Setemfrm::zsfndat, &Setemfrm::Command1, &Setemfrm::zsCheck},
    {&Setemfrm::s9xfndat, &Setemfrm::Command3, &Setemfrm::s9xCheck},
    {&Setemfrm::s9xwfndat, &Setemfrm::Command2, &Setemfrm::s9xwCheck},
    {&Setemfrm::Nestfndat, &Setemfrm::Command8, &Setemfrm::Nestcheck},
    {&Setemfrm::Nest95fndat, &Setemfrm::Command9, &Setemfrm::Nest95check},
    {&Setemfrm::Ntenfndat, &Setemfrm::Command10, &Setemfrm::Ntencheck},
    {&Setemfrm::Hlefndat, &Setemfrm::Command4, &Setemfrm::Hlecheck},
    {&Setemfrm::Cornfndat, &Setemfrm::Command5, &Setemfrm::Corncheck},
    {&Setemfrm::nemu64fndat, &Setemfrm::Command6, &Setemfrm::nemu64check},
    {&Setemfrm::Trwfndat, &Setemfrm::Command7, &Setemfrm::Trwcheck},
    {&Setemfrm::Dboyfndat, &Setemfrm::Command11, &Setemfrm::Dboycheck},
    {&Setemfrm::Gb98fndat, &Setemfrm::Command12, &Setemfrm::Gb98check},
    {&Setemfrm::Smyfndat, &Setemfrm::Command13, &Setemfrm::Smycheck},
    {&Setemfrm::Vboyfndat, &Setemfrm::Command14, &Setemfrm::Vboycheck},
    {&Setemfrm::Gensfndat, &Setemfrm::Command18, &Setemfrm::GensCheck},
    {&Setemfrm::Dgenfndat, &Setemfrm::Command19, &Setemfrm::DgenCheck},
    {&Setemfrm::Genecfndat, &Setemfrm::Command20, &Setemfrm::GenecCheck},
    {&Setemfrm::Kgenfndat, &Setemfrm::Command21, &Setemfrm::KgenCheck},
};

// The arcade find buttons, in the catalogue's order.
QPushButton* Setemfrm::*const kFindMembers[] = {&Setemfrm::Mamefind,   &Setemfrm::Mame32Find, &Setemfrm::Callusfind,
                                                &Setemfrm::Callus95Find, &Setemfrm::Nebulafind, &Setemfrm::RaineFind,
                                                &Setemfrm::Raine32find};

QPushButton* button(const char* name, const char* caption) {
  return named(new QPushButton(QString::fromUtf8(caption)), name);
}

QLabel* label(const char* text, bool wrap = true) {
  auto* l = new QLabel(QString::fromUtf8(text));
  l->setWordWrap(wrap);
  return l;
}

// One emulator row: its caption over "F i l e n a m e", the sunken path
// label, the browse button and the "Default" box.
void addEmulatorRow(QGridLayout* grid, int line, const char* caption, QLabel* path, QPushButton* browse,
                    QCheckBox* check) {
  path->setFrameShape(QFrame::Panel);
  path->setFrameShadow(QFrame::Sunken);
  path->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  grid->addWidget(label(caption, false), line, 0, 1, 4);
  grid->addWidget(label("F i l e n a m e", false), line + 1, 0);
  grid->addWidget(path, line + 1, 1);
  grid->addWidget(browse, line + 1, 2);
  grid->addWidget(check, line + 1, 3);
}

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

Setemfrm::Setemfrm(const ScreenContext& context, Hooks hooks, QWidget* parent)
    : QWidget(parent), ctx_(context), hooks_(std::move(hooks)), ini_(settings::kFile) {
  setObjectName(QStringLiteral("Setemfrm"));
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(em::setup::kCaption));
  createWidgets();
  connectWidgets();
  loadValues();
}

Setemfrm::~Setemfrm() = default;

Addform* Setemfrm::addform() const { return addform_; }
Findem* Setemfrm::findem() const { return findem_; }

QWidget* Setemfrm::rowsTab(const char* tab) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const auto& rows = em::setupRows();
  int line = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (std::string(rows[i].tab) != tab) continue;
    const RowMembers& m = kRowMembers[i];
    this->*m.path = named(new QLabel, rows[i].pathLabel);
    (this->*m.path)->setMinimumWidth(320);
    (this->*m.path)->setTextFormat(Qt::PlainText);
    this->*m.browse = button(rows[i].browseButton, "...");
    this->*m.check = named(new QCheckBox(QStringLiteral("Default")), rows[i].checkBox);
    addEmulatorRow(grid, line, rows[i].caption, this->*m.path, this->*m.browse, this->*m.check);
    line += 2;
  }
  grid->setRowStretch(line, 1);
  return page;
}

void Setemfrm::createWidgets() {
  auto* top = new QVBoxLayout(this);
  top->addWidget(named(label("Set-up Emulators"), "Titlelab"));
  SSTab1 = named(new QTabWidget, "SSTab1");
  top->addWidget(SSTab1);

  for (const std::string& tab : em::setupTabs()) {
    QWidget* page = nullptr;
    if (tab == "SNES") {
      page = new QWidget;
      auto* g = new QGridLayout(page);
      SnesBox = named(new QComboBox, "SnesBox");
      SnesBox->setPlaceholderText(QStringLiteral("View Emulator"));
      SnesDefbox = named(new QComboBox, "SnesDefbox");
      SnesDefbox->setPlaceholderText(QStringLiteral("Default Emulator"));
      for (QComboBox* b : {SnesBox, SnesDefbox}) b->setToolTip(QStringLiteral("Pick An Emulator"));
      EmnameLab = named(label("Select An Emulator"), "EmnameLab");
      EmnameLab->setTextFormat(Qt::PlainText);
      Snesnamebox = named(new QLineEdit, "Snesnamebox");
      Snesfndat = named(new QLineEdit, "Snesfndat");
      SnesFormBox = named(new QComboBox, "SnesFormBox");
      SnesFormBox->setEditable(true);
      AddEm = button("AddEm", "Add Emulator");
      AddEm->setToolTip(QStringLiteral("Add This Emulator to the database"));
      SSCommand12 = button("SSCommand12", "Emulator Options");
      g->addWidget(SnesBox, 0, 0);
      g->addWidget(SnesDefbox, 0, 1);
      g->addWidget(EmnameLab, 1, 0, 1, 2);
      g->addWidget(Snesnamebox, 2, 0, 1, 2);
      g->addWidget(Snesfndat, 3, 0, 1, 2);
      g->addWidget(SnesFormBox, 4, 0, 1, 2);
      g->addWidget(AddEm, 5, 0);
      g->addWidget(SSCommand12, 5, 1);
      g->addWidget(label(kAddHint), 6, 0, 1, 2);
      g->setRowStretch(7, 1);
    } else if (tab == "Master System") {
      page = new QWidget;
      auto* g = new QGridLayout(page);
      const char* captions[] = {"M E K A", "B R S M S", "M A S S A G E"};
      QCheckBox** checks[] = {&Check1, &Check2, &Check3};
      QPushButton** browses[] = {&Command15, &Command16, &Command17};
      const char* checkNames[] = {"Check1", "Check2", "Check3"};
      const char* browseNames[] = {"Command15", "Command16", "Command17"};
      for (int i = 0; i < 3; ++i) {
        *checks[i] = named(new QCheckBox(QStringLiteral("Default")), checkNames[i]);
        *browses[i] = button(browseNames[i], "...");
        addEmulatorRow(g, 2 * i, captions[i], new QLabel, *browses[i], *checks[i]);
      }
      g->setRowStretch(6, 1);
    } else if (tab == "Arcade") {
      page = label("Coming Soon! Emulator Scan available!");
    } else if (tab == "Amiga" || tab == "Neo Geo Pocket" || tab == "C64" || tab == "PC Engine") {
      page = label("Coming Soon!");
    } else if (tab == "Scan") {
      page = new QWidget;
      auto* v = new QVBoxLayout(page);
      v->addWidget(label("Emulator Set-Up"));
      v->addWidget(label(kWelcome));
      v->addWidget(label(kHowTo));
      auto* systems = new QGridLayout;
      const std::pair<QPushButton* Setemfrm::*, std::pair<const char*, const char*>> sys[] = {
          {&Setemfrm::SSCommand1, {"SSCommand1", "Snes"}},        {&Setemfrm::SSCommand3, {"SSCommand3", "NES"}},
          {&Setemfrm::SSCommand4, {"SSCommand4", "Gameboy"}},     {&Setemfrm::SSCommand5, {"SSCommand5", "Master Sys"}},
          {&Setemfrm::SSCommand6, {"SSCommand6", "Megadrive"}},   {&Setemfrm::SSCommand7, {"SSCommand7", "Amiga"}},
          {&Setemfrm::SSCommand8, {"SSCommand8", "PC Engine"}},   {&Setemfrm::SSCommand9, {"SSCommand9", "C64"}},
          {&Setemfrm::SSCommand10, {"SSCommand10", "N64"}},       {&Setemfrm::SSCommand11, {"SSCommand11", "NG Pocket"}},
          {&Setemfrm::SSCommand2, {"SSCommand2", "Arcade"}},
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
      ZsnesFind = button("ZsnesFind", "Zsnes");
      ZsnesWFind = button("ZsnesWFind", "Zsnes Win");
      Snes9xFind = button("Snes9xFind", "Snes9x Win");
      int f = static_cast<int>(arcade.size());
      for (QPushButton* b : {ZsnesFind, ZsnesWFind, Snes9xFind}) {
        b->hide();
        finds->addWidget(b, f / 4, f % 4);
        ++f;
      }
      v->addLayout(finds);
      Emfind = named(new QLineEdit, "Emfind");
      Emtype = named(new QLineEdit, "Emtype");
      Emcat = named(new QLineEdit, "Emcat");
      for (QLineEdit* e : {Emfind, Emtype, Emcat}) {
        e->hide();
        v->addWidget(e);
      }
      v->addStretch(1);
    } else {
      page = rowsTab(tab.c_str());
    }
    SSTab1->addTab(page, qs(tab));
  }

  auto* buttons = new QHBoxLayout;
  Applybut = button("Applybut", "OK");
  Opbut = button("Opbut", "Options");
  SSCommand13 = button("SSCommand13", "Apply");
  SSCommand14 = button("SSCommand14", "Cancel");
  for (QPushButton* b : {Applybut, Opbut, SSCommand13, SSCommand14}) buttons->addWidget(b);
  top->addLayout(buttons);
  resize(800, 640);
}

void Setemfrm::connectWidgets() {
  for (size_t i = 0; i < em::setupRows().size(); ++i) {
    connect(this->*kRowMembers[i].browse, &QPushButton::clicked, this, [this, i] { browseClicked(i); });
    // `clicked` comes from the user only: ticks set by this screen's own
    // code do not run the handler.
    connect(this->*kRowMembers[i].check, &QCheckBox::clicked, this, [this, i] { checkClicked(i); });
  }
  connect(SnesBox, &QComboBox::activated, this, &Setemfrm::SnesBox_Click);
  connect(SnesDefbox, &QComboBox::activated, this, &Setemfrm::SnesDefbox_Click);
  connect(SSCommand2, &QPushButton::clicked, this, &Setemfrm::SSCommand2_Click);
  for (size_t i = 0; i < em::arcadeEmulators().size(); ++i)
    connect(this->*kFindMembers[i], &QPushButton::clicked, this, [this, i] { findClicked(i); });
  connect(AddEm, &QPushButton::clicked, this, &Setemfrm::AddEm_Click);
  connect(Opbut, &QPushButton::clicked, this, &Setemfrm::Opbut_Click);
  connect(Applybut, &QPushButton::clicked, this, &Setemfrm::Applybut_Click);
}

void Setemfrm::loadValues() {
  const em::setup::Opening o = em::setup::readOpening(ini_);
  screenMode_ = o.screenMode;
  Iniboxes();
  paths_ = o.paths;
  for (size_t i = 0; i < paths_.size(); ++i) {
    (this->*kRowMembers[i].check)->setChecked(o.ticked[i]);
    (this->*kRowMembers[i].path)->setText(qs(paths_[i]));
  }
  const auto& systems = em::systemNames();
  for (size_t i = 0; i < em::kSnesTabSystems && i < systems.size(); ++i)
    SnesFormBox->addItem(QString::fromUtf8(systems[i].displayName));
  SnesFormBox->setCurrentIndex(-1);
  SnesFormBox->setEditText(QStringLiteral("Format"));
  const std::string warning = em::setup::inicheckMessage();
  if (!warning.empty()) ctx_.prompter->message(this, qs(warning), kAppTitle);
}

void Setemfrm::Iniboxes() {
  const em::registry::SnesLists lists = em::registry::readSnesLists(ini_);
  SnesBox->clear();
  SnesDefbox->clear();
  for (const std::string& name : lists.names) SnesBox->addItem(qs(name));
  for (const std::string& name : lists.names) SnesDefbox->addItem(qs(name));
  SnesBox->setCurrentIndex(-1);
  SnesDefbox->setCurrentIndex(lists.current ? SnesDefbox->findText(qs(*lists.current)) : -1);
  listDefault_ = lists.listDefault;
}

void Setemfrm::browseClicked(size_t row) {
  const em::EmulatorRow& r = em::setupRows()[row];
  const QString chosen = ctx_.prompter->openFile(this, qs(em::setup::browseTitle(r)), QString(),
                                                 dialogFilter(em::setup::browseFilter(r)));
  if (em::setup::storeBrowsed(ini_, r, ss(chosen), paths_[row]))
    (this->*kRowMembers[row].path)->setText(qs(paths_[row]));
  else if (!chosen.isEmpty())
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kEmulatorPath, ini_.LastErrorDescription())), kAppTitle);
}

QCheckBox* Setemfrm::checkBoxNamed(const std::string& name) const {
  for (size_t i = 0; i < em::setupRows().size(); ++i)
    if (name == em::setupRows()[i].checkBox) return this->*kRowMembers[i].check;
  return nullptr;
}

void Setemfrm::checkClicked(size_t row) {
  const em::setup::CheckOutcome o = em::setup::checkClicked(ini_, em::setupRows()[row], paths_[row]);
  for (const std::string& other : o.cleared)
    if (QCheckBox* box = checkBoxNamed(other)) box->setChecked(false);
  if (!o.message.empty())
    ctx_.prompter->message(this, qs(o.message), o.title.empty() ? kAppTitle : qs(o.title));
  if (o.clearSelf) (this->*kRowMembers[row].check)->setChecked(false);
}

void Setemfrm::SnesBox_Click(int index) {
  const auto record = em::registry::findRecord(ini_, ss(SnesBox->itemText(index)));
  if (!record) return;
  // Emload: nothing typed into these boxes is saved.
  EmnameLab->setText(qs(record->name));
  Snesnamebox->setText(qs(record->name));
  Snesfndat->setText(qs(record->filename));
  SnesFormBox->setEditText(qs(record->format));
}

void Setemfrm::SnesDefbox_Click(int index) {
  em::registry::makeSnesDefault(ini_, ss(SnesDefbox->itemText(index)), listDefault_);
}

void Setemfrm::SSCommand2_Click() {
  const bool show = Mamefind->isHidden();
  for (QPushButton* Setemfrm::*m : kFindMembers) (this->*m)->setVisible(show);
  SSCommand2->setFocus();
}

void Setemfrm::findClicked(size_t arcade) {
  const em::ArcadeEmulator& a = em::arcadeEmulators()[arcade];
  Emfind->setText(QString::fromUtf8(a.executable));
  Emtype->setText(QString::fromUtf8(a.scanKey));
  Emcat->setText(QString::fromUtf8(em::section::kArcade));
  if (!findem_) findem_ = new Findem(ctx_, this, this);
  findem_->show();
  findem_->raise();
  findem_->activateWindow();
}

void Setemfrm::AddEm_Click() {
  if (!addform_) addform_ = new Addform(ctx_, this, this);
  addform_->show();
  addform_->raise();
  addform_->activateWindow();
}

void Setemfrm::Opbut_Click() {
  if (hooks_.openOptions) hooks_.openOptions(screenMode_);
}

void Setemfrm::Applybut_Click() {
  const size_t zs = 0, s9xw = 2;
  em::setup::applyOk(ini_, zsCheck->isChecked(), paths_[zs], s9xwCheck->isChecked(), ss(s9xwfndat->text()),
                     paths_[s9xw]);
  close();
}

void Setemfrm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closed_) return;
  closed_ = true;
  if (hooks_.backToMain) hooks_.backToMain();
}

}  // namespace vantor
