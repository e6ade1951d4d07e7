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
  Folderbox = new QLineEdit(this);
  Folderbox->setObjectName(ui::Folderbox);
  Folderbox->setPlaceholderText(QStringLiteral("The folder that holds the games"));
  Folderbut = new QPushButton(QStringLiteral("..."), this);
  Folderbut->setObjectName(ui::Folderbut);
  formatbox = new QComboBox(this);
  formatbox->setObjectName(ui::formatbox);
  for (const std::string& f : maintenance::formats()) formatbox->addItem(qs(f));
  Arcadebox = new QComboBox(this);
  Arcadebox->setObjectName(ui::Arcadebox);
  for (const std::string& a : maintenance::arcadeTypes()) Arcadebox->addItem(qs(a));
  Importbut = new QPushButton(QStringLiteral("Import"), this);
  Importbut->setObjectName(ui::Importbut);
  Importbut->setDefault(true);
  Cancelbut = new QPushButton(QStringLiteral("Cancel"), this);
  Cancelbut->setObjectName(ui::Cancelbut);
  Prog = new QProgressBar(this);
  Prog->setAlignment(Qt::AlignCenter);
  Prog->setObjectName(ui::Prog);
  Prog->setRange(0, 1);
  Prog->setValue(0);
  Statelab = new QLabel(this);
  Statelab->setObjectName(ui::Statelab);

  auto* arcadeLabel = new QLabel(QStringLiteral("Arcade emulator"), this);
  auto* grid = new QGridLayout(this);
  grid->addWidget(heading, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Folder"), this), 1, 0);
  grid->addWidget(Folderbox, 1, 1);
  grid->addWidget(Folderbut, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Format"), this), 2, 0);
  grid->addWidget(formatbox, 2, 1, 1, 2);
  grid->addWidget(arcadeLabel, 3, 0);
  grid->addWidget(Arcadebox, 3, 1, 1, 2);
  grid->addWidget(Prog, 4, 0, 1, 3);
  grid->addWidget(Statelab, 5, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Importbut);
  buttons->addWidget(Cancelbut);
  grid->addLayout(buttons, 6, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);

  connect(Folderbut, &QPushButton::clicked, this, &ImportFolderDialog::Folderbut_Click);
  connect(Importbut, &QPushButton::clicked, this, &ImportFolderDialog::Importbut_Click);
  connect(Cancelbut, &QPushButton::clicked, this, &ImportFolderDialog::Cancelbut_Click);
  connect(formatbox, &QComboBox::currentTextChanged, this, &ImportFolderDialog::formatChanged);
  connect(&work_, &BackgroundWork::progressed, this, &ImportFolderDialog::progressed);
  connect(formatbox, &QComboBox::currentTextChanged, arcadeLabel,
          [this, arcadeLabel] { arcadeLabel->setVisible(Arcadebox->isVisibleTo(this)); });
  formatChanged();
  arcadeLabel->setVisible(false);

  const std::string roms = setting(settings::kRomsDir);
  if (!roms.empty() && roms != settings::kEmpty) Folderbox->setText(qs(roms));
}

ImportFolderDialog::~ImportFolderDialog() = default;

std::string ImportFolderDialog::setting(settings::Key key) const {
  CDS_CIni ini(settings::kFile);
  return settings::read(ini, key);
}

void ImportFolderDialog::formatChanged() { Arcadebox->setVisible(formatbox->currentText() == QLatin1String("Arcade")); }

void ImportFolderDialog::Folderbut_Click() {
  const std::string roms = setting(settings::kRomsDir);
  const QString start = Folderbox->text().isEmpty() && roms != settings::kEmpty ? qs(roms) : Folderbox->text();
  const QString chosen = host_.context().prompter->folder(this, QStringLiteral("Which folder holds the games?"), start);
  if (!chosen.isEmpty()) Folderbox->setText(chosen);  // a cancelled dialog changes nothing
}

void ImportFolderDialog::Importbut_Click() {
  if (running()) return;
  if (Folderbox->text().trimmed().isEmpty()) {
    host_.context().prompter->message(this, QStringLiteral("Please choose the folder to import."));
    return;
  }
  importer::Request request;
  request.folder = ss(Folderbox->text().trimmed());
  request.format = ss(formatbox->currentText());
  if (request.format == "Arcade") request.arcadeType = ss(Arcadebox->currentText());
  request.picturesDir = setting(settings::kPicturesDir);
  request.musicDir = setting(settings::kMusicDir);

  Importbut->setEnabled(false);
  Folderbut->setEnabled(false);
  formatbox->setEnabled(false);
  Arcadebox->setEnabled(false);
  Prog->setRange(0, 0);  // busy until the files are counted
  Statelab->setText(QStringLiteral("Looking for games..."));

  work_.run([request](Progress& progress) { return importer::importFolder(request, progress); },
            [this](const Expected<importer::Summary>& result) { done(result); });
}

void ImportFolderDialog::progressed(qint64 done, qint64 total, const QString& name) {
  if (!running()) return;
  Prog->setRange(0, static_cast<int>(std::min<qint64>(total, INT_MAX)));
  Prog->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
  Statelab->setText(name.isEmpty() ? QStringLiteral("Adding the games and sorting the collection...")
                                   : QStringLiteral("%1 of %2: %3").arg(done).arg(total).arg(name));
}

void ImportFolderDialog::done(const Expected<importer::Summary>& result) {
  Prog->setRange(0, 1);
  Prog->setValue(1);
  if (!result) {
    Statelab->setText(QString());
    Importbut->setEnabled(true);
    Folderbut->setEnabled(true);
    formatbox->setEnabled(true);
    Arcadebox->setEnabled(true);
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

void ImportFolderDialog::Cancelbut_Click() {
  if (running()) {
    work_.cancel();  // the worker stops at the next file; done() reports it
    Statelab->setText(QStringLiteral("Cancelling..."));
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
