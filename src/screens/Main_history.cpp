// Play history and favourites: the star beside the game's name (Favbut), the
// view box beside the game list (Viewbox), and the record of each run.
// The rules and the file writes are history's (core/history); the file's
// order of games is never changed here, the views only show it differently.
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <ctime>

#include "Main.h"
#include "history/History.h"

namespace vantor {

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

void Main::createHistoryControls() {
  Favbut = new QPushButton(this);
  Favbut->setObjectName(QStringLiteral("Favbut"));
  Favbut->setGeometry(712, 108, 36, 32);
  Favbut->setCheckable(true);
  Favbut->setFocusPolicy(Qt::TabFocus);
  Favbut->setAccessibleName(QStringLiteral("Favourite"));
  Favbut->setText(kStarOff);
  Favbut->setToolTip(QStringLiteral("Mark this game as a favourite"));
  Favbut->hide();

  Viewbox = new QComboBox(this);
  Viewbox->setObjectName(QStringLiteral("Viewbox"));
  Viewbox->setGeometry(366, 514, 108, 30);
  for (const history::ViewChoice& c : history::viewChoices())
    Viewbox->addItem(QString::fromUtf8(c.label), QString::fromUtf8(c.key));
  Viewbox->setToolTip(QStringLiteral("Show the games: all, favourites only, or by last played, most played or name"));
  Viewbox->setAccessibleName(QStringLiteral("Games Selector view"));
  Viewbox->hide();
}

void Main::wireHistory() {
  connect(Favbut, &QPushButton::clicked, this, &Main::Favbut_Click);
  connect(Viewbox, &QComboBox::activated, this, &Main::Viewbox_Click);
  gamebox->installEventFilter(new FollowGameList(gamebox, [this] { placeHistoryControls(); }));
}

void Main::placeHistoryControls() {
  if (!revealed_) return;
  const bool listShown = !gamebox->isHidden();
  const bool locked = panelLock_ || inSetupMode();
  Favbut->setVisible(listShown && !noGames_ && !locked);
  Viewbox->setVisible(listShown);
  Viewbox->setEnabled(!locked);
}

void Main::showFavourite() {
  std::string flag;
  if (!Gamesec.empty()) Gamesini.ReadValue(Gamesec, history::kFavourite, flag);
  const bool on = history::isFavourite(flag);
  Favbut->setChecked(on);
  Favbut->setText(on ? kStarOn : kStarOff);
  Favbut->setToolTip(on ? QStringLiteral("A favourite: press to take it off the favourites")
                        : QStringLiteral("Mark this game as a favourite"));
}

void Main::Favbut_Click() {
  bool favourite = false;
  std::string error;
  if (!history::toggleFavourite(Gamesini, Gamesec, favourite, error)) {
    showFavourite();  // the star shows what the file holds
    Messtext = error;
    DispErrorMessage();
    return;
  }
  showFavourite();
  // The favourites view changes with the star; the others keep their order.
  if (history::viewFromKey(ss(Viewbox->currentData().toString())) == history::View::Favourites) refillGameList();
}

void Main::Viewbox_Click() {
  settings::write(Mainini, settings::kGameListView, ss(Viewbox->currentData().toString()));
  refillGameList();
}

void Main::recordRun() {
  // Without a game read from the file there is nothing to record.
  if (Gamesec.empty()) return;
  std::string error;
  if (!history::recordRun(Gamesini, Gamesec, history::isoTimestamp(std::time(nullptr)), error)) {
    Messtext = "The game started, but its play history could not be saved: " + error;
    DispErrorMessage();
    return;
  }
  if (history::viewFromKey(ss(Viewbox->currentData().toString())) != history::View::All) refillGameList();
}

std::vector<std::string> Main::viewedNames(std::vector<std::string> fileOrder) {
  // The remembered view is taken when the list is first filled (the start-up
  // has repaired "vantor.ini" by then).
  if (!viewLoaded_) {
    viewLoaded_ = true;
    const std::string key = settings::read(Mainini, settings::kGameListView);
    const QSignalBlocker quiet(Viewbox);
    Viewbox->setCurrentIndex(Viewbox->findData(QString::fromUtf8(history::viewKey(history::viewFromKey(key)))));
  }
  const history::View view = history::viewFromKey(ss(Viewbox->currentData().toString()));
  if (view == history::View::All) return fileOrder;
  std::vector<std::string> items;
  for (const history::ListedGame& g : history::applyView(history::listedGames(Gamesini), view)) items.push_back(g.name);
  return items;
}

}  // namespace vantor
