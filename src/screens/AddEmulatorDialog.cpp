#include "AddEmulatorDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "EmulatorSetupWindow.h"
#include "emulators/Catalogue.h"
#include "emulators/Registration.h"
#include "store/Settings.h"

namespace vantor {

namespace em = emulators;

AddEmulatorDialog::AddEmulatorDialog(const ScreenContext& context, EmulatorSetupWindow* setup, QWidget* parent)
    : QWidget(parent), ctx_(context), setup_(setup), ini_(settings::kFile) {
  setObjectName(QStringLiteral("Addform"));
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Add An Emulator"));
  createWidgets();
  connectWidgets();
  loadValues();
}

void AddEmulatorDialog::createWidgets() {
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Add An Emulator")), 0, 0, 1, 3);
  Addname = new QLineEdit;
  Addname->setObjectName(QStringLiteral("Addname"));
  Addloc = new QLineEdit;
  Addloc->setObjectName(QStringLiteral("Addloc"));
  AddFormBox = new QComboBox;
  AddFormBox->setObjectName(QStringLiteral("AddFormBox"));
  AddFormBox->setEditable(true);
  Addargs = new QLineEdit;
  Addargs->setObjectName(QStringLiteral("Addargs"));
  Addargs->setPlaceholderText(QStringLiteral("{game}"));
  Addargs->setToolTip(
      QStringLiteral("What the emulator gets after its name; {game}, {name}, {folder} and {stem} each become one "
                     "argument. Empty: the game's file alone."));
  Command1 = new QPushButton(QStringLiteral("Browse"));
  Command1->setObjectName(QStringLiteral("Command1"));
  SSCommand1 = new QPushButton(QStringLiteral("OK"));
  SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
  SSCommand2 = new QPushButton(QStringLiteral("Cancel"));
  SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
  g->addWidget(new QLabel(QStringLiteral("Emulator Name")), 1, 0);
  g->addWidget(Addname, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Emulator Location")), 2, 0);
  g->addWidget(Addloc, 2, 1);
  g->addWidget(Command1, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Emulator Format")), 3, 0);
  g->addWidget(AddFormBox, 3, 1, 1, 2);
  auto* argumentsLabel = new QLabel(QStringLiteral("Arguments"));
  argumentsLabel->setBuddy(Addargs);
  g->addWidget(argumentsLabel, 4, 0);
  g->addWidget(Addargs, 4, 1, 1, 2);
  g->addWidget(SSCommand1, 5, 1);
  g->addWidget(SSCommand2, 5, 2);
}

void AddEmulatorDialog::connectWidgets() {
  connect(Command1, &QPushButton::clicked, this, &AddEmulatorDialog::Command1_Click);
  connect(SSCommand1, &QPushButton::clicked, this, &AddEmulatorDialog::SSCommand1_Click);
  connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);
}

void AddEmulatorDialog::loadValues() {
  // "Empty" names no folder: the file dialog then starts where it likes.
  startFolder_ = settings::folder(ini_, settings::kEmDir).value_or(std::string());
  for (const em::SystemName& s : em::systemNames()) AddFormBox->addItem(QString::fromUtf8(s.displayName));
  AddFormBox->setCurrentIndex(-1);
  AddFormBox->setEditText(QString::fromUtf8(em::registry::kSelectFormat));
}

void AddEmulatorDialog::Command1_Click() {
  // Programs here mostly have no ending, so all files are offered too.
  const QString chosen =
      ctx_.prompter->openFile(this, QStringLiteral("Please select the Emualtor executable"), qs(startFolder_),
                              QStringLiteral("Executables (*.exe *.bat *.com);;All Files (*)"));
  // A cancelled dialog leaves what was typed.
  if (!chosen.isEmpty()) Addloc->setText(chosen);
}

void AddEmulatorDialog::SSCommand1_Click() {
  const Expected<em::registry::Registration> r =
      em::registry::registerEmulator(ini_, ss(Addname->text()), ss(Addloc->text()), ss(AddFormBox->currentText()),
                                     ss(Addargs->text()));
  if (!r) {
    ctx_.prompter->message(this, qs(r.error().message), kAppTitle);
    return;
  }
  EmulatorSetupWindow* setup = setup_;
  if (setup) setup->Iniboxes();
  close();
  if (setup) {
    setup->show();
    setup->raise();
    setup->activateWindow();
  }
}

}  // namespace vantor
