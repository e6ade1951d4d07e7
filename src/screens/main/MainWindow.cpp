#include "MainWindow.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <exception>
#include <type_traits>

#include "shared/ControlNames.h"
#include "Design.h"
#include "GameDisplay.h"
#include "MainLook.h"
#include "MessagePanels.h"
#include "SearchBar.h"
#include "SetupPanel.h"
#include "SkinEditor.h"
#include "StartupCard.h"
#include "TitleFrame.h"
#include "UserGuideWindow.h"
#include "Viewers.h"
#include "shared/GameListModel.h"
#include "shared/RunningPrograms.h"
#include "shared/ScreenHandover.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "presentation/viewers/Viewers.h"
#include "presentation/files/RegularFile.h"
#include "store/GamesDatabase.h"
#include "store/GamesList.h"
#include "store/Repair.h"
#include "store/Settings.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;
using design::moveTw;
using design::tw;

// ---------------------------------------------------------------- repair host

class MainWindow::RepairHost final : public repair::Host {
 public:
  explicit RepairHost(MainWindow& m) : m_(m) {}
  void notice(const std::string& text) override { m_.ctx_.prompter->message(&m_, qs(text), kAppTitle); }
  std::string loadstateCaption() const override { return ss(m_.startupCard_->loadState()); }
  void setLoadstateCaption(const std::string& caption) override { m_.startupCard_->setLoadState(qs(caption)); }
  void showLoadstate() override { m_.startupCard_->showLoadState(); }
  void showEmulatorSetup() override { m_.Showemusetup(); }

 private:
  MainWindow& m_;
};

// ---------------------------------------------------------------- construction

MainWindow::MainWindow(const ScreenContext& context, QWidget* parent, Startup startup)
    : QWidget(parent), ctx_(context), repairHost_(std::make_unique<RepairHost>(*this)) {
  repairHost_->readOnly = ctx_.readOnlyData;
  setObjectName(ui::window);
  setWindowTitle(qs(browse::kCaption));
  setWindowFlag(Qt::FramelessWindowHint);  // the window draws its own frame
  resize(800, 600);  // the design size; full screen scales it (frame area)
  createControls();
  createMaintenanceLink();
  mainlook::apply(*this);
  connectTitleFrame();
  connectSearchBar();
  connectMessagePanels();
  connectSetupPanel();
  connectViewers();
  connectCommands();
  connectHistoryControls();
  connectKeys();
  connectHelpMenu();
  labelButtons();
  applyReadOnly();
  if (startup == Startup::Run) Form_Load();
}

MainWindow::~MainWindow() {
  if (positionsPrepared_.joinable()) positionsPrepared_.join();
  // ~QWidget destroys the controls after this body; the components that
  // filter their events (and take a worker's result) go first, so those
  // last events never reach this (by then destroyed) window.
  delete titleFrame_;
  titleFrame_ = nullptr;
  delete viewers_;
  viewers_ = nullptr;
  handover::openerGone(this);  // its screens go with it, and must not show it again
  delete UserGuideWindow::find();  // a window of its own, not a child: it goes with the program's window
}

void MainWindow::createControls() {
  // Made in the design's stacking order: what comes later lies on top.
  leftPanel_ = make<QFrame>(this, ui::leftbox);
  leftPanel_->setGeometry(-52, 108, 74, 470);
  titleFrame_ = new TitleFrame(ctx_, this);
  createCommandRow();
  gameDisplay_ = new GameDisplay(this);
  createGameList();
  searchBar_ = new SearchBar(this);
  panels_ = new MessagePanels(ctx_, this);
  startupCard_ = new StartupCard(this);
  viewers_ = new Viewers(this);
  setupPanel_ = new SetupPanel(ctx_, this);
  createHistoryControls();

  startupTimer_ = new QTimer(this);
  startupTimer_->setObjectName(ui::startupTimer);
  startupTimer_->setInterval(browse::kTickMs);
  sortOkTimer_ = new QTimer(this);
  sortOkTimer_->setObjectName(ui::sortOkTimer);
  sortOkTimer_->setInterval(30000);
  sortOkTimer_->start();

  makePlayer();
  // The start-up sound plays once, until the first game's music replaces it.
  // It is a short WAV file, played as a sound effect rather than through the
  // media player: the player's GStreamer pipeline can deadlock the window's
  // thread while it opens a file on a busy machine (a seek from this thread
  // meets the pipeline's own thread linking the new stream), and the window
  // being built would never show.
  const QString sound = ctx_.resourcePath(qs(browse::kStartupSound));
  if (QFileInfo::exists(sound)) {
    startupSound_ = new QSoundEffect(this);
    startupSound_->setObjectName(ui::startupSound);
    startupSound_->setSource(QUrl::fromLocalFile(sound));
    startupSound_->play();
  }
}

void MainWindow::createCommandRow() {
  struct Command {
    QPushButton** w;
    controls::Name name;
    const char* caption;
    int width;
  };
  int x = 8;
  for (const Command& c :
       {Command{&runButton_, ui::runbut, "Run Game", 100},
        Command{&emulatorsButton_, ui::embut, "Emulators", 100},
        Command{&maintenanceButton_, ui::Gamemtbut, "Game Maintenance", 146},
        Command{&setupButton_, ui::setupbut, "Set-Up", 84}, Command{&sortButton_, ui::Sortbut, "Sort", 70},
        Command{&optionsButton_, ui::Opbut, "Options", 86}, Command{&mapButton_, ui::mapbut, "Map", 66},
        Command{&walkthroughButton_, ui::walkbut, "Walkthrough", 112}}) {
    *c.w = make<QPushButton>(this, c.name, QString::fromLatin1(c.caption));
    (*c.w)->setGeometry(x, 55, c.width, 40);
    (*c.w)->setIcon(design::art(ctx_, c.name));
    (*c.w)->setIconSize(QSize(20, 20));
    (*c.w)->hide();
    x += c.width + 5;
  }

  randomButton_ = make<QPushButton>(this, ui::Rndbut);
  randomButton_->setGeometry(13, 140, 62, 56);
  randomButton_->setIcon(design::art(ctx_, QStringLiteral("Rndbut")));
  randomButton_->setIconSize(QSize(36, 36));
  randomButton_->setToolTip(QStringLiteral("Random game"));
  randomButton_->hide();

  previousButton_ = make<QPushButton>(this, ui::Lastbut);
  previousButton_->setGeometry(89, 256, 32, 64);
  previousButton_->setIcon(design::art(ctx_, QStringLiteral("Lastbut")));
  previousButton_->setIconSize(QSize(20, 20));
  previousButton_->setToolTip(QStringLiteral("Previous game"));
  previousButton_->hide();
  nextButton_ = make<QPushButton>(this, ui::nextbut);
  nextButton_->setGeometry(754, 256, 32, 64);
  nextButton_->setIcon(design::art(ctx_, QStringLiteral("nextbut")));
  nextButton_->setIconSize(QSize(20, 20));
  nextButton_->setToolTip(QStringLiteral("Next game"));
  nextButton_->hide();

  exitBorder_ = make<QFrame>(this, ui::Exitbord);
  exitBorder_->setGeometry(6, 528 + 113, 76, 44);
  exitButton_ = make<QPushButton>(this, ui::Exitbut, QStringLiteral("Exit"));
  exitButton_->setGeometry(11, 533, 66, 34);
  exitButton_->setIcon(design::art(ctx_, QStringLiteral("Exitbut")));
  exitButton_->hide();

  upperRule_ = make<QFrame>(this, ui::upperRule);
  upperRule_->setGeometry(0, 47, 0, 2);
  lowerRule_ = make<QFrame>(this, ui::lowerRule);
  lowerRule_->setGeometry(0, 101, 0, 2);
}

void MainWindow::createGameList() {
  gameList_ = make<QComboBox>(this, ui::gamebox);
  gameList_->setGeometry(126, 514, 236, 30);  // the view box sits at its right
  gameList_->setToolTip(QStringLiteral("Games Selector"));
  gameList_->setPlaceholderText(QStringLiteral("Games Selector"));
  // Measuring every name of a large list would make each fill slow.
  gameList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* view = new QListView(gameList_);
  view->setUniformItemSizes(true);
  gameList_->setView(view);
  gameList_->setModel(new GameListModel(gameList_));
  gameList_->setMaxVisibleItems(16);
  gameList_->setAccessibleName(QStringLiteral("Games Selector"));
  gameList_->hide();
}

// Names for screen readers: a picture button's name is its tip.
void MainWindow::labelButtons() {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->text().isEmpty() && b->accessibleName().isEmpty()) b->setAccessibleName(b->toolTip());
}

// ---------------------------------------------------------------- wiring, one component each

void MainWindow::connectTitleFrame() {
  connect(titleFrame_, &TitleFrame::helpClicked, this, &MainWindow::showHelpMenu);  // the guide, or the about box
  connect(titleFrame_, &TitleFrame::minimiseClicked, this, &MainWindow::minimise);
  connect(titleFrame_, &TitleFrame::fullScreenClicked, this, &MainWindow::goFullScreen);
  connect(titleFrame_, &TitleFrame::windowClicked, this, &MainWindow::goWindowed);
  connect(titleFrame_, &TitleFrame::closeClicked, this, &MainWindow::quit);
  connect(titleFrame_, &TitleFrame::titleDragged, this, &MainWindow::dragTitle);
  connect(titleFrame_, &TitleFrame::timeChanged, gameDisplay_, &GameDisplay::setStatusTime);
}

void MainWindow::connectSearchBar() {
  connect(searchBar_, &SearchBar::searchRequested, this, &MainWindow::Searchproc);
}

void MainWindow::connectMessagePanels() {
  connect(panels_, &MessagePanels::lockChanged, this, [this](bool locked) {
    // Unlocking shows the step buttons only where applyLocks allows them.
    if (locked) {
      nextButton_->hide();
      previousButton_->hide();
    }
    placeHistoryControls();
  });
  connect(panels_, &MessagePanels::gameChosen, this, [this](const QString& position) {
    Foundpos = ss(position);
    browse::takeFoundGame(Gamesini, *this);
    showGame(false);
  });
  connect(panels_, &MessagePanels::answered, this, &MainWindow::applyLocks);
}

void MainWindow::connectSetupPanel() {
  connect(setupButton_, &QPushButton::clicked, this, &MainWindow::toggleSetupMode);
  connect(setupPanel_, &SetupPanel::gameFileChosen, this, [this](const QString& file) { Gfile = ss(file); });
}

void MainWindow::connectViewers() {
  connect(mapButton_, &QPushButton::clicked, this, &MainWindow::toggleMap);
  connect(walkthroughButton_, &QPushButton::clicked, this, &MainWindow::toggleWalkthrough);
  connect(viewers_, &Viewers::whatsNewClicked, this, &MainWindow::toggleWhatsNew);
  connect(viewers_, &Viewers::walkthroughFailed, this, [this](const QString& path, const QString& error) {
    toggleWalkthrough();  // the viewer closes again
    showMessage(viewers::walkthroughUnreadable(ss(path), ss(error)));
  });
}

void MainWindow::connectCommands() {
  connect(startupTimer_, &QTimer::timeout, this, &MainWindow::startupTick);
  connect(exitButton_, &QPushButton::clicked, this, &MainWindow::quit);
  connect(gameList_, &QComboBox::activated, this, [this] { chooseFromList(); });
  connect(previousButton_, &QPushButton::clicked, this, &MainWindow::previousGame);
  connect(nextButton_, &QPushButton::clicked, this, &MainWindow::nextGame);
  connect(randomButton_, &QPushButton::clicked, this, &MainWindow::Rndproc);
  connect(runButton_, &QPushButton::clicked, this, &MainWindow::runGame);
  runningEmulators_ = new RunningPrograms(this);
  connect(emulatorsButton_, &QPushButton::clicked, this, &MainWindow::openEmulatorSetup);
  connect(maintenanceButton_, &QPushButton::clicked, this, &MainWindow::openMaintenance);
  connect(sortButton_, &QPushButton::clicked, this, &MainWindow::sortFromButton);
  connect(sortOkTimer_, &QTimer::timeout, this, &MainWindow::sortOkTick);
  connect(optionsButton_, &QPushButton::clicked, this, &MainWindow::openOptions);
}

// ---------------------------------------------------------------- start-up

void MainWindow::WinDirGet() { Windir = datadir::get(); }

void MainWindow::Form_Load() {
  WinDirGet();
  gameDisplay_->placeStatusBarBelow();
  QDir::setCurrent(ctx_.resourceDir);

  // Every step runs, whatever the one before it did; a step that fails is
  // shown as "Error # <number> <description>". A step reports its failure
  // as a Status; what the libraries throw (memory, say) is shown the same way.
  auto step = [this](auto&& body) {
    Status done;
    try {
      if constexpr (std::is_void_v<decltype(body())>) body();
      else done = body();
    } catch (const std::exception& e) {
      done = Error{e.what()};
    }
    if (!done) ctx_.prompter->message(this, qs(browse::errorNotice(done.error().code, done.error().message)), kAppTitle);
  };
  step([this] { checkDataFiles(); });
  step([this] { Gamesini.ReadValue(gamesdb::kMain, gamesdb::kCount, Startcount); });
  step([this] { startupCard_->showCount(qs(Startcount)); });
  step([this] { Cmdsep = " "; });
  step([this] {
    titleFrame_->placeOnCard();
    startupCard_->placeLoadingRow();
  });
  step([this] { QDir::setCurrent(ctx_.resourceDir); });
  step([this]() -> Status {
    viewers_->clearWhatsNew();
    QFile doc(ctx_.resourcePath(qs(browse::kWhatsNewFile)));
    if (!doc.open(QIODevice::ReadOnly)) return Error{std::strerror(ENOENT), ENOENT};
    viewers_->setWhatsNew(QString::fromUtf8(doc.readAll()));
    return {};
  });
  step([this] { Gameload(); });
  step([this] { Gamepos = "1"; });
  step([this] { Gameboxload(); });
  raiseLoadingCard();
  startupTimer_->start();
}

void MainWindow::raiseLoadingCard() {
  startupCard_->raiseCard();
  titleFrame_->raiseTitle();
  startupCard_->raiseControls();
}

void MainWindow::startupTick() {
  Loadcount += browse::kTickStep;
  if (Loadcount > browse::kRevealAbove) reveal();
  startupCard_->setProgress(static_cast<int>(Loadcount));
  Checkinifiles();
  Mainini.ReadValue(settings::kScreen.section, settings::kScreen.name, Scrmode);
  switch (settings::screenModeOf(Scrmode)) {
    case settings::ScreenMode::FullScreen: Gofullscreen(); break;
    case settings::ScreenMode::Window: Gowindowed(); break;
    case settings::ScreenMode::Other: break;
  }
}

void MainWindow::finishStartup() {
  while (startupTimer_->isActive()) startupTick();
}

void MainWindow::reveal() {
  startupTimer_->stop();
  Loadcount = 0;
  startupCard_->finish();
  // Slidetitle: only the end positions matter: the title ends at the top,
  // the two rules 12000 twips wider (the window's width).
  titleFrame_->slideUp();
  upperRule_->resize(upperRule_->width() + tw(12000), upperRule_->height());
  lowerRule_->resize(lowerRule_->width() + tw(12000), lowerRule_->height());
  viewers_->revealWhatsNew();
  leftPanel_->move(leftPanel_->x() + tw(880), leftPanel_->y());
  titleFrame_->reveal();
  optionsButton_->show();
  for (QWidget* w : std::initializer_list<QWidget*>{randomButton_, walkthroughButton_, mapButton_, setupButton_,
                                                     runButton_, sortButton_, emulatorsButton_, maintenanceButton_,
                                                     nextButton_, previousButton_, gameList_})
    w->show();
  gameDisplay_->revealTexts();
  gameDisplay_->placePictures();
  Gamepos = "1";
  Gameload();
  Slideexit();
  gameDisplay_->revealStatusBar();
  Skinload();
  searchBar_->reveal();
  gameDisplay_->hideNoGamesPage();
  revealed_ = true;
  applyLocks();  // a panel raised during the start-up still holds the window
  titleFrame_->tickClock();
}

void MainWindow::Slideexit() {
  exitBorder_->move(exitBorder_->x(), exitBorder_->y() - tw(1700));
  exitButton_->show();
  exitButton_->raise();
}

void MainWindow::Checkinifiles() {
  QDir::setCurrent(ctx_.resourceDir);
  repair::Checkinifiles(*repairHost_);
}

void MainWindow::checkDataFiles() {
  if (const std::string notice = settings::unreadableNotice(); !notice.empty())
    ctx_.prompter->message(this, qs(notice), kAppTitle);
  const gamesdb::ListCheck check = gamesdb::checkGamesList();
  if (check.state == gamesdb::ListState::Ok) return;
  const QString notice = qs(gamesdb::listNotice(check));
  if (!gamesdb::canRebuild(check)) {
    ctx_.prompter->message(this, notice, kAppTitle);
    return;
  }
  if (!ctx_.prompter->question(this, notice, kAppTitle)) {
    ctx_.prompter->message(this, qs(gamesdb::kListLeftAlone), kAppTitle);
    return;
  }
  const Expected<int64_t> games = gamesdb::rebuildGamesList();
  ctx_.prompter->message(this,
                         qs(games ? gamesdb::rebuiltNotice(*games)
                                  : "The games list could not be rebuilt: " + games.error().message),
                         kAppTitle);
}

// Called by Checkinifiles when only "vantor.ini" had to be restored.
void MainWindow::Showemusetup() {
  if (seams_.showEmulatorSetup) seams_.showEmulatorSetup();
  else showSetemfrm();
}

// [Options] Screen, applied on every start-up tick.
void MainWindow::Gofullscreen() {
  if (seams_.goFullScreen) seams_.goFullScreen();
  else enterFullScreen(true);
}

void MainWindow::Gowindowed() {
  if (seams_.goWindowed) seams_.goWindowed();
  else leaveFullScreen();
}

// ---------------------------------------------------------------- quitting

void MainWindow::quit() {
  if (quitting_) return;
  // The skin editor asks before unsaved work is lost; kept, it keeps the
  // program running.
  if (!SkinEditor::closeAll()) return;
  quitting_ = true;
  // Nothing is written on the way out; the files are complete after every write.
  startupTimer_->stop();
  sortOkTimer_->stop();
  titleFrame_->stopClock();
  stopMusic();
  if (seams_.quit) {
    hide();
    seams_.quit();
    return;
  }
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  quit();
  if (quitting_) event->accept();
  else event->ignore();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A screen that hid this window may have shown its controls again on the
  // way back (the step buttons with no game, or during the set-up mode).
  applyLocks();
}

// ---------------------------------------------------------------- current game

void MainWindow::showGameAt(const std::string& position) {
  Gamepos = position;
  Gameload();
}

void MainWindow::refreshCountCaption() {
  // The count label follows the database, so the no-games state ends as soon
  // as games are added (and starts again when the last one goes).
  std::string count;
  if (Gamesini.ReadValue(gamesdb::kMain, gamesdb::kCount, count)) startupCard_->setCount(qs(count));
}

void MainWindow::Gameload() {
  refreshCountCaption();
  if (browse::Gameload(Gamesini, *this, ss(startupCard_->count())) == browse::Display::NoGames) {
    showNoGames();
    return;
  }
  showGame(true);
}

void MainWindow::showGame(bool enableViewerButtons) {
  forgetMapRequest();
  gameDisplay_->showGame(qs(Gname), qs(Gformat), qs(Gdesc), qs(Gfile));
  // A game without a picture shows the empty box, never the previous game's.
  gameDisplay_->showTitlePicture(browse::hasPicture(GpicT) ? qs(GpicT) : QString());
  gameDisplay_->showInGamePicture(browse::hasPicture(GpicU) ? qs(GpicU) : QString());
  lookAheadPictures();
  if (browse::hasMusic(Gmusic)) playMusic(qs(Gmusic));
  else stopMusic();
  if (enableViewerButtons) {
    walkthroughButton_->setEnabled(browse::namesFile(Walkfile, browse::kWalkDesign));
    mapButton_->setEnabled(browse::namesFile(Gmap, browse::kMapDesign));
  }
  // A game is shown: the no-games page goes and the step buttons come back
  // (unless something else holds the window), however the games came.
  noGames_ = false;
  gameDisplay_->hideNoGamesPage();
  showFavourite();
  applyLocks();
}

void MainWindow::lookAheadPictures() {
  // The games one step away, the next one first: stepping on is the usual way.
  const int64_t at = gamesdb::toNumber(Gamepos);
  std::vector<std::pair<QString, QString>> near;
  for (const browse::GamePictures& p : browse::picturesAt(Gamesini, {at + 1, at - 1}))
    near.emplace_back(qs(p.title), qs(p.inGame));
  gameDisplay_->lookAhead(near);
}

void MainWindow::showNoGames() {
  noGames_ = true;
  Apppath = ss(ctx_.resourceDir);
  Nodataurl = "file://" + Apppath + browse::kNodataPage;
  gameDisplay_->showNoGames(QUrl(qs(Nodataurl)), qs(browse::kNoGamesName), qs(browse::kNoGamesDesc));
  if (!revealed_) raiseLoadingCard();
  nextButton_->hide();
  previousButton_->hide();
  favouriteButton_->hide();
}

namespace {

// What tells one version of the games file from another: its time of change
// (to the nanosecond) and its size; empty when it cannot be seen.
std::string fileStamp(const std::string& path) {
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(path, ec);
  if (ec) return {};
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  return std::to_string(changed.time_since_epoch().count()) + ":" + std::to_string(size);
}

}  // namespace

void MainWindow::Gameboxload() {
  Checkinifiles();
  fillGameList();
}

void MainWindow::fillGameList() {
  gameListStamp_ = fileStamp(Gamesini.path());
  watchGamesFile();
  names::NameList names = browse::gameNames(Gamesini, *this);
  refreshCountCaption();
  const size_t listed = names.size();
  static_cast<GameListModel*>(gameList_->model())->setNames(viewedNames(std::move(names)));
  gameList_->setCurrentIndex(-1);
  prepareGamePositions(listed);
}

// A long games list is looked up by position through an index of its keys,
// built at the first look-up; a thread of its own builds it now instead, so
// the first step, jump or search does not wait for it.
void MainWindow::prepareGamePositions(size_t listed) {
  if (listed < 10000) return;
  const Expected<inistore::Snapshot> now = inistore::snapshot(Gamesini.path());
  if (!now || now->missing) return;
  if (positionsPrepared_.joinable()) positionsPrepared_.join();
  positionsPrepared_ = std::thread([doc = now->doc] {
    // Spare time only: the window being shown and its filter come first.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
    doc->prepareKeyIndex(gamesdb::kMain);
  });
}

void MainWindow::watchGamesFile() {
  // A file replaced by renaming another over it drops out of the watch, so
  // its folder is watched too and the file is added again each time.
  if (!gamesWatcher_) {
    gamesWatcher_ = new QFileSystemWatcher(this);
    auto changed = [this] { QTimer::singleShot(50, this, &MainWindow::refillGameListIfChanged); };
    connect(gamesWatcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(gamesWatcher_, &QFileSystemWatcher::directoryChanged, this, changed);
  }
  const QString file = qs(Gamesini.path());
  if (!gamesWatcher_->files().contains(file) && QFileInfo::exists(file)) gamesWatcher_->addPath(file);
  const QString folder = QFileInfo(file).absolutePath();
  if (!gamesWatcher_->directories().contains(folder)) gamesWatcher_->addPath(folder);
}

void MainWindow::refillGameListIfChanged() {
  if (!gameListStamp_ || fileStamp(Gamesini.path()) == *gameListStamp_) return;
  // An open list is not pulled away under the pointer; the next change or
  // step fills it.
  if (gameList_->view()->isVisible()) return;
  refillGameList();
}

void MainWindow::refillGameList() {
  // Filling the list walks every entry and leaves the position after the
  // last; here the current game and the typed text stay as they were.
  const std::string pos = Gamepos;
  const QString typed = gameList_->currentIndex() < 0 ? gameList_->currentText() : QString();
  fillGameList();
  Gamepos = pos;
  if (!typed.isEmpty()) gameList_->setEditText(typed);
}

void MainWindow::chooseFromList() {
  if (browse::findListed(Gamesini, *this, ss(gameList_->currentText()))) {
    stopMusic();
    Gameload();
    return;
  }
  showMessage(browse::kDone);
}

void MainWindow::previousGame() { stepGame(-1); }

void MainWindow::nextGame() { stepGame(+1); }

void MainWindow::stepGame(int delta) {
  const bool listed = browse::stepPosition(Gamesini, *this, delta);
  const std::string stepped = Gamepos;
  Gameload();
  // The game's own number ("Game no") can differ from where a list left
  // unrepaired names it; the position stepped to is kept, so the next step
  // goes on from there instead of back.
  if (listed && !noGames_) Gamepos = stepped;
  refillGameListIfChanged();
}

void MainWindow::EnableButtons() {
  for (const char* name : browse::enableList())
    if (QWidget* w = control(name)) w->setEnabled(true);
}

QWidget* MainWindow::control(const char* name) const { return findChild<QWidget*>(QString::fromLatin1(name)); }

void MainWindow::setControlsVisible(const std::vector<std::string>& names, bool visible) {
  for (const std::string& name : names) {
    if (QWidget* w = control(name.c_str())) w->setVisible(visible);
  }
  if (visible) applyLocks();  // what the set-up mode, a panel or no games hide stays hidden
}

void MainWindow::applyLocks() {
  if (!revealed_) return;  // the reveal shows what the start-up hid
  if (inSetupMode()) {
    setSetupLocks(true);
    maintenanceButton_->setEnabled(false);
    gameDisplay_->setPicturesAndDescriptionShown(false);
  }
  // The game list hidden means a viewer or the emulator set-up screen has
  // put the game controls away; the step buttons go with them.
  const bool steps = !noGames_ && !panels_->locking() && !inSetupMode() && !gameList_->isHidden();
  nextButton_->setVisible(steps);
  previousButton_->setVisible(steps);
  placeHistoryControls();
}

// ---------------------------------------------------------------- music

void MainWindow::playMusic(const QString& file) {
  // A file the player cannot open leaves it waiting on a failed start, and
  // every later stop then blocks the window for about a second; so only a
  // regular file is handed to it, and a game whose music is missing is silent.
  if (!files::isRegular(ss(file))) {
    stopMusic();
    return;
  }
  // Game music repeats at half volume until another game or a launch stops it.
  stopMusic();
  player_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  player_->setLoops(QMediaPlayer::Infinite);
  playerOutput_->setVolume(0.5f);
  player_->play();
}

void MainWindow::stopMusic() {
  if (startupSound_) startupSound_->stop();
  // A player whose start failed (a file it cannot play, or no audio output on
  // this machine) blocks in stop() or a new source for about a second, while
  // deleting it is immediate: such a player is replaced, never stopped.
  if (player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia) {
    makePlayer();
    return;
  }
  if (player_->playbackState() != QMediaPlayer::StoppedState) player_->stop();
}

void MainWindow::makePlayer() {
  delete player_;
  delete playerOutput_;
  player_ = new QMediaPlayer(this);
  player_->setObjectName(ui::Mplay);
  playerOutput_ = new QAudioOutput(this);
  playerOutput_->setObjectName(ui::MplayAudio);
  player_->setAudioOutput(playerOutput_);
}

// ---------------------------------------------------------------- search, random pick and messages

void MainWindow::Searchproc(const QString& text) {
  switch (browse::Searchproc(Gamesini, *this, ss(text))) {
    case browse::SearchOutcome::Nothing:
      return;
    case browse::SearchOutcome::Found:
      DispChoiceMessage();
      return;
    case browse::SearchOutcome::NotFound:
      DispErrorMessage();
      return;
  }
}

void MainWindow::Rndproc() {
  Gamepos = browse::randomPosition(Gamecount);
  Gameload();
}

void MainWindow::DispErrorMessage() { panels_->showError(qs(Messtext)); }

// "Yes" answers this panel: it goes to the game offered here even when a
// later search (whose error panel can come up over this one) cleared Foundpos.
void MainWindow::DispChoiceMessage() { panels_->offerChoice(qs(Messtext), qs(Foundpos)); }

void MainWindow::showMessage(const std::string& text) {
  Messtext = text;
  DispErrorMessage();
}

}  // namespace vantor
