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
  nameBox_ = new QLineEdit;
  nameBox_->setObjectName(ui::Addname);
  programBox_ = new QLineEdit;
  programBox_->setObjectName(ui::Addloc);
  formatBox_ = new QComboBox;
  formatBox_->setObjectName(ui::AddFormBox);
  formatBox_->setEditable(true);
  argumentsBox_ = new QLineEdit;
  argumentsBox_->setObjectName(ui::Addargs);
  argumentsBox_->setPlaceholderText(QStringLiteral("{game}"));
  argumentsBox_->setToolTip(
      QStringLiteral("What the emulator gets after its name; {game}, {name}, {file}, {folder} and {stem} each become one "
                     "argument. Empty: the game's file alone."));
  browseButton_ = new QPushButton(QStringLiteral("Browse"));
  browseButton_->setObjectName(ui::browseButton);
  okButton_ = new QPushButton(QStringLiteral("OK"));
  okButton_->setObjectName(ui::okButton);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
  cancelButton_->setObjectName(ui::cancelButton);
  g->addWidget(new QLabel(QStringLiteral("Emulator Name")), 1, 0);
  g->addWidget(nameBox_, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Emulator Location")), 2, 0);
  g->addWidget(programBox_, 2, 1);
  g->addWidget(browseButton_, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Emulator Format")), 3, 0);
  g->addWidget(formatBox_, 3, 1, 1, 2);
  auto* argumentsLabel = new QLabel(QStringLiteral("Arguments"));
  argumentsLabel->setBuddy(argumentsBox_);
  g->addWidget(argumentsLabel, 4, 0);
  g->addWidget(argumentsBox_, 4, 1, 1, 2);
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
  for (const em::SystemName& s : em::systemNames()) formatBox_->addItem(QString::fromUtf8(s.displayName));
  formatBox_->setCurrentIndex(-1);
  formatBox_->setEditText(QString::fromUtf8(em::registry::kSelectFormat));
}

void AddEmulatorDialog::browseClicked() {
  // Programs here mostly have no ending, so all files are offered too.
  const QString chosen =
      ctx_.prompter->openFile(this, QStringLiteral("Please select the Emualtor executable"), qs(startFolder_),
                              QStringLiteral("Executables (*.exe *.bat *.com);;All Files (*)"));
  // A cancelled dialog leaves what was typed.
  if (!chosen.isEmpty()) programBox_->setText(chosen);
}

void AddEmulatorDialog::okClicked() {
  const Expected<em::registry::Registration> r =
      em::registry::registerEmulator(ini_, ss(nameBox_->text()), ss(programBox_->text()), ss(formatBox_->currentText()),
                                     ss(argumentsBox_->text()));
  if (!r) {
    ctx_.prompter->message(this, qs(r.error().message), kAppTitle);
    return;
  }
  EmulatorSetupWindow* setup = setup_;
  if (setup) setup->refreshRegisteredLists();
  close();
  if (setup) {
    setup->show();
    setup->raise();
    setup->activateWindow();
  }
}

}  // namespace vantor
