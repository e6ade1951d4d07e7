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

  Deleteboxitems = new QStringListModel(this);
  Deletebox = new QListView(this);
  Deletebox->setObjectName(ui::Deletebox);
  Deletebox->setUniformItemSizes(true);
  Deletebox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Deletebox->setSelectionMode(QAbstractItemView::SingleSelection);
  Deletebox->setModel(Deleteboxitems);

  deleteButton_ = new QPushButton(QStringLiteral("Delete"), this);
  deleteButton_->setObjectName(ui::deleteButton);
  OKbut = new QPushButton(QStringLiteral("OK"), this);
  OKbut->setObjectName(ui::OKbut);
  log = new LogModel(this);
  logView_ = makeLogView(this, log, ui::logView);
  Prog = new QProgressBar(this);
  Prog->setObjectName(ui::Prog);
  Prog->setAlignment(Qt::AlignCenter);
  Prog->hide();

  auto* grid = new QGridLayout(this);
  grid->addWidget(headingLabel_, 0, 0, 1, 2);
  grid->addWidget(instructionsLabel_, 1, 0, 1, 2);
  grid->addWidget(warningLabel_, 2, 0, 1, 2);
  grid->addWidget(Deletebox, 3, 0);
  grid->addWidget(logView_, 3, 1);
  grid->addWidget(Prog, 4, 0, 1, 2);
  grid->addWidget(deleteButton_, 5, 0, Qt::AlignLeft);
  grid->addWidget(OKbut, 5, 1, Qt::AlignRight);
  grid->setRowStretch(3, 1);

  connect(deleteButton_, &QPushButton::clicked, this, &DeleteGamesWindow::deleteClicked);
  connect(OKbut, &QPushButton::clicked, this, &DeleteGamesWindow::OKbut_Click);

  Deleteboxload();
}

void DeleteGamesWindow::Deleteboxload() {
  // The same list the main window offers (a missing entry shows the name
  // before it again); this window keeps no position of its own.
  browse::WindowState scratch;
  CDS_CIni games(gamesdb::kFile);
  QStringList names;
  for (const std::string& n : browse::gameList(games, scratch)) names << qs(n);
  // The row that looks chosen is the one Delete takes: the same row as
  // before (or the new last one), the first on opening.
  const QModelIndex before = Deletebox->currentIndex();
  const int row = before.isValid() ? before.row() : 0;
  Deleteboxitems->setStringList(names);
  if (!names.isEmpty()) selectGame(std::min(row, static_cast<int>(names.size()) - 1));
}

void DeleteGamesWindow::selectGame(int row) {
  const QModelIndex index = Deleteboxitems->index(row);
  Deletebox->setCurrentIndex(index);
  Deletebox->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

void DeleteGamesWindow::deleteClicked() { Deletesearch(); }

void DeleteGamesWindow::Deletesearch() {
  busy_ = true;
  OKbut->setEnabled(false);
  Prog->setVisible(true);
  const QModelIndexList chosen = Deletebox->selectionModel()->selectedIndexes();
  Delname = chosen.isEmpty() ? std::string() : ss(chosen.first().data().toString());
  Delfound.clear();

  search_ = {};
  Expected<maintenance::DeleteSearch> found = maintenance::DeleteSearch{};
  {
    WindowProgress progress(*log, *logView_, *Prog);
    found = maintenance::searchGame(Delname, progress);
  }
  busy_ = false;
  if (!found) {
    log->append(std::string(maintenance::kDeleteFailed) + found.error().message);
    log->flush();
    OKbut->setEnabled(true);
    return;
  }
  search_ = std::move(*found);
  if (search_.found == 0) {
    OKbut->setEnabled(true);
    return;
  }
  Delfound = std::to_string(search_.found);
  Prompter& prompter = *host_.context().prompter;
  // Deleting cannot be undone: the stop icon, and No answers a hasty Enter.
  if (prompter.riskyQuestion(this, qs(maintenance::kConfirmText + Delname), qs(maintenance::kConfirmTitle))) {
    prompter.message(this, qs(maintenance::kGoDelete));
    Deleterewrite();
  } else {
    prompter.message(this, qs(maintenance::kDontDelete));
    OKbut->setEnabled(true);
  }
}

void DeleteGamesWindow::Deleterewrite() {
  busy_ = true;
  Expected<maintenance::DeleteResult> result = maintenance::DeleteResult{};
  {
    WindowProgress progress(*log, *logView_, *Prog);
    result = maintenance::rewriteWithout(search_.table, Delname, progress);
  }
  search_ = {};
  busy_ = false;
  if (result) {
    refreshMainWindow(result->written);
  } else {
    host_.context().prompter->message(this, qs(maintenance::kDeleteFailed + result.error().message));
  }
  Deleteboxload();
  OKbut->setEnabled(true);
}

void DeleteGamesWindow::refreshMainWindow(int64_t count) { emit host_.gamesDeleted(count); }

void DeleteGamesWindow::OKbut_Click() { close(); }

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
