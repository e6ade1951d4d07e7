#include "ImportFolderDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <climits>

#include "MaintenanceHost.h"
#include "shared/ControlNames.h"
#include "ini/CDS_CIni.h"
#include "ini/Text.h"
#include "maintenance/AddGame.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::importFolder;

ImportFolderDialog::ImportFolderDialog(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(ui::window);
  setWindowTitle(qs(importer::kTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(560, 260);

  auto* heading = new QLabel(QStringLiteral("Add every game file of a folder to your collection."), this);
  heading->setWordWrap(true);
  folderBox_ = new QLineEdit(this);
  folderBox_->setObjectName(ui::Folderbox);
  folderBox_->setPlaceholderText(QStringLiteral("The folder that holds the games"));
  folderButton_ = new QPushButton(QStringLiteral("..."), this);
  folderButton_->setObjectName(ui::Folderbut);
  formatBox_ = new QComboBox(this);
  formatBox_->setObjectName(ui::formatbox);
  for (const std::string& f : maintenance::formats()) formatBox_->addItem(qs(f));
  arcadeEmulatorBox_ = new QComboBox(this);
  arcadeEmulatorBox_->setObjectName(ui::Arcadebox);
  for (const std::string& a : maintenance::arcadeTypes()) arcadeEmulatorBox_->addItem(qs(a));
  importButton_ = new QPushButton(QStringLiteral("Import"), this);
  importButton_->setObjectName(ui::Importbut);
  importButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton_->setObjectName(ui::Cancelbut);
  progressBar_ = new QProgressBar(this);
  progressBar_->setAlignment(Qt::AlignCenter);
  progressBar_->setObjectName(ui::Prog);
  progressBar_->setRange(0, 1);
  progressBar_->setValue(0);
  stateLabel_ = new QLabel(this);
  stateLabel_->setObjectName(ui::Statelab);

  auto* arcadeLabel = new QLabel(QStringLiteral("Arcade emulator"), this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(heading, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Folder"), this), 1, 0);
  grid->addWidget(folderBox_, 1, 1);
  grid->addWidget(folderButton_, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Format"), this), 2, 0);
  grid->addWidget(formatBox_, 2, 1, 1, 2);
  grid->addWidget(arcadeLabel, 3, 0);
  grid->addWidget(arcadeEmulatorBox_, 3, 1, 1, 2);
  grid->addWidget(progressBar_, 4, 0, 1, 3);
  grid->addWidget(stateLabel_, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(importButton_);
  buttons->addWidget(cancelButton_);
  grid->addLayout(buttons, 6, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);

  connect(folderButton_, &QPushButton::clicked, this, &ImportFolderDialog::chooseFolder);
  connect(importButton_, &QPushButton::clicked, this, &ImportFolderDialog::startImport);
  connect(cancelButton_, &QPushButton::clicked, this, &ImportFolderDialog::cancelClicked);
  connect(formatBox_, &QComboBox::currentTextChanged, this, &ImportFolderDialog::formatChanged);
  connect(&work_, &BackgroundWork::progressed, this, &ImportFolderDialog::progressed);
  connect(formatBox_, &QComboBox::currentTextChanged, arcadeLabel,
          [this, arcadeLabel] { arcadeLabel->setVisible(arcadeEmulatorBox_->isVisibleTo(this)); });
  formatChanged();
  arcadeLabel->setVisible(false);

  const std::string roms = setting(settings::kRomsDir);
  if (!roms.empty() && roms != settings::kEmpty) folderBox_->setText(qs(roms));
}

ImportFolderDialog::~ImportFolderDialog() = default;

std::string ImportFolderDialog::setting(settings::Key key) const {
  CDS_CIni ini(settings::kFile);
  return settings::read(ini, key);
}

void ImportFolderDialog::formatChanged() {
  arcadeEmulatorBox_->setVisible(formatBox_->currentText() == QLatin1String("Arcade"));
}

void ImportFolderDialog::chooseFolder() {
  const std::string roms = setting(settings::kRomsDir);
  const QString start = folderBox_->text().isEmpty() && roms != settings::kEmpty ? qs(roms) : folderBox_->text();
  const QString chosen = host_.context().prompter->folder(this, QStringLiteral("Which folder holds the games?"), start);
  if (!chosen.isEmpty()) folderBox_->setText(chosen);  // a cancelled dialog changes nothing
}

void ImportFolderDialog::startImport() {
  if (running()) return;
  if (folderBox_->text().trimmed().isEmpty()) {
    host_.context().prompter->message(this, QStringLiteral("Please choose the folder to import."));
    return;
  }
  importer::Request request;
  request.folder = ss(folderBox_->text().trimmed());
  request.format = ss(formatBox_->currentText());
  if (request.format == "Arcade") request.arcadeType = ss(arcadeEmulatorBox_->currentText());
  request.picturesDir = setting(settings::kPicturesDir);
  request.musicDir = setting(settings::kMusicDir);

  importButton_->setEnabled(false);
  folderButton_->setEnabled(false);
  formatBox_->setEnabled(false);
  arcadeEmulatorBox_->setEnabled(false);
  progressBar_->setRange(0, 0);  // busy until the files are counted
  stateLabel_->setText(QStringLiteral("Looking for games..."));

  work_.run([request](Progress& progress) { return importer::importFolder(request, progress); },
            [this](const Expected<importer::Summary>& result) { done(result); });
}

void ImportFolderDialog::progressed(qint64 done, qint64 total, const QString& name) {
  if (!running()) return;
  progressBar_->setRange(0, static_cast<int>(std::min<qint64>(total, INT_MAX)));
  progressBar_->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
  stateLabel_->setText(name.isEmpty() ? QStringLiteral("Adding the games and sorting the collection...")
                                   : QStringLiteral("%1 of %2: %3").arg(done).arg(total).arg(name));
}

void ImportFolderDialog::done(const Expected<importer::Summary>& result) {
  progressBar_->setRange(0, 1);
  progressBar_->setValue(1);
  if (!result) {
    stateLabel_->setText(QString());
    importButton_->setEnabled(true);
    folderButton_->setEnabled(true);
    formatBox_->setEnabled(true);
    arcadeEmulatorBox_->setEnabled(true);
    host_.context().prompter->message(this, QStringLiteral("Nothing was imported: %1").arg(qs(result.error().message)));
    return;
  }
  host_.context().prompter->message(this, qs(importer::summaryText(*result)));
  if (result->added > 0) {
    emit host_.gamesChanged("1");
  }
  emit finished();
  close();
}

void ImportFolderDialog::cancelClicked() {
  if (running()) {
    work_.cancel();  // the worker stops at the next file; done() reports it
    stateLabel_->setText(QStringLiteral("Cancelling..."));
    return;
  }
  close();
}

void ImportFolderDialog::closeEvent(QCloseEvent* event) {
  if (running()) {
    work_.cancel();
    event->ignore();  // closes once the worker has stopped
    connect(this, &ImportFolderDialog::finished, this, &QWidget::close, Qt::UniqueConnection);
    return;
  }
  QWidget::closeEvent(event);  // the hand-over brings the main window back
}

}  // namespace vantor
