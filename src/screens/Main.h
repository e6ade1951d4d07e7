#pragma once
// The main window: the program's only top-level window, its start and its end.
//
// How it fits together: the constructor creates every control of the 800 x 600
// design (mostly hidden), lets each area connect its own buttons (the wire*
// functions, one file per area), then runs Form_Load and starts Timer1. Timer1
// ticks 26 times (progress, file repair, display mode) and the last tick
// reveals the window and shows game 1. The window state (Gamepos, Gamesec,
// Messtext, ...) comes from browse::WindowState, so other screens set it
// directly and call Gameload(), Gameboxload() or DispErrorMessage().
//
// The rules live in core/browse; this class reads its widgets, calls core and
// shows the result. Messages outside the window go through context().prompter.
#include <QFileSystemWatcher>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FullScreenStage.h"
#include "browse/Browse.h"
#include "MaintenanceHost.h"
#include "common/ScreenContext.h"
#include "common/ScreenHandover.h"
#include "ini/CDS_CIni.h"
#include "presentation/Skin.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

class QAudioOutput;
class QComboBox;
class QLineEdit;
class QMenu;
class QMediaPlayer;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace vantor {

namespace maintenance {
struct SetupValues;
}

class MainSkinLook;
class WalkthroughView;
class OptionsDialog;
class RunningPrograms;
class SortProgressWindow;

// A picture box: shows its picture scaled to fit, keeping the aspect ratio.
class PictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  // Loads a picture file; "" clears the box. False when the file could not be
  // read (the box then shows that there is no picture).
  bool loadPicture(const QString& file);
  void setPicture(const QPixmap& picture);
  void clearPicture();
  const QPixmap& picture() const { return picture_; }
  // Shown while the box has no picture.
  void setPlaceholder(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rescale();
  void setEmptyLook(bool empty);
  QPixmap picture_;
  QString placeholder_;
};

class Main : public QWidget, public browse::WindowState {
  Q_OBJECT
 public:
  // Startup::Run loads the window and starts Timer1 (the program). Startup::Hold
  // only builds the controls, so a test can set hooks first and then call
  // Form_Load() and finishStartup() itself.
  enum class Startup { Run, Hold };
  explicit Main(const ScreenContext& context, QWidget* parent = nullptr, Startup startup = Startup::Run);
  ~Main() override;

  const ScreenContext& context() const { return ctx_; }

  // ---- Start-up, repair and quitting ----
  void Form_Load();  // also starts Timer1 at its 50 ms
  void Timer1_Timer();
  // Runs the remaining Timer1 ticks at once (tests, benchmarks, drivers).
  void finishStartup();
  bool revealed() const { return revealed_; }
  long Loadcount = 0;

  void WinDirGet();
  void Checkinifiles();
  // Tells the user about a data file that cannot be read or a games list that
  // does not match its games, and offers to rebuild the list.
  void checkDataFiles();
  void Restoremainini();
  void Restoregamesini();
  void Gofullscreen();
  void Gowindowed();
  void Placepictures();
  void Slidetitle();
  void Slideexit();
  void Slidestatus();
  void Exitbut_Click();
  void Xbut_Click();

  // Called by Checkinifiles when only "vantor.ini" had to be restored, by the
  // reveal to apply the configured skin, and by every start-up tick to apply
  // [Options] Screen. The areas that own those screens fill these in; until
  // then Showemusetup and Skinload do nothing, Gofullscreen/Gowindowed only
  // change the window state.
  std::function<void()> onShowemusetup;
  std::function<void()> onSkinload;
  std::function<void()> onGofullscreen;
  std::function<void()> onGowindowed;
  void Showemusetup();
  void Skinload();
  // Ends the program; tests replace it to see the quit without ending.
  std::function<void()> onQuit;

  // ---- The current game and the list ----
  // Makes the game at `position` (a key of [main]) the current game and
  // shows it: how other screens choose the game on show.
  void showGameAt(const std::string& position);
  void Gameload();
  void Gameboxload();
  // Fills the list again when the games file changed since it was filled
  // (another program added or removed games); the current game stays.
  void refillGameListIfChanged();
  void gamebox_Click();
  void Lastbut_Click();
  void nextbut_Click();
  void EnableButtons();
  // True while the collection is empty and the no-games page is the display.
  bool showsNoGames() const { return noGames_; }
  // Puts back what holds the window after something else showed or enabled
  // controls (a viewer closing, a panel answered, a screen returning): the
  // step buttons show only with a game shown and nothing open over it, and
  // the set-up mode's locks hold until "Finished".
  void applyLocks();
  // The music player: naming a file plays it looped at half volume; stop ends it.
  void playMusic(const QString& file);
  void stopMusic();
  // Makes a new Mplay (and its output), dropping the one there was.
  void makePlayer();

  // ---- Search and random pick ----
  void Searchbut_Click();
  void Searchproc();
  void Rndbut_Click();
  void Rndproc();

  // ---- Message panels ----
  void DispErrorMessage();
  void DispChoiceMessage();
  void Messbut_Click();
  void MessCBut_Click();
  void MessCBut2_Click();

  // ---- Clock ----
  void Timer3_Timer();

  // INI accessors of the window (bare names: they resolve in the data directory).
  CDS_CIni Gamesini{gamesdb::kFile};
  CDS_CIni Mainini{settings::kFile};
  CDS_CIni Skinini;     // the current skin file
  CDS_CIni Deletedini;  // the sort's accessor on "vtrtemp.ini"

  // ---- Controls (member name = objectName) ----
  // Window frame
  QLabel* title = nullptr;  // title bar image; dragging it moves the window
  QPushButton* Minbut = nullptr;
  QPushButton* maxbut = nullptr;
  QPushButton* resbut = nullptr;
  QPushButton* Xbut = nullptr;  // close
  QPushButton* Qbut = nullptr;  // about
  // Command buttons
  QPushButton* runbut = nullptr;
  QPushButton* embut = nullptr;
  QPushButton* Gamemtbut = nullptr;
  QPushButton* setupbut = nullptr;
  QPushButton* Sortbut = nullptr;
  QPushButton* Opbut = nullptr;
  QPushButton* mapbut = nullptr;
  QPushButton* walkbut = nullptr;
  QPushButton* Exitbut = nullptr;
  QPushButton* Rndbut = nullptr;
  QPushButton* Lastbut = nullptr;
  QPushButton* nextbut = nullptr;
  // Current game
  QLabel* Gamename = nullptr;
  QLabel* Format = nullptr;
  QLabel* Gamedesc = nullptr;
  QLabel* StatName = nullptr;
  QLabel* StatForm = nullptr;
  QLabel* StatFn = nullptr;
  PictureBox* PicT = nullptr;
  PictureBox* PicU = nullptr;
  QTextBrowser* brwBrowser = nullptr;  // the no-games page
  QMediaPlayer* Mplay = nullptr;
  QAudioOutput* MplayAudio = nullptr;  // Mplay's output (volume)
  // Game list and search
  QComboBox* gamebox = nullptr;
  QLineEdit* Searchbox = nullptr;
  QPushButton* Searchbut = nullptr;
  QLabel* Searchlab = nullptr;
  // Game count: gcnt[1] the caption, gcnt[2] the number (gcnt[0] unused)
  std::array<QLabel*, 3> gcnt{};
  // Message panels
  QFrame* Messpan = nullptr;
  QFrame* MessCPan = nullptr;
  QLabel* Messlab = nullptr;
  QLabel* MessCLab = nullptr;
  QPushButton* Messbut = nullptr;
  QPushButton* MessCBut = nullptr;
  QPushButton* MessCBut2 = nullptr;
  // Start-up
  QProgressBar* Prog = nullptr;
  QLabel* Loading = nullptr;
  QLabel* Loadstate = nullptr;
  QFrame* leftbox = nullptr;
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;
  QFrame* Exitbord = nullptr;
  QLabel* statusbar = nullptr;
  // Clock
  QLabel* timelabel = nullptr;
  QLabel* Timelabel2 = nullptr;
  // Viewers
  QTextBrowser* whatsnew = nullptr;
  WalkthroughView* Walkbox = nullptr;
  PictureBox* Mapdisp = nullptr;
  QPushButton* QuitHelp = nullptr;
  // Per-game set-up mode (file dialogs go through the Prompter)
  QLabel* Fnamelab = nullptr;
  QLabel* PicTlab = nullptr;
  QLabel* PicUlab = nullptr;
  QLabel* Musiclab = nullptr;
  QLabel* Maplab = nullptr;
  QLabel* Walklab = nullptr;
  QLabel* Gamedesclab = nullptr;
  QLineEdit* Fnamedat = nullptr;
  QLineEdit* PicTdat = nullptr;
  QLineEdit* PicUdat = nullptr;
  QLineEdit* Musicdat = nullptr;
  QLineEdit* Mapdat = nullptr;
  QLineEdit* Walkdat = nullptr;
  QPlainTextEdit* Gamedescdat = nullptr;
  QPushButton* fnbut = nullptr;
  QPushButton* pictbut = nullptr;
  QPushButton* picubut = nullptr;
  QPushButton* musbut = nullptr;
  QPushButton* mbut = nullptr;
  QPushButton* wbut = nullptr;
  // Timers: Timer1 the start-up (50 ms), Timer2 the sort window's OK (30 s),
  // Timer3 the clock.
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* Timer3 = nullptr;

  // Buttons handed over to other areas and left unconnected here; each area
  // connects its own in its wire function:
  //   runbut, embut                          -> launching and emulator set-up
  //   Gamemtbut, setupbut, Sortbut, Timer2,
  //   set-up mode pickers                    -> game maintenance and set-up mode
  //   Opbut                                  -> skins and options
  //   Minbut, maxbut, resbut, Qbut, title
  //   drag, mapbut, walkbut, whatsnew click  -> frame, full screen, viewers, about

  // Each area below adds its members in its own block and its code in its own
  // Main_<area>.cpp (wire<Area>() there is called by the constructor, before
  // Form_Load, so hooks set in it are in place for the start-up).

  // ---- Launching and emulator set-up (Main_launch.cpp) ----
  // "Run Game": stops the music and starts the current game in its emulator
  // (launch/Dispatch.h); a failure shows in the error panel.
  void runbut_Click();
  // "Emulators": hides the game controls and this window, opens EmulatorSetupWindow.
  void embut_Click();
  // Opens the emulator set-up screen over this window (which stays), or
  // brings it forward when it is open.
  void showSetemfrm();
  void openSetupScreen(handover::Opener how);
  std::string Cmdline;  // the last command line, for display
  // The emulators "Run Game" started that are still running (a game
  // controller is left to them meanwhile).
  RunningPrograms* runningEmulators = nullptr;
  // The emulator set-up screen while it is open.
  QPointer<QWidget> setemfrm;

  // ---- Game maintenance and set-up mode (Main_maintenance.cpp, Main_setup.cpp) ----
  void Gamemtbut_Click();
  void Sortbut_Click();
  // Sorts the database with the progress window, refills the game list and
  // shows game 1.
  void sort();
  void Timer2_Timer();
  // How the maintenance screens reach this window.
  MaintenanceHost& maintenanceHost() { return *maintenanceLink_; }
  QPointer<SortProgressWindow> sortfrm;  // the sort's progress window while it exists
  // The set-up mode: "Set-Up" enters it, "Finished" writes the boxes back.
  // While it is on, nothing can make another game current.
  void setupbut_Click();
  bool inSetupMode() const;
  void Selectgamefile();
  void pictbut_Click();
  void picubut_Click();
  void musbut_Click();
  void mbut_Click();
  void wbut_Click();
  std::unique_ptr<MaintenanceHost> maintenanceLink_;
  std::string setupSection_;  // the game the set-up mode edits
  void wireSetupMode();
  void enterSetupMode();
  void leaveSetupMode();
  void setSetupLocks(bool on);
  void takeSetupValues(const maintenance::SetupValues& v);
  void pickSetupFile(size_t field);

  // ---- Skins and options (Main_skins.cpp) ----
  // The skin read by Skinload (at most once per run); blank until then.
  skin::Skinrec Skinrec;
  // Applies a skin's twenty items to this window in their fixed order. The
  // first item that fails ends it: that item and those after it stay as they
  // were, and the failure is returned for the caller to report.
  std::optional<skin::SkinError> Skinapply(const skin::Skinrec& rec);
  void Opbut_Click();
  // Opens the Options dialog through the hand-over: over this window, which
  // hides until it closes, or over `over` (the emulator set-up screen), which
  // stays. The window state follows [Options] "Screen".
  OptionsDialog* showOpform(QWidget* over = nullptr);
  std::shared_ptr<MainSkinLook> skinLook_;  // what Skinapply has set so far

  // ---- Frame, full screen, viewers and about box (Main_frame.cpp) ----
  // The full-screen object, shared by the start-up and the frame buttons.
  FullScreenStage Fullscr;
  // Title bar drag: only the left button alone hands the window to the
  // window system, which then moves it with the mouse.
  void title_MouseMove(Qt::MouseButtons buttons);
  // Starts the window system's move; tests replace it to see the request.
  std::function<bool()> onStartDrag;
  void Minbut_Click();
  void maxbut_Click();
  void resbut_Click();
  void Qbut_Click();
  void mapbut_Click();
  void walkbut_Click();
  void whatsnew_Click();
  // Tries full screen; when it is refused the window stays as it was and the
  // error panel says why. `quietRepeat`: the start-up asks on every tick and
  // says so only once.
  bool enterFullScreen(bool quietRepeat);
  QWidget* aboutBox() const;

  // ---- Keyboard (Main_keys.cpp) and game controller (GameControllerLink.cpp) ----
  // Left/Right step, Home/End first/last game, Enter runs, R random pick,
  // Ctrl+F and "/" search, Escape answers a panel or closes a viewer. A key
  // acts only while the button it stands for is shown and enabled, so it is
  // locked exactly when that button is. A game controller's buttons call the
  // same functions.
  void keyFirstGame();
  void keyLastGame();
  void keyEnter();
  void keyEscape();
  void keySearch();

  // ---- Help (Main_help.cpp) ----
  // The "?" button's menu: the user guide and the about box.
  void showHelpMenu();
  // Opens the user guide (resources/help) in the desktop's browser; a guide
  // that is missing is reported in the error panel.
  void openUserGuide();
  QMenu* helpMenu = nullptr;
  // The What's New panel folded (a tab at its top) or expanded (scrollable).
  void fitWhatsNew(bool expanded);

  // ---- Play history and favourites (Main_history.cpp) ----
  // The star beside the game's name: shows and turns over the current
  // game's favourite flag. It shows where the step buttons show.
  QPushButton* Favbut = nullptr;
  // How the game list is shown (history::View); remembered in vantor.ini.
  QComboBox* Viewbox = nullptr;
  void Favbut_Click();
  void Viewbox_Click();
  // After "Run Game" started the emulator: the game's last-played time and
  // play count, in one write.
  void recordRun();


 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class RepairHost;

  void createControls();
  void createFrameAndCommands();
  void createGameDisplay();
  void createPanels();
  void createStartup();
  void createViewersAndSetup();
  void createHistoryControls();
  // The star's look for the current game, and the star and view box shown
  // or hidden with the game list (applyLocks).
  void showFavourite();
  void placeHistoryControls();
  // The names the list shows in the chosen view.
  std::vector<std::string> viewedNames(std::vector<std::string> fileOrder);
  bool viewLoaded_ = false;  // the remembered view has been read
  void connectControls();
  void reveal();
  void raiseLoadingCard();
  void showNoGames();
  void showGame(bool enableViewerButtons);
  void refreshCountCaption();
  void lock(bool locked);
  QWidget* control(const char* name) const;
  QPixmap art(const QString& name) const;
  void quit();

  // Each area connects its own controls here (defined in Main_<area>.cpp).
  void wireHistory();
  void wireLaunching();
  void wireMaintenance();
  void wireSkins();
  void wireFrame();
  void wireKeys();

  ScreenContext ctx_;
  std::unique_ptr<RepairHost> repairHost_;
  bool revealed_ = false;
  bool noGames_ = false;
  bool panelLock_ = false;  // a message panel's lock is in force
  void wireHelp();
  void labelControls();
  void showStatusFile(const QString& file);
  bool quitting_ = false;
  std::string offeredPos_;  // the position the choice panel offers
  QFrame* loadcard_ = nullptr;

  // Frame area (Main_frame.cpp)
  void setControlsVisible(const std::vector<std::string>& names, bool visible);
  QPointer<QWidget> about_;
  // The title's and What's New's event filter; removed before the window's
  // parts are destroyed, so it never sees a half-destroyed window.
  QPointer<QObject> frameEvents_;

  // The game list and the games file it was filled from (Main.cpp)
  void fillGameList();
  // Fills the list again now, keeping the current game and any typed text.
  void refillGameList();
  void watchGamesFile();
  std::optional<std::string> gameListStamp_;  // unset until the list is first filled
  QPointer<QFileSystemWatcher> gamesWatcher_;
  bool fullScreenRefusalShown_ = false;
};

}  // namespace vantor
