#include "ImportCollectionDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <climits>

#include "CollectionPreview.h"
#include "MaintenanceHost.h"
#include "collection/CollectionReader.h"
#include "shared/ControlNames.h"
#include "maintenance/AddGame.h"
#include "store/GamesDatabase.h"

namespace vantor {

namespace ui = controls::importCollection;
namespace {

const QString kTitle = QString::fromLatin1(collection::kTitle);
constexpr const char* kSkipSystem = "Skip these games";

int clampInt(qint64 n) { return static_cast<int>(std::clamp<qint64>(n, 0, INT_MAX)); }

// "1 game", "2 games".
QString count(qint64 n, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

ImportCollectionDialog::ImportCollectionDialog(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(ui::window);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1000, 600);

  // Create the widgets.
  auto* heading = new QLabel(QStringLiteral("Bring over the games of EmulationStation, Pegasus or RetroArch: pick the "
                                            "folder that holds their game lists (gamelist.xml, Pegasus' metadata "
                                            "files or .lpl playlists). Its subfolders are read too."),
                             this);
  heading->setWordWrap(true);
  folderBox_ = named(new QLineEdit(this), ui::Folderbox);
  folderBox_->setPlaceholderText(QStringLiteral("The folder that holds the other front-end's files"));
  folderButton_ = named(new QPushButton(QStringLiteral("..."), this), ui::Folderbut);
  readButton_ = named(new QPushButton(QStringLiteral("Read"), this), ui::Readbut);
  preview_ = new CollectionPreview(this);
  previewTable_ = named(new QTableView(this), ui::Previewbox);
  previewTable_->setModel(preview_);
  previewTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  previewTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  previewTable_->verticalHeader()->setVisible(false);
  // One line per game; long paths keep their start and their file name.
  previewTable_->setWordWrap(false);
  previewTable_->setTextElideMode(Qt::ElideMiddle);
  previewTable_->verticalHeader()->setDefaultSectionSize(previewTable_->fontMetrics().height() + 6);
  previewTable_->horizontalHeader()->setStretchLastSection(true);
  previewTable_->setColumnWidth(CollectionPreview::Name, 200);
  previewTable_->setColumnWidth(CollectionPreview::System, 110);
  previewTable_->setColumnWidth(CollectionPreview::File, 220);
  previewTable_->setColumnWidth(CollectionPreview::Verdict, 220);
  problemsList_ = named(new QListWidget(this), ui::Problemsbox);
  problemsList_->setMaximumHeight(90);
  problemsList_->setWordWrap(true);
  problemsList_->setVisible(false);
  arcadeEmulatorLabel_ = named(new QLabel(QStringLiteral("Arcade emulator"), this), ui::Arcadelab);
  arcadeEmulatorBox_ = named(new QComboBox(this), ui::Arcadebox);
  for (const std::string& a : maintenance::arcadeTypes()) arcadeEmulatorBox_->addItem(qs(a));
  arcadeEmulatorBox_->setCurrentText(QStringLiteral("MAME"));
  arcadeEmulatorLabel_->setVisible(false);
  arcadeEmulatorBox_->setVisible(false);
  progressBar_ = named(new QProgressBar(this), ui::Prog);
  progressBar_->setAlignment(Qt::AlignCenter);
  progressBar_->setRange(0, 1);
  progressBar_->setValue(0);
  stateLabel_ = named(new QLabel(this), ui::Statelab);
  stateLabel_->setWordWrap(true);
  importButton_ = named(new QPushButton(QStringLiteral("Import"), this), ui::Importbut);
  importButton_->setEnabled(false);
  cancelButton_ = named(new QPushButton(QStringLiteral("Cancel"), this), ui::Cancelbut);

  auto* grid = new QGridLayout(this);
  grid->addWidget(heading, 0, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Folder"), this), 1, 0);
  grid->addWidget(folderBox_, 1, 1);
  grid->addWidget(folderButton_, 1, 2);
  grid->addWidget(readButton_, 1, 3);
  grid->addWidget(previewTable_, 2, 0, 1, 4);
  grid->addWidget(problemsList_, 3, 0, 1, 4);
  grid->addWidget(arcadeEmulatorLabel_, 4, 0);
  grid->addWidget(arcadeEmulatorBox_, 4, 1, 1, 3);
  grid->addWidget(progressBar_, 5, 0, 1, 4);
  grid->addWidget(stateLabel_, 6, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(importButton_);
  buttons->addWidget(cancelButton_);
  grid->addLayout(buttons, 7, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);

  // Connect them.
  connect(folderButton_, &QPushButton::clicked, this, &ImportCollectionDialog::chooseFolder);
  connect(readButton_, &QPushButton::clicked, this, &ImportCollectionDialog::startReading);
  connect(folderBox_, &QLineEdit::returnPressed, this, &ImportCollectionDialog::startReading);
  connect(importButton_, &QPushButton::clicked, this, &ImportCollectionDialog::startImport);
  connect(cancelButton_, &QPushButton::clicked, this, &ImportCollectionDialog::cancelClicked);
  connect(&work_, &BackgroundWork::progressed, this, &ImportCollectionDialog::progressed);
}

ImportCollectionDialog::~ImportCollectionDialog() = default;

void ImportCollectionDialog::chooseFolder() {
  const QString start = folderBox_->text().trimmed().isEmpty() ? QDir::homePath() : folderBox_->text().trimmed();
  const QString chosen =
      host_.context().prompter->folder(this, QStringLiteral("Which folder holds the other front-end's files?"), start);
  if (chosen.isEmpty()) return;  // a cancelled dialog changes nothing
  folderBox_->setText(chosen);
  startReading();
}

void ImportCollectionDialog::setBusy(bool busy) {
  folderBox_->setEnabled(!busy);
  folderButton_->setEnabled(!busy);
  readButton_->setEnabled(!busy);
  arcadeEmulatorBox_->setEnabled(!busy);
  importButton_->setEnabled(!busy && plan_.adding > 0);
  if (busy) {
    progressBar_->setRange(0, 0);  // busy until there is something to count
  } else {
    progressBar_->setRange(0, 1);
    progressBar_->setValue(1);
  }
}

void ImportCollectionDialog::progressed(qint64 done, qint64 total, const QString& text) {
  // Nothing is shown until there is something to count.
  if (!running() || work_.cancelRequested() || total <= 0) return;
  progressBar_->setRange(0, clampInt(total));
  progressBar_->setValue(clampInt(done));
  stateLabel_->setText(text);
}

struct ImportCollectionDialog::Reading {
  collection::ReadResult result;
  Expected<std::vector<collection::OwnedGame>> owned = std::vector<collection::OwnedGame>{};
};

void ImportCollectionDialog::startReading() {
  if (running()) return;
  const QString folder = folderBox_->text().trimmed();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    host_.context().prompter->message(
        this, folder.isEmpty() ? QStringLiteral("Please choose the folder to read.")
                               : QStringLiteral("The folder %1 cannot be read.").arg(folder),
        kTitle);
    return;
  }
  // The preview shows the old games until the new ones are in; it lets go
  // of them before the worker replaces them.
  preview_->clear();
  problemsList_->clear();
  problemsList_->setVisible(false);
  plan_ = collection::Plan{};
  imported_ = false;
  cancelButton_->setText(QStringLiteral("Cancel"));
  setBusy(true);
  stateLabel_->setText(QStringLiteral("Looking for game lists..."));

  work_.run(
      [folder](Progress& progress) {
        Reading read;
        read.result = collection::readCollection(folder, progress);
        if (!read.result.cancelled) read.owned = collection::databaseGames();
        return read;
      },
      [this](Reading read) { readDone(read); });
}

void ImportCollectionDialog::readDone(Reading& read) {
  if (closeRequested_) {
    close();
    return;
  }
  const bool cancelled = read.result.cancelled;
  if (cancelled || !read.owned) {
    games_.clear();
    problems_.clear();
    setBusy(false);
    stateLabel_->setText(cancelled ? QStringLiteral("The reading was cancelled.") : QString());
    if (!cancelled)
      host_.context().prompter->message(
          this, QStringLiteral("The games database cannot be read: %1").arg(qs(read.owned.error().message)), kTitle);
    emit previewed();
    return;
  }
  games_ = std::move(read.result.games);
  problems_ = std::move(read.result.problems);
  owned_ = std::move(*read.owned);
  filesFound_ = read.result.files;
  for (const collection::FileProblem& p : problems_)
    problemsList_->addItem((p.passedOver ? QStringLiteral("Passed over: ") : QString()) + qs(collection::describe(p)));
  problemsList_->setVisible(!problems_.empty());
  askForFolders();
  askForSystems();
  showPlan();
  setBusy(false);
  emit previewed();
}

void ImportCollectionDialog::askForFolders() {
  // Once per folder that is not there (one per system of EmulationStation's
  // lists kept away from the games), with the reason it was looked for there.
  std::vector<std::string> asked;
  for (size_t i = 0; i < games_.size(); ++i) {
    const collection::ForeignGame& g = games_[i];
    if (g.missingBase.empty() || std::find(asked.begin(), asked.end(), g.missingBase) != asked.end()) continue;
    const std::string base = g.missingBase;
    asked.push_back(base);
    Prompter& prompter = *host_.context().prompter;
    const QString system = qs(g.system);
    const QString text = QStringLiteral("%1\n\nDo you know where the games of \"%2\" are? Yes lets you choose their "
                                        "folder; No skips them.")
                             .arg(qs(g.missingBaseReason), system);
    if (!prompter.question(this, text, kTitle)) continue;
    const QString folder = prompter.folder(this, QStringLiteral("Which folder holds the games of \"%1\"?").arg(system),
                                           QDir::homePath());
    if (!folder.isEmpty()) collection::rebase(games_, base, ss(QDir::cleanPath(folder)));
  }
}

void ImportCollectionDialog::askForSystems() {
  answers_.clear();
  QStringList choices;
  for (const std::string& f : maintenance::formats()) choices << qs(f);
  // Only systems with games to add are asked: the others are skipped anyway.
  for (const collection::UnknownSystem& s : collection::unknownSystems(games_, true)) {
    const QString text = QStringLiteral("Vantor does not know the system \"%1\" (%2). Which system %3 for?")
                             .arg(qs(s.name), count(s.games, "game", "games"),
                                  s.games == 1 ? QStringLiteral("is it") : QStringLiteral("are they"));
    // Nothing is chosen at first, so that Enter cannot file the games
    // under a system by chance; declining skips them, and says so.
    const int chosen =
        host_.context().prompter->chooseFrom(this, text, choices, -1, QString::fromLatin1(kSkipSystem), kTitle);
    const bool known = chosen >= 0 && chosen < choices.size();
    collection::answer(answers_, s.name, known ? ss(choices[chosen]) : std::string());
  }
}

void ImportCollectionDialog::showPlan() {
  plan_ = collection::planCollection(games_, answers_, owned_);
  preview_->show(games_, plan_);
  bool arcade = false;
  for (const collection::PlannedGame& p : plan_.games)
    arcade = arcade || (p.verdict == collection::Verdict::Add && p.format == gamesdb::kArcade);
  arcadeEmulatorLabel_->setVisible(arcade);
  arcadeEmulatorBox_->setVisible(arcade);

  qint64 unreadable = 0, passedOver = 0;
  for (const collection::FileProblem& p : problems_) ++(p.passedOver ? passedOver : unreadable);
  QString state;
  if (filesFound_ == 0)
    state = QStringLiteral("No game lists were found in this folder.");
  else
    state = QStringLiteral("%1 will be added, %2 skipped.")
                .arg(count(plan_.adding, "game", "games"))
                .arg(plan_.skipped);
  if (unreadable > 0) {
    if (unreadable == filesFound_)
      state += filesFound_ == 1 ? QStringLiteral(" The file found could not be read.")
                                : QStringLiteral(" None of the %1 files could be read.").arg(filesFound_);
    else
      state += QStringLiteral(" %1 of the %2 files could not be read and %3 left out.")
                   .arg(unreadable)
                   .arg(filesFound_)
                   .arg(unreadable == 1 ? QStringLiteral("is") : QStringLiteral("are"));
  }
  if (passedOver > 0)
    state += QStringLiteral(" %1 no games and %2 passed over.")
                 .arg(passedOver == 1 ? QStringLiteral("1 file holds") : QStringLiteral("%1 files hold").arg(passedOver))
                 .arg(passedOver == 1 ? QStringLiteral("is") : QStringLiteral("are"));
  stateLabel_->setText(state);
}

void ImportCollectionDialog::startImport() {
  if (running() || plan_.adding == 0) return;
  std::vector<Gamerec> records = collection::recordsToAdd(games_, plan_, ss(arcadeEmulatorBox_->currentText()));
  setBusy(true);
  stateLabel_->setText(QStringLiteral("Adding the games and sorting the collection..."));
  work_.run([records = std::move(records)](Progress& progress) { return importer::addGamesSorted(records, progress); },
            [this](const Expected<importer::Added>& outcome) { importDone(outcome); });
}

void ImportCollectionDialog::importDone(const Expected<importer::Added>& result) {
  setBusy(false);
  const bool ok = result.ok();
  const importer::Added outcome = ok ? *result : importer::Added{};
  if ((!ok || outcome.cancelled) && closeRequested_) {
    close();
    return;
  }
  if (!ok || outcome.cancelled) {
    stateLabel_->setText(QString());
    host_.context().prompter->message(
        this,
        ok ? qs(collection::summaryText(outcome, 0, 0))
           : QStringLiteral("Nothing was imported: %1").arg(qs(result.error().message)),
        kTitle);
    return;
  }
  // The games are in: the window says what was done and stays open for the
  // user to read it; Cancel has nothing left to cancel and becomes Close.
  imported_ = true;
  plan_.adding = 0;
  importButton_->setEnabled(false);
  cancelButton_->setText(QStringLiteral("Close"));
  qint64 unreadable = 0;
  for (const collection::FileProblem& p : problems_) unreadable += p.passedOver ? 0 : 1;
  stateLabel_->setText(QStringLiteral("The import is finished.\n") +
                       qs(collection::summaryText(outcome, plan_.skipped, unreadable)));
  if (outcome.added > 0) {
    emit host_.gamesChanged("1");
  }
  emit finished();
}

void ImportCollectionDialog::cancelClicked() {
  if (running()) {
    work_.cancel();  // the worker stops at its next step; its report ends the work
    stateLabel_->setText(QStringLiteral("Cancelling..."));
    return;
  }
  close();
}

void ImportCollectionDialog::closeEvent(QCloseEvent* event) {
  if (running()) {
    work_.cancel();
    closeRequested_ = true;
    event->ignore();  // closes once the worker has stopped
    return;
  }
  QWidget::closeEvent(event);  // the hand-over brings the main window back
}

}  // namespace vantor
