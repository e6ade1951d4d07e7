#include "DeleteGamesWindow.h"

#include <QCloseEvent>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>

#include "shared/ControlNames.h"
#include "MaintenanceLog.h"
#include "MaintenanceHost.h"
#include "MaintenanceMenu.h"
#include "shared/ScreenHandover.h"
#include "browse/Browse.h"
#include "ini/CDS_CIni.h"
#include "store/GamesDatabase.h"

namespace vantor {

namespace ui = controls::deleteGames;

DeleteGamesWindow::DeleteGamesWindow(MaintenanceHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(ui::window);
  setWindowTitle(qs(maintenance::kDeleteCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 480);

  auto label = [this](controls::Name name, const char* text) {
    auto* l = new QLabel(qs(text), this);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
  };
  headingLabel_ = label(ui::headingLabel, maintenance::kDeleteHeading);
  headingShadowLabel_ = label(ui::headingShadowLabel, maintenance::kDeleteHeading);
  // A second copy of the heading, meant to be drawn under it as a shadow. The
  // theme draws no text shadows, so it stays hidden; it keeps its name
  // ("Label4") for whatever looks the heading up by it.
  headingShadowLabel_->hide();
  instructionsLabel_ = label(ui::instructionsLabel, maintenance::kDeleteInstructions);
  warningLabel_ = label(ui::warningLabel, maintenance::kDeleteWarning);

  gameNames_ = new QStringListModel(this);
  gameList_ = new QListView(this);
  gameList_->setObjectName(ui::Deletebox);
  gameList_->setUniformItemSizes(true);
  gameList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gameList_->setSelectionMode(QAbstractItemView::SingleSelection);
  gameList_->setModel(gameNames_);

  deleteButton_ = new QPushButton(QStringLiteral("Delete"), this);
  deleteButton_->setObjectName(ui::deleteButton);
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(ui::OKbut);
  log_ = new LogModel(this);
  logView_ = makeLogView(this, log_, ui::logView);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(ui::Prog);
  progressBar_->setAlignment(Qt::AlignCenter);
  progressBar_->hide();

  auto* grid = new QGridLayout(this);
  grid->addWidget(headingLabel_, 0, 0, 1, 2);
  grid->addWidget(instructionsLabel_, 1, 0, 1, 2);
  grid->addWidget(warningLabel_, 2, 0, 1, 2);
  grid->addWidget(gameList_, 3, 0);
  grid->addWidget(logView_, 3, 1);
  grid->addWidget(progressBar_, 4, 0, 1, 2);
  grid->addWidget(deleteButton_, 5, 0, Qt::AlignLeft);
  grid->addWidget(okButton_, 5, 1, Qt::AlignRight);
  grid->setRowStretch(3, 1);

  connect(deleteButton_, &QPushButton::clicked, this, &DeleteGamesWindow::deleteClicked);
  connect(okButton_, &QPushButton::clicked, this, &DeleteGamesWindow::okClicked);

  loadGameList();
}

void DeleteGamesWindow::loadGameList() {
  // The same list the main window offers (a number without an entry is left
  // out); this window keeps no position of its own.
  browse::WindowState scratch;
  CDS_CIni games(gamesdb::kFile);
  QStringList names;
  for (const std::string& n : browse::gameList(games, scratch)) names << qs(n);
  // The row that looks chosen is the one Delete takes: the same row as
  // before (or the new last one), the first on opening.
  const QModelIndex before = gameList_->currentIndex();
  const int row = before.isValid() ? before.row() : 0;
  gameNames_->setStringList(names);
  if (!names.isEmpty()) selectGame(std::min(row, static_cast<int>(names.size()) - 1));
}

void DeleteGamesWindow::selectGame(int row) {
  const QModelIndex index = gameNames_->index(row);
  gameList_->setCurrentIndex(index);
  gameList_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

void DeleteGamesWindow::deleteClicked() { searchChosenGame(); }

void DeleteGamesWindow::searchChosenGame() {
  busy_ = true;
  okButton_->setEnabled(false);
  progressBar_->setVisible(true);
  const QModelIndexList chosen = gameList_->selectionModel()->selectedIndexes();
  chosenName_ = chosen.isEmpty() ? std::string() : ss(chosen.first().data().toString());

  search_ = {};
  Expected<maintenance::DeleteSearch> found = maintenance::DeleteSearch{};
  {
    WindowProgress progress(*log_, *logView_, *progressBar_);
    found = maintenance::searchGame(chosenName_, progress);
  }
  busy_ = false;
  if (!found) {
    log_->append(std::string(maintenance::kDeleteFailed) + found.error().message);
    log_->flush();
    okButton_->setEnabled(true);
    return;
  }
  search_ = std::move(*found);
  if (search_.found == 0) {
    okButton_->setEnabled(true);
    return;
  }
  Prompter& prompter = *host_.context().prompter;
  // Deleting cannot be undone: the stop icon, and No answers a hasty Enter.
  if (prompter.riskyQuestion(this, qs(maintenance::kConfirmText + chosenName_), qs(maintenance::kConfirmTitle))) {
    prompter.message(this, qs(maintenance::kGoDelete));
    rewriteWithoutChosenGame();
  } else {
    prompter.message(this, qs(maintenance::kDontDelete));
    okButton_->setEnabled(true);
  }
}

void DeleteGamesWindow::rewriteWithoutChosenGame() {
  busy_ = true;
  Expected<maintenance::DeleteResult> result = maintenance::DeleteResult{};
  {
    WindowProgress progress(*log_, *logView_, *progressBar_);
    result = maintenance::rewriteWithout(search_.table, chosenName_, progress);
  }
  search_ = {};
  busy_ = false;
  if (result) {
    refreshMainWindow(result->written);
  } else {
    host_.context().prompter->message(this, qs(maintenance::kDeleteFailed + result.error().message));
  }
  loadGameList();
  okButton_->setEnabled(true);
}

void DeleteGamesWindow::refreshMainWindow(int64_t count) { emit host_.gamesDeleted(count); }

void DeleteGamesWindow::okClicked() { close(); }

void DeleteGamesWindow::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  // Every way out leads back to the maintenance menu, which keeps the main
  // window hidden in its turn.
  handover::passOn(this, new MaintenanceMenu(host_, host_.mainWindow()));
  QWidget::closeEvent(event);
}

}  // namespace vantor
