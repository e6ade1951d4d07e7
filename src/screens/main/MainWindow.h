#pragma once
// The main window: the program's only top-level window, its start and its end.
//
// How it fits together: the window is made of components that own their
// controls and report through signals, each wired once in its own
// connect...() function:
//   TitleFrame     title, window buttons, clock            (TitleFrame.h)
//   GameDisplay    name, format, description, pictures,
//                  status bar, the no-games page           (GameDisplay.h)
//   SearchBar      the exact-name search                    (SearchBar.h)
//   MessagePanels  the error and choice panels, their lock  (MessagePanels.h)
//   SetupPanel     the set-up mode's column of boxes        (SetupPanel.h)
//   Viewers        What's New, map, walkthrough             (Viewers.h)
//   StartupCard    loading bar, game count, load state      (StartupCard.h)
// The window itself keeps the command row, the game list with its step,
// random and favourite buttons, the music, the game controller, and the
// current game's state (browse::WindowState, private): the screens it opens
// through the hand-over (shared/ScreenHandover.h) report with signals, and
// showGameAt() makes a game current. Its code is split by area into
// MainWindow_<area>.cpp.
//
// The constructor creates the components, connects them, then runs
// Form_Load and starts the start-up timer, whose ticks (progress, file
// repair, display mode) end in the reveal, which shows game 1. The rules
// live in core/browse; messages outside the window go through
// context().prompter.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FullScreenStage.h"
#include "MaintenanceHost.h"
#include "browse/Browse.h"
#include "emulators/Setup.h"
#include "shared/GameControllerInput.h"
#include "shared/ScreenContext.h"
#include "shared/ScreenHandover.h"
#include "ini/CDS_CIni.h"
#include "presentation/Skin.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

class QAudioOutput;
class QComboBox;
class QFileSystemWatcher;
class QFrame;
class QMenu;
class QMediaPlayer;
class QSoundEffect;
class QPushButton;
class QTimer;

namespace vantor {

namespace maintenance {
struct SetupValues;
}
namespace test {
struct MainWindowProbe;
}

class GameDisplay;
class MainSkinLook;
class MessagePanels;
class OptionsDialog;
class RunningPrograms;
class SearchBar;
class SetupPanel;
class SortProgressWindow;
class StartupCard;
class TitleFrame;
class Viewers;

class MainWindow : public QWidget, private browse::WindowState {
  Q_OBJECT
 public:
  // Startup::Run loads the window and starts the start-up. Startup::Hold
  // only builds it, so a test or driver can call Form_Load() and
  // finishStartup() itself.
  enum class Startup { Run, Hold };
  explicit MainWindow(const ScreenContext& context, QWidget* parent = nullptr, Startup startup = Startup::Run);
  ~MainWindow() override;

  const ScreenContext& context() const { return ctx_; }

  void Form_Load();  // also starts the start-up timer at its 50 ms
  // Runs the remaining start-up ticks at once.
  void finishStartup();
  bool revealed() const { return revealed_; }

  // Makes the game at `position` (a key of [main]) current and shows it.
  void showGameAt(const std::string& position);
  std::string currentPosition() const { return Gamepos; }
  // True while the collection is empty and the no-games page is the display.
  bool showsNoGames() const { return noGames_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The background: designed, or the skin's colour and picture.
  void paintEvent(QPaintEvent* event) override;

 private:
  friend struct test::MainWindowProbe;
  friend class MainSkinLook;
  class RepairHost;

  // ---- Construction (MainWindow.cpp) ----
  void createControls();
  void createCommandRow();
  void createGameList();
  void createHistoryControls();
  void labelButtons();
  void connectTitleFrame();
  void connectSearchBar();
  void connectMessagePanels();
  void connectSetupPanel();
  void connectViewers();
  void connectCommands();

  // ---- Start-up, repair and quitting (MainWindow.cpp) ----
  void startupTick();
  void reveal();
  void raiseLoadingCard();
  void WinDirGet();
  void Checkinifiles();
  // Tells the user about a data file that cannot be read or a games list
  // that does not match its games, and offers to rebuild the list.
  void checkDataFiles();
  void Slideexit();
  void Gofullscreen();
  void Gowindowed();
  void Showemusetup();
  void Skinload();
  void quit();

  // ---- The current game and the list (MainWindow.cpp) ----
  void Gameload();
  void Gameboxload();
  void showGame(bool enableViewerButtons);
  // Has the next and previous games' pictures decoded ahead of a step.
  void lookAheadPictures();
  void showNoGames();
  void refreshCountCaption();
  void fillGameList();
  void prepareGamePositions(size_t listed);
  // Fills the list again now, keeping the current game and any typed text.
  void refillGameList();
  // Fills the list again when the games file changed since it was filled
  // (another program added or removed games); the current game stays.
  void refillGameListIfChanged();
  void watchGamesFile();
  void chooseFromList();
  void previousGame();
  void nextGame();
  // One step through the list (-1 or +1), over numbers that name no game.
  void stepGame(int delta);
  void EnableButtons();
  // Puts back what holds the window after something else showed or enabled
  // controls (a viewer closing, a panel answered, a screen returning): the
  // step buttons show only with a game shown and nothing open over it, and
  // the set-up mode's locks hold until "Finished".
  void applyLocks();
  void setControlsVisible(const std::vector<std::string>& names, bool visible);
  QWidget* control(const char* name) const;

  // ---- Music (MainWindow.cpp) ----
  // Naming a file plays it looped at half volume; stop ends it.
  void playMusic(const QString& file);
  void stopMusic();
  // Makes a new player (and its output), dropping the one there was.
  void makePlayer();

  // ---- Search, random pick and messages (MainWindow.cpp) ----
  void Searchproc(const QString& text);
  void Rndproc();
  void DispErrorMessage();
  void DispChoiceMessage();
  void showMessage(const std::string& text);

  // ---- Launching and emulator set-up (MainWindow_launch.cpp) ----
  // "Run Game": stops the music and starts the current game in its emulator
  // (launch/Dispatch.h); a failure shows in the error panel.
  void runGame();
  // Run Game found no emulator for the game's system: asks, one by one,
  // whether an installed ready emulator of that system should become its
  // default. True when one was made the default.
  bool offerReadyEmulator();
  // "Emulators": hides the game controls and this window, opens EmulatorSetupWindow.
  void openEmulatorSetup();
  // Opens the emulator set-up screen over this window (which stays), or
  // brings it forward when it is open.
  void showSetemfrm();
  void openSetupScreen(handover::Opener how);
  void setSetupScreenControlsVisible(bool visible);
  std::string Cmdline;  // the last command line, for display
  // The emulators "Run Game" started that are still running (a game
  // controller is left to them meanwhile).
  RunningPrograms* runningEmulators_ = nullptr;
  QPointer<QWidget> setemfrm_;

  // ---- Game maintenance and set-up mode (MainWindow_maintenance.cpp, _setup.cpp) ----
  void openMaintenance();
  void sortFromButton();
  // Sorts the database with the progress window, refills the game list and
  // shows game 1.
  void sort();
  void sortOkTick();
  // How the maintenance screens reach this window: their signals, received
  // here.
  void createMaintenanceLink();
  std::unique_ptr<MaintenanceHost> maintenanceLink_;
  QPointer<SortProgressWindow> sortfrm_;  // the sort's progress window while it exists
  // The set-up mode: "Set-Up" enters it, "Finished" writes the boxes back.
  // While it is on, nothing can make another game current.
  void toggleSetupMode();
  bool inSetupMode() const;
  void enterSetupMode();
  void leaveSetupMode();
  void setSetupLocks(bool on);
  void takeSetupValues(const maintenance::SetupValues& v);
  std::string setupSection_;  // the game the set-up mode edits

  // ---- Skins and options (MainWindow_skins.cpp) ----
  // Applies a skin's twenty items to this window in their fixed order. The
  // first item that fails ends it: that item and those after it stay as they
  // were, and the failure is returned for the caller to report.
  Status Skinapply(const skin::Skinrec& rec);
  // Takes every skin item back to the window's designed look (a skin named
  // "Default" chosen in the Options dialog).
  void showDesignedLook();
  void openOptions();
  // Opens the Options dialog through the hand-over: over this window, which
  // hides until it closes, or over `over` (the emulator set-up screen), which
  // stays. The window state follows [Options] "Screen".
  OptionsDialog* showOpform(QWidget* over = nullptr);
  skin::Skinrec Skinrec;  // the skin read by Skinload (at most once per run)
  std::shared_ptr<MainSkinLook> skinLook_;

  // ---- Frame, full screen, viewers and about box (MainWindow_frame.cpp) ----
  // Title bar drag: only the left button alone hands the window to the
  // window system, which then moves it with the mouse.
  void dragTitle(Qt::MouseButtons buttons);
  void minimise();
  void goFullScreen();
  void goWindowed();
  void openAboutBox();
  void toggleMap();
  // A map asked for and not shown yet is forgotten (another game is shown).
  void forgetMapRequest();
  quint64 mapTicket_ = 0;  // the map on its way from the picture loader
  bool mapWaiting_ = false;
  void toggleWalkthrough();
  void toggleWhatsNew();
  // Tries full screen; when it is refused the window stays as it was and the
  // error panel says why. `quietRepeat`: the start-up asks on every tick and
  // says so only once.
  bool enterFullScreen(bool quietRepeat);
  void leaveFullScreen();
  FullScreenStage fullScreen_;
  QPointer<QWidget> about_;
  bool fullScreenRefusalShown_ = false;

  // ---- Keyboard (MainWindow_keys.cpp) and game controller (MainWindow_controller.cpp) ----
  // Left/Right step, Home/End first/last game, Enter runs, R random pick,
  // Ctrl+F and "/" search, Escape answers a panel or closes a viewer. A key
  // acts only while the button it stands for is shown and enabled, so it is
  // locked exactly when that button is. A game controller's buttons call the
  // same functions.
  void connectKeys();
  void keyFirstGame();
  void keyLastGame();
  // Enter, or a controller's A (`fromController`): a controller has no use
  // for the focused box, so its A runs the game from any of them.
  void keyEnter(bool fromController = false);
  void keyEscape();
  void connectGameController();
  void controllerAction(GameControllerInput::Action what);
  void jumpGames(int by);

  // ---- Help (MainWindow_help.cpp) ----
  // The "?" button's menu: the user guide and the about box.
  void connectHelpMenu();
  void showHelpMenu();
  // Opens the user guide (resources/help) in its own window, or brings that
  // window forward; a guide that is missing is reported in the error panel.
  void openUserGuide();

  // ---- Read-only mode (MainWindow_readonly.cpp) ----
  // Turns off, for the whole run, every control that writes when the
  // start-up check left Vantor read-only; their tool tips say why.
  void applyReadOnly();
  bool readOnly() const;

 public:
  static const char* const kReadOnlyTip;

 private:
  // ---- Play history and favourites (MainWindow_history.cpp) ----
  void connectHistoryControls();
  void toggleFavourite();
  void changeListView();
  // After "Run Game" started the emulator: the game's last-played time and
  // play count, in one write.
  void recordRun();
  // The star's look for the current game, and the star and view box shown
  // or hidden with the game list (applyLocks).
  void showFavourite();
  void placeHistoryControls();
  // The names the list shows in the chosen view.
  names::NameList viewedNames(names::NameList fileOrder);
  bool viewLoaded_ = false;  // the remembered view has been read

  // ---- State ----
  ScreenContext ctx_;
  std::unique_ptr<RepairHost> repairHost_;
  CDS_CIni Gamesini{gamesdb::kFile};
  CDS_CIni Mainini{settings::kFile};
  CDS_CIni Skinini;     // the current skin file
  CDS_CIni Deletedini;  // the sort's accessor on "vtrtemp.ini"
  long Loadcount = 0;
  bool revealed_ = false;
  bool noGames_ = false;
  bool quitting_ = false;
  std::optional<std::string> gameListStamp_;  // unset until the list is first filled
  std::thread positionsPrepared_;  // builds the games list's index of positions (prepareGamePositions)
  QPointer<QFileSystemWatcher> gamesWatcher_;

  // What tests replace, to see a request without its effect on the desktop
  // (unset: the real thing happens).
  struct Seams {
    std::function<void()> quit;
    std::function<bool()> startDrag;
    std::function<void()> showEmulatorSetup;
    std::function<void()> goFullScreen;
    std::function<void()> goWindowed;
    // Where Run Game looks for the ready emulators it offers (unset: this machine).
    emulators::setup::Finder programFinder;
  } seams_;

  // ---- Components ----
  TitleFrame* titleFrame_ = nullptr;
  GameDisplay* gameDisplay_ = nullptr;
  SearchBar* searchBar_ = nullptr;
  MessagePanels* panels_ = nullptr;
  StartupCard* startupCard_ = nullptr;
  Viewers* viewers_ = nullptr;
  SetupPanel* setupPanel_ = nullptr;

  // ---- The window's own controls ----
  QFrame* leftPanel_ = nullptr;  // behind the random button
  QFrame* upperRule_ = nullptr;
  QFrame* lowerRule_ = nullptr;
  QPushButton* runButton_ = nullptr;
  QPushButton* emulatorsButton_ = nullptr;
  QPushButton* maintenanceButton_ = nullptr;
  QPushButton* setupButton_ = nullptr;
  QPushButton* sortButton_ = nullptr;
  QPushButton* optionsButton_ = nullptr;
  QPushButton* mapButton_ = nullptr;
  QPushButton* walkthroughButton_ = nullptr;
  QPushButton* randomButton_ = nullptr;
  QPushButton* previousButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QFrame* exitBorder_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QComboBox* gameList_ = nullptr;
  // The star beside the game's name: shows and turns over the current
  // game's favourite flag. It shows where the step buttons show.
  QPushButton* favouriteButton_ = nullptr;
  // How the game list is shown (history::View); remembered in vantor.ini.
  QComboBox* listView_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* playerOutput_ = nullptr;  // the player's output (volume)
  QSoundEffect* startupSound_ = nullptr;
  // The start-up (50 ms) and the sort window's OK (30 s).
  QTimer* startupTimer_ = nullptr;
  QTimer* sortOkTimer_ = nullptr;
};

}  // namespace vantor
