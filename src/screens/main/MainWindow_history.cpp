// Play history and favourites: the star beside the game's name (Favbut), the
// view box beside the game list (Viewbox), and the record of each run.
// The rules and the file writes are history's (core/history); the file's
// order of games is never changed here, the views only show it differently.
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <ctime>

#include "MainWindow.h"
#include "MessagePanels.h"
#include "shared/ControlNames.h"
#include "history/History.h"

namespace vantor {

namespace ui = controls::mainWindow;

namespace {

// The star and the view box come and go with the game list: viewers and the
// emulator set-up screen hide the list without asking the window.
class FollowGameList : public QObject {
 public:
  FollowGameList(QObject* parent, std::function<void()> follow) : QObject(parent), follow_(std::move(follow)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the list's own show and hide: a parent hiding (the window, or its
    // destruction) leaves nothing to follow.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) follow_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> follow_;
};

const QString kStarOn = QString(QChar(0x2605));
const QString kStarOff = QString(QChar(0x2606));

}  // namespace

void MainWindow::createHistoryControls() {
  favouriteButton_ = new QPushButton(this);
  favouriteButton_->setObjectName(ui::Favbut);
  favouriteButton_->setGeometry(712, 108, 36, 32);
  favouriteButton_->setCheckable(true);
  favouriteButton_->setFocusPolicy(Qt::TabFocus);
  favouriteButton_->setAccessibleName(QStringLiteral("Favourite"));
  favouriteButton_->setText(kStarOff);
  favouriteButton_->setToolTip(QStringLiteral("Mark this game as a favourite"));
  favouriteButton_->hide();

  listView_ = new QComboBox(this);
  listView_->setObjectName(ui::Viewbox);
  listView_->setGeometry(366, 514, 108, 30);
  for (const history::ViewChoice& c : history::viewChoices())
    listView_->addItem(QString::fromUtf8(c.label), QString::fromUtf8(c.key));
  listView_->setToolTip(QStringLiteral("Show the games: all, favourites only, or by last played, most played or name"));
  listView_->setAccessibleName(QStringLiteral("Games Selector view"));
  listView_->hide();
}

void MainWindow::connectHistoryControls() {
  connect(favouriteButton_, &QPushButton::clicked, this, &MainWindow::toggleFavourite);
  connect(listView_, &QComboBox::activated, this, &MainWindow::changeListView);
  gameList_->installEventFilter(new FollowGameList(gameList_, [this] { placeHistoryControls(); }));
}

void MainWindow::placeHistoryControls() {
  if (!revealed_) return;
  const bool listShown = !gameList_->isHidden();
  const bool locked = panels_->locking() || inSetupMode();
  favouriteButton_->setVisible(listShown && !noGames_ && !locked);
  listView_->setVisible(listShown);
  listView_->setEnabled(!locked);
}

void MainWindow::showFavourite() {
  std::string flag;
  if (!Gamesec.empty()) Gamesini.ReadValue(Gamesec, history::kFavourite, flag);
  const bool on = history::isFavourite(flag);
  favouriteButton_->setChecked(on);
  favouriteButton_->setText(on ? kStarOn : kStarOff);
  if (readOnly())
    favouriteButton_->setToolTip(QString::fromLatin1(kReadOnlyTip));
  else
    favouriteButton_->setToolTip(on ? QStringLiteral("A favourite: press to take it off the favourites")
                                    : QStringLiteral("Mark this game as a favourite"));
}

void MainWindow::toggleFavourite() {
  if (readOnly()) return;  // the star is off; a key cannot reach it either
  if (const Expected<bool> favourite = history::toggleFavourite(Gamesini, Gamesec); !favourite) {
    showFavourite();  // the star shows what the file holds
    showMessage(favourite.error().message);
    return;
  }
  showFavourite();
  // The favourites view changes with the star; the others keep their order.
  if (history::viewFromKey(ss(listView_->currentData().toString())) == history::View::Favourites) refillGameList();
}

void MainWindow::changeListView() {
  // Read-only: the view changes, it is just not remembered.
  if (!readOnly()) settings::write(Mainini, settings::kGameListView, ss(listView_->currentData().toString()));
  refillGameList();
}

void MainWindow::recordRun() {
  // Without a game read from the file there is nothing to record; in
  // read-only mode the game runs and nothing is recorded.
  if (Gamesec.empty() || readOnly()) return;
  if (const Status recorded = history::recordRun(Gamesini, Gamesec, history::isoTimestamp(std::time(nullptr)));
      !recorded) {
    showMessage("The game started, but its play history could not be saved: " + recorded.error().message);
    return;
  }
  if (history::viewFromKey(ss(listView_->currentData().toString())) != history::View::All) refillGameList();
}

names::NameList MainWindow::viewedNames(names::NameList fileOrder) {
  // The remembered view is taken when the list is first filled (the start-up
  // has repaired "vantor.ini" by then).
  if (!viewLoaded_) {
    viewLoaded_ = true;
    const std::string key = settings::read(Mainini, settings::kGameListView);
    const QSignalBlocker quiet(listView_);
    listView_->setCurrentIndex(listView_->findData(QString::fromUtf8(history::viewKey(history::viewFromKey(key)))));
  }
  const history::View view = history::viewFromKey(ss(listView_->currentData().toString()));
  if (view == history::View::All) return fileOrder;
  names::NameList items;
  for (const history::ListedGame& g : history::applyView(history::listedGames(Gamesini), view)) items.push_back(g.name);
  return items;
}

}  // namespace vantor
