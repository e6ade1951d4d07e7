#include "AddEmulatorDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "EmulatorSetupWindow.h"
#include "shared/ControlNames.h"
#include "emulators/Catalogue.h"
#include "emulators/Registration.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::addEmulator;

namespace em = emulators;

AddEmulatorDialog::AddEmulatorDialog(const ScreenContext& context, EmulatorSetupWindow* setup, QWidget* parent)
    : QWidget(parent), ctx_(context), setup_(setup), ini_(settings::kFile) {
  setObjectName(ui::window);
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
  Addname->setObjectName(ui::Addname);
  Addloc = new QLineEdit;
  Addloc->setObjectName(ui::Addloc);
  AddFormBox = new QComboBox;
  AddFormBox->setObjectName(ui::AddFormBox);
  AddFormBox->setEditable(true);
  Addargs = new QLineEdit;
  Addargs->setObjectName(ui::Addargs);
  Addargs->setPlaceholderText(QStringLiteral("{game}"));
  Addargs->setToolTip(
      QStringLiteral("What the emulator gets after its name; {game}, {name}, {folder} and {stem} each become one "
                     "argument. Empty: the game's file alone."));
  browseButton_ = new QPushButton(QStringLiteral("Browse"));
  browseButton_->setObjectName(ui::browseButton);
  okButton_ = new QPushButton(QStringLiteral("OK"));
  okButton_->setObjectName(ui::okButton);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
  cancelButton_->setObjectName(ui::cancelButton);
  g->addWidget(new QLabel(QStringLiteral("Emulator Name")), 1, 0);
  g->addWidget(Addname, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Emulator Location")), 2, 0);
  g->addWidget(Addloc, 2, 1);
  g->addWidget(browseButton_, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Emulator Format")), 3, 0);
  g->addWidget(AddFormBox, 3, 1, 1, 2);
  auto* argumentsLabel = new QLabel(QStringLiteral("Arguments"));
  argumentsLabel->setBuddy(Addargs);
  g->addWidget(argumentsLabel, 4, 0);
  g->addWidget(Addargs, 4, 1, 1, 2);
  g->addWidget(okButton_, 5, 1);
  g->addWidget(cancelButton_, 5, 2);
}

void AddEmulatorDialog::connectWidgets() {
  connect(browseButton_, &QPushButton::clicked, this, &AddEmulatorDialog::browseClicked);
  connect(okButton_, &QPushButton::clicked, this, &AddEmulatorDialog::okClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
}

void AddEmulatorDialog::loadValues() {
  // "Empty" names no folder: the file dialog then starts where it likes.
  startFolder_ = settings::folder(ini_, settings::kEmDir).value_or(std::string());
  for (const em::SystemName& s : em::systemNames()) AddFormBox->addItem(QString::fromUtf8(s.displayName));
  AddFormBox->setCurrentIndex(-1);
  AddFormBox->setEditText(QString::fromUtf8(em::registry::kSelectFormat));
}

void AddEmulatorDialog::browseClicked() {
  // Programs here mostly have no ending, so all files are offered too.
  const QString chosen =
      ctx_.prompter->openFile(this, QStringLiteral("Please select the Emualtor executable"), qs(startFolder_),
                              QStringLiteral("Executables (*.exe *.bat *.com);;All Files (*)"));
  // A cancelled dialog leaves what was typed.
  if (!chosen.isEmpty()) Addloc->setText(chosen);
}

void AddEmulatorDialog::okClicked() {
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
