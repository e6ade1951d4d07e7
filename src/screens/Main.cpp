#include "Main.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMediaPlayer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QPushButton>
#include <QTextBrowser>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <stdexcept>

#include "MainLook.h"
#include "SkinEditor.h"
#include "common/GameListModel.h"
#include "common/PictureFile.h"
#include "common/WalkthroughView.h"
#include "presentation/files/RegularFile.h"
#include "ini/DataDirectory.h"
#include "store/GamesDatabase.h"
#include "store/GamesList.h"
#include "store/Repair.h"
#include "store/Settings.h"

namespace vantor {

namespace {

// Positions of the design are kept in twips, 15 to a pixel.
int tw(int twips) { return (twips + 7) / 15; }
void moveTw(QWidget* w, int leftTw, int topTw) { w->move(tw(leftTw), tw(topTw)); }

// A start-up step that failed, reported as "Error # <number> <description>".
struct StepError : std::runtime_error {
  StepError(long n, const std::string& what) : std::runtime_error(what), number(n) {}
  long number;
};

}  // namespace

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setMinimumSize(1, 1);
  setProperty("empty", true);
}

void PictureBox::setPlaceholder(const QString& text) {
  placeholder_ = text;
  if (picture_.isNull()) setText(placeholder_);
}

bool PictureBox::loadPicture(const QString& file) {
  if (file.isEmpty()) {
    clearPicture();
    return true;
  }
  QString error;
  const QImage p = readPictureFile(file, &error);
  if (p.isNull()) {
    clearPicture();
    // A missing file keeps its short words; anything else says why.
    setText(QFileInfo::exists(file) ? QStringLiteral("Picture cannot be shown: ") + error
                                    : QStringLiteral("Picture not found"));
    return false;
  }
  setPicture(QPixmap::fromImage(p));
  return true;
}

void PictureBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  setText(QString());
  setEmptyLook(picture_.isNull());
  rescale();
}

void PictureBox::clearPicture() {
  picture_ = QPixmap();
  QLabel::clear();
  setText(placeholder_);
  setEmptyLook(true);
}

void PictureBox::setEmptyLook(bool empty) {
  if (property("empty").toBool() == empty) return;
  setProperty("empty", empty);
  style()->unpolish(this);
  style()->polish(this);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  rescale();
}

void PictureBox::rescale() {
  if (picture_.isNull()) return;
  const QSize room = contentsRect().size();
  if (room.isEmpty()) return;
  setPixmap(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- repair host

class Main::RepairHost final : public repair::Host {
 public:
  explicit RepairHost(Main& m) : m_(m) {}
  void notice(const std::string& text) override { m_.ctx_.prompter->message(&m_, qs(text), kAppTitle); }
  std::string loadstateCaption() const override { return ss(m_.Loadstate->text()); }
  void setLoadstateCaption(const std::string& caption) override { m_.Loadstate->setText(qs(caption)); }
  void showLoadstate() override { m_.Loadstate->show(); }
  void showEmulatorSetup() override { m_.Showemusetup(); }

 private:
  Main& m_;
};

// ---------------------------------------------------------------- construction

Main::Main(const ScreenContext& context, QWidget* parent, Startup startup)
    : QWidget(parent), ctx_(context), repairHost_(std::make_unique<RepairHost>(*this)) {
  repairHost_->readOnly = ctx_.readOnlyData;
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(qs(browse::kCaption));
  setWindowFlag(Qt::FramelessWindowHint);  // the window draws its own frame
  resize(800, 600);  // the design size; full screen scales it (frame area)
  createControls();
  mainlook::apply(*this);
  connectControls();
  wireHistory();
  wireLaunching();
  wireMaintenance();
  wireSkins();
  wireFrame();
  wireKeys();
  wireHelp();
  labelControls();
  if (startup == Startup::Run) Form_Load();
}

Main::~Main() {
  // ~QWidget destroys the controls after this body; their last events must
  // not reach a filter that calls into this (by then destroyed) window.
  delete frameEvents_;
  handover::openerGone(this);  // its screens go with it, and must not show it again
}

QPixmap Main::art(const QString& name) const {
  return QPixmap(ctx_.resourcePath(QStringLiteral("pictures/") + name + QStringLiteral(".png")));
}

void Main::createControls() {
  createFrameAndCommands();
  createGameDisplay();
  createPanels();
  createStartup();
  createViewersAndSetup();
  createHistoryControls();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(browse::kTickMs);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(30000);
  Timer2->start();
  // The clock only has to change once a second: each tick sets the next
  // one just after the coming change of the second (see Timer3_Timer), so
  // the window wakes once a second and the clock is never late.
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setTimerType(Qt::PreciseTimer);
  Timer3->setInterval(1000);
  Timer3->start();

  makePlayer();
  // The start-up sound plays once, until the first game's music replaces it.
  const QString sound = ctx_.resourcePath(qs(browse::kStartupSound));
  if (QFileInfo::exists(sound)) {
    Mplay->setSource(QUrl::fromLocalFile(sound));
    Mplay->play();
  }
}

template <typename W>
static W* make(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QPushButton, W> ||
                std::is_base_of_v<QLineEdit, W>) {
    if (!text.isNull()) w->setText(text);
  }
  return w;
}

void Main::createFrameAndCommands() {
  leftbox = make<QFrame>(this, "leftbox");
  leftbox->setGeometry(-52, 108, 74, 470);

  title = make<QLabel>(this, "title");
  title->setPixmap(art(QStringLiteral("title")));
  title->setGeometry(tw(1500), tw(3435), 520, 56);

  struct Frame {
    QPushButton** w;
    const char* name;
    int x;
    const char* tip;
  };
  for (const Frame& f : {Frame{&Qbut, "Qbut", 652, "Help"}, Frame{&Minbut, "Minbut", 680, "Minimise"},
                         Frame{&maxbut, "maxbut", 708, "Full screen"}, Frame{&resbut, "resbut", 736, "Window"},
                         Frame{&Xbut, "Xbut", 766, "Close"}}) {
    *f.w = make<QPushButton>(this, f.name);
    (*f.w)->setGeometry(f.x, 11, 24, 24);
    (*f.w)->setIcon(art(QString::fromLatin1(f.name)));
    (*f.w)->setIconSize(QSize(16, 16));
    (*f.w)->setToolTip(QString::fromLatin1(f.tip));
    (*f.w)->setFocusPolicy(Qt::NoFocus);
    (*f.w)->hide();
  }

  struct Command {
    QPushButton** w;
    const char* name;
    const char* caption;
    int width;
  };
  int x = 8;
  for (const Command& c :
       {Command{&runbut, "runbut", "Run Game", 100}, Command{&embut, "embut", "Emulators", 100},
        Command{&Gamemtbut, "Gamemtbut", "Game Maintenance", 146}, Command{&setupbut, "setupbut", "Set-Up", 84},
        Command{&Sortbut, "Sortbut", "Sort", 70}, Command{&Opbut, "Opbut", "Options", 86},
        Command{&mapbut, "mapbut", "Map", 66}, Command{&walkbut, "walkbut", "Walkthrough", 112}}) {
    *c.w = make<QPushButton>(this, c.name, QString::fromLatin1(c.caption));
    (*c.w)->setGeometry(x, 55, c.width, 40);
    (*c.w)->setIcon(art(QString::fromLatin1(c.name)));
    (*c.w)->setIconSize(QSize(20, 20));
    (*c.w)->hide();
    x += c.width + 5;
  }

  Rndbut = make<QPushButton>(this, "Rndbut");
  Rndbut->setGeometry(13, 140, 62, 56);
  Rndbut->setIcon(art(QStringLiteral("Rndbut")));
  Rndbut->setIconSize(QSize(36, 36));
  Rndbut->setToolTip(QStringLiteral("Random game"));
  Rndbut->hide();

  Lastbut = make<QPushButton>(this, "Lastbut");
  Lastbut->setGeometry(89, 256, 32, 64);
  Lastbut->setIcon(art(QStringLiteral("Lastbut")));
  Lastbut->setIconSize(QSize(20, 20));
  Lastbut->setToolTip(QStringLiteral("Previous game"));
  Lastbut->hide();
  nextbut = make<QPushButton>(this, "nextbut");
  nextbut->setGeometry(754, 256, 32, 64);
  nextbut->setIcon(art(QStringLiteral("nextbut")));
  nextbut->setIconSize(QSize(20, 20));
  nextbut->setToolTip(QStringLiteral("Next game"));
  nextbut->hide();

  Exitbord = make<QFrame>(this, "Exitbord");
  Exitbord->setGeometry(6, 528 + 113, 76, 44);
  Exitbut = make<QPushButton>(this, "Exitbut", QStringLiteral("Exit"));
  Exitbut->setGeometry(11, 533, 66, 34);
  Exitbut->setIcon(art(QStringLiteral("Exitbut")));
  Exitbut->hide();

  Shape1 = make<QFrame>(this, "Shape1");
  Shape1->setGeometry(0, 47, 0, 2);
  Shape2 = make<QFrame>(this, "Shape2");
  Shape2->setGeometry(0, 101, 0, 2);

  timelabel = make<QLabel>(this, "timelabel", QStringLiteral("Time"));
  timelabel->setGeometry(560, 12, 84, 24);
  timelabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  timelabel->hide();
}

void Main::createGameDisplay() {
  Gamename = make<QLabel>(this, "Gamename", QStringLiteral("Gamename"));
  Gamename->setGeometry(126, 106, 580, 36);  // the star sits at its right
  Format = make<QLabel>(this, "Format", QStringLiteral("Format"));
  Format->setGeometry(126, 142, 622, 26);
  Gamedesc = make<QLabel>(this, "Gamedesc", QStringLiteral("Gamedesc"));
  Gamedesc->setGeometry(126, 410, 622, 96);
  Gamedesc->setWordWrap(true);
  Gamedesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QLabel* l : {Gamename, Format, Gamedesc}) l->hide();

  PicT = make<PictureBox>(this, "PicT");
  PicT->setGeometry(126, 176, 300, 225);
  PicT->setToolTip(QStringLiteral("Title screen"));
  PicT->setPlaceholder(QStringLiteral("Title screen"));
  PicU = make<PictureBox>(this, "PicU");
  PicU->setGeometry(448, 176, 300, 225);
  PicU->setToolTip(QStringLiteral("In-game screen"));
  PicU->setPlaceholder(QStringLiteral("In-game screen"));
  PicT->hide();
  PicU->hide();

  gamebox = make<QComboBox>(this, "gamebox");
  gamebox->setGeometry(126, 514, 236, 30);  // the view box sits at its right
  gamebox->setToolTip(QStringLiteral("Games Selector"));
  gamebox->setPlaceholderText(QStringLiteral("Games Selector"));
  // Measuring every name of a large list would make each fill slow.
  gamebox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* view = new QListView(gamebox);
  view->setUniformItemSizes(true);
  gamebox->setView(view);
  gamebox->setModel(new GameListModel(gamebox));
  gamebox->setMaxVisibleItems(16);
  gamebox->hide();

  Searchlab = make<QLabel>(this, "Searchlab", QStringLiteral("Search"));
  Searchlab->setGeometry(480, 514, 56, 30);
  Searchlab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Searchbox = make<QLineEdit>(this, "Searchbox");
  Searchbox->setGeometry(540, 514, 148, 30);
  Searchbox->setPlaceholderText(QStringLiteral("Exact game name"));
  Searchbut = make<QPushButton>(this, "Searchbut", QStringLiteral("Go!"));
  Searchbut->setGeometry(692, 514, 56, 30);
  for (QWidget* w : {static_cast<QWidget*>(Searchlab), static_cast<QWidget*>(Searchbox),
                     static_cast<QWidget*>(Searchbut)})
    w->hide();

  brwBrowser = make<QTextBrowser>(this, "brwBrowser");
  brwBrowser->setGeometry(tw(1305), tw(1560), tw(10635), tw(7215));
  brwBrowser->setOpenLinks(false);
  brwBrowser->hide();

  statusbar = make<QLabel>(this, "statusbar", QStringLiteral("Status Bar. . . In progress"));
  statusbar->setGeometry(0, 600, 800, 15);
  statusbar->hide();
  StatName = make<QLabel>(statusbar, "StatName", QStringLiteral("Game Name"));
  StatName->setGeometry(176, 0, 200, 15);
  StatForm = make<QLabel>(statusbar, "StatForm", QStringLiteral("Game Format"));
  StatForm->setGeometry(382, 0, 120, 15);
  StatFn = make<QLabel>(statusbar, "StatFn", QStringLiteral("Game Filename"));
  StatFn->setGeometry(508, 0, 214, 15);
  Timelabel2 = make<QLabel>(statusbar, "Timelabel2", QStringLiteral("Time"));
  Timelabel2->setGeometry(726, 0, 70, 15);
  Timelabel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Main::createPanels() {
  auto panel = [this](QFrame*& frame, const char* name, int x, int y) {
    frame = make<QFrame>(this, name);
    frame->setGeometry(x, y, 400, 170);
    auto* caption = new QLabel(QStringLiteral("Message"), frame);
    caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    caption->setGeometry(0, 0, 400, 28);
    caption->setAlignment(Qt::AlignCenter);
    frame->hide();
  };
  panel(Messpan, "Messpan", 200, 200);
  panel(MessCPan, "MessCPan", 212, 214);

  auto text = [](QFrame* frame, const char* name) {
    auto* l = make<QLabel>(frame, name, QStringLiteral("Error Message Goes Here"));
    l->setGeometry(18, 34, 364, 84);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  Messlab = text(Messpan, "Messlab");
  MessCLab = text(MessCPan, "MessCLab");

  Messbut = make<QPushButton>(Messpan, "Messbut");
  Messbut->setGeometry(165, 124, 70, 34);
  Messbut->setIcon(art(QStringLiteral("Messbut")));
  Messbut->setIconSize(QSize(20, 20));
  Messbut->setToolTip(QStringLiteral("OK"));
  MessCBut = make<QPushButton>(MessCPan, "MessCBut", QStringLiteral("Yes"));
  MessCBut->setGeometry(118, 124, 76, 34);
  MessCBut2 = make<QPushButton>(MessCPan, "MessCBut2");
  MessCBut2->setGeometry(206, 124, 76, 34);
  MessCBut2->setIcon(art(QStringLiteral("MessCBut2")));
  MessCBut2->setIconSize(QSize(20, 20));
  MessCBut2->setToolTip(QStringLiteral("No"));
}

void Main::createStartup() {
  // A card behind the loading controls, so they read clearly over the
  // no-games page that the load may already show.
  loadcard_ = new QFrame(this);
  loadcard_->setObjectName(QStringLiteral("loadcard"));
  loadcard_->setGeometry(84, 214, 632, 226);
  Loading = make<QLabel>(this, "Loading", qs(browse::kLoadingCaption));
  Loading->setGeometry(100, 341, 112, 22);
  Prog = make<QProgressBar>(this, "Prog");
  Prog->setGeometry(217, 341, 480, 22);
  Prog->setRange(0, 100);
  Prog->setValue(0);
  Prog->setTextVisible(false);

  gcnt[1] = make<QLabel>(this, "gcnt1", qs(browse::kCountCaption));
  gcnt[1]->setGeometry(217, 372, 222, 22);
  gcnt[2] = make<QLabel>(this, "gcnt2", QStringLiteral("num"));
  gcnt[2]->setGeometry(440, 372, 180, 22);
  gcnt[1]->hide();
  gcnt[2]->hide();

  Loadstate = make<QLabel>(this, "Loadstate", qs(browse::kLoadingCaption));
  Loadstate->setGeometry(100, 404, 600, 22);
  Loadstate->setAlignment(Qt::AlignCenter);
  Loadstate->hide();
}

void Main::createViewersAndSetup() {
  whatsnew = make<QTextBrowser>(this, "whatsnew");
  whatsnew->setGeometry(tw(135), tw(1605), tw(1095), tw(240));
  whatsnew->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  whatsnew->hide();
  Walkbox = make<WalkthroughView>(this, "Walkbox");
  Walkbox->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  Walkbox->hide();
  Mapdisp = make<PictureBox>(this, "Mapdisp");
  Mapdisp->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  Mapdisp->hide();
  QuitHelp = make<QPushButton>(this, "QuitHelp", QStringLiteral("Quit Help System"));
  QuitHelp->setGeometry(620, 548, 150, 30);
  QuitHelp->hide();

  struct Field {
    QLabel** label;
    const char* labelName;
    const char* caption;
    QLineEdit** box;
    const char* boxName;
    const char* tip;
    QPushButton** picker;
    const char* pickerName;
  };
  const Field fields[] = {
      {&Fnamelab, "Fnamelab", "F i l e n a m e :", &Fnamedat, "Fnamedat", "This is the location of the game-file",
       &fnbut, "fnbut"},
      {&PicTlab, "PicTlab", "T i t l e  S c r e e n  F i l e :", &PicTdat, "PicTdat",
       "This is the location picture used for the title screen image", &pictbut, "pictbut"},
      {&PicUlab, "PicUlab", "I n - G a m e  S c r e e n  F i l e :", &PicUdat, "PicUdat",
       "This is the location of the picture used for the in game image", &picubut, "picubut"},
      {&Musiclab, "Musiclab", "G a m e  M u s i c  F i l e :", &Musicdat, "Musicdat",
       "This is the location of the Music file played in the menu", &musbut, "musbut"},
      {&Maplab, "Maplab", "M a p  F i l e :", &Mapdat, "Mapdat",
       "This is the location of the image file used for the map", &mbut, "mbut"},
      {&Walklab, "Walklab", "W a l k t h r o u g h  F i l e :", &Walkdat, "Walkdat",
       "This is the location of the file used for the walkthrough", &wbut, "wbut"},
  };
  int top = 2655;
  for (const Field& f : fields) {
    *f.label = make<QLabel>(this, f.labelName, QString::fromLatin1(f.caption));
    (*f.label)->setGeometry(tw(2355), tw(top), 215, 26);
    *f.box = make<QLineEdit>(this, f.boxName, QString::fromLatin1(f.boxName));
    (*f.box)->setGeometry(tw(5640), tw(top), 326, 26);
    (*f.box)->setToolTip(QString::fromLatin1(f.tip));
    *f.picker = make<QPushButton>(this, f.pickerName, QStringLiteral("..."));
    (*f.picker)->setGeometry(706, tw(top), 36, 26);
    for (QWidget* w : {static_cast<QWidget*>(*f.label), static_cast<QWidget*>(*f.box),
                       static_cast<QWidget*>(*f.picker)})
      w->hide();
    top += 500;
  }
  Gamedesclab = make<QLabel>(this, "Gamedesclab", QStringLiteral("G a m e  D e s c r i p t i o n :"));
  Gamedesclab->setGeometry(tw(2355), tw(top), 215, 26);
  Gamedesclab->hide();
  Gamedescdat = new QPlainTextEdit(QStringLiteral("Gamedescdat"), this);
  Gamedescdat->setObjectName(QStringLiteral("Gamedescdat"));
  Gamedescdat->setGeometry(tw(5640), tw(top), 326, 100);
  Gamedescdat->setToolTip(QStringLiteral("This is where you can type in a description for the game"));
  Gamedescdat->hide();
}

// Names for screen readers: a picture button's name is its tip, a box is
// named by the label beside it (whose caption is spelt out letter by letter).
void Main::labelControls() {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->text().isEmpty() && b->accessibleName().isEmpty()) b->setAccessibleName(b->toolTip());
  Searchlab->setBuddy(Searchbox);
  Searchbox->setAccessibleName(QStringLiteral("Search by exact game name"));
  gamebox->setAccessibleName(QStringLiteral("Games Selector"));
  PicT->setAccessibleName(PicT->toolTip());
  PicU->setAccessibleName(PicU->toolTip());
  whatsnew->setAccessibleName(QStringLiteral("What's New"));
  Walkbox->setAccessibleName(QStringLiteral("Walkthrough"));
  Mapdisp->setAccessibleName(QStringLiteral("Map"));
  brwBrowser->setAccessibleName(qs(browse::kNoGamesName));
  auto spoken = [](const QLabel* label) {
    // "T i t l e  S c r e e n  F i l e :" reads "Title Screen File".
    QStringList words = label->text().split(QStringLiteral("  "), Qt::SkipEmptyParts);
    for (QString& w : words) w.remove(QLatin1Char(' '));
    return words.join(QLatin1Char(' ')).remove(QLatin1Char(':')).trimmed();
  };
  const std::pair<QLabel*, QWidget*> boxes[] = {{Fnamelab, Fnamedat}, {PicTlab, PicTdat},   {PicUlab, PicUdat},
                                                {Musiclab, Musicdat}, {Maplab, Mapdat},     {Walklab, Walkdat},
                                                {Gamedesclab, Gamedescdat}};
  for (const auto& [label, box] : boxes) {
    label->setBuddy(box);
    box->setAccessibleName(spoken(label));
  }
  const std::pair<QPushButton*, QLineEdit*> pickers[] = {{fnbut, Fnamedat}, {pictbut, PicTdat}, {picubut, PicUdat},
                                                         {musbut, Musicdat}, {mbut, Mapdat},    {wbut, Walkdat}};
  for (const auto& [picker, box] : pickers) {
    picker->setAccessibleName(QStringLiteral("Choose the ") + box->accessibleName().toLower());
    picker->setToolTip(picker->accessibleName());
  }
}

void Main::connectControls() {
  connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);
  connect(Timer3, &QTimer::timeout, this, &Main::Timer3_Timer);
  connect(Exitbut, &QPushButton::clicked, this, &Main::Exitbut_Click);
  connect(Xbut, &QPushButton::clicked, this, &Main::Xbut_Click);
  connect(gamebox, &QComboBox::activated, this, [this] { gamebox_Click(); });
  connect(Lastbut, &QPushButton::clicked, this, &Main::Lastbut_Click);
  connect(nextbut, &QPushButton::clicked, this, &Main::nextbut_Click);
  connect(Searchbut, &QPushButton::clicked, this, &Main::Searchbut_Click);
  connect(Searchbox, &QLineEdit::returnPressed, this, &Main::Searchbut_Click);
  connect(Rndbut, &QPushButton::clicked, this, &Main::Rndbut_Click);
  connect(Messbut, &QPushButton::clicked, this, &Main::Messbut_Click);
  connect(MessCBut, &QPushButton::clicked, this, &Main::MessCBut_Click);
  connect(MessCBut2, &QPushButton::clicked, this, &Main::MessCBut2_Click);
}

// ---------------------------------------------------------------- start-up

void Main::WinDirGet() { Windir = datadir::get(); }

void Main::Form_Load() {
  WinDirGet();
  moveTw(statusbar, 0, 9175);
  QDir::setCurrent(ctx_.resourceDir);

  auto step = [this](const std::function<void()>& body) {
    try {
      body();
    } catch (const StepError& e) {
      ctx_.prompter->message(this, qs(browse::errorNotice(e.number, e.what())), kAppTitle);
    } catch (const std::exception& e) {
      ctx_.prompter->message(this, qs(browse::errorNotice(0, e.what())), kAppTitle);
    }
  };
  step([this] { checkDataFiles(); });
  step([this] { Gamesini.ReadValue(gamesdb::kMain, gamesdb::kCount, Startcount); });
  step([this] {
    gcnt[1]->show();
    gcnt[2]->show();
    gcnt[2]->setText(qs(Startcount));
  });
  step([this] { Cmdsep = " "; });
  step([this] {
    moveTw(title, 1500, 3435);
    moveTw(Loading, 1500, 5115);
    moveTw(Prog, 3255, 5115);
  });
  step([this] { QDir::setCurrent(ctx_.resourceDir); });
  step([this] {
    whatsnew->clear();
    QFile doc(ctx_.resourcePath(qs(browse::kWhatsNewFile)));
    if (!doc.open(QIODevice::ReadOnly)) throw StepError(ENOENT, std::strerror(ENOENT));
    whatsnew->setPlainText(QString::fromUtf8(doc.readAll()));
  });
  step([this] { Gameload(); });
  step([this] { Gamepos = "1"; });
  step([this] { Gameboxload(); });
  raiseLoadingCard();
  Timer1->start();
}

void Main::raiseLoadingCard() {
  for (QWidget* w : std::initializer_list<QWidget*>{loadcard_, title, Loading, Prog, gcnt[1], gcnt[2], Loadstate})
    w->raise();
}

void Main::Timer1_Timer() {
  Loadcount += browse::kTickStep;
  if (Loadcount > browse::kRevealAbove) reveal();
  Prog->setValue(static_cast<int>(Loadcount));
  Checkinifiles();
  Mainini.ReadValue(settings::kScreen.section, settings::kScreen.name, Scrmode);
  switch (settings::screenModeOf(Scrmode)) {
    case settings::ScreenMode::FullScreen: Gofullscreen(); break;
    case settings::ScreenMode::Window: Gowindowed(); break;
    case settings::ScreenMode::Other: break;
  }
}

void Main::finishStartup() {
  while (Timer1->isActive()) Timer1_Timer();
}

void Main::reveal() {
  Timer1->stop();
  Loadcount = 0;
  Prog->hide();
  Loading->hide();
  loadcard_->hide();
  Slidetitle();
  whatsnew->show();
  leftbox->move(leftbox->x() + tw(880), leftbox->y());
  for (QWidget* w : {Minbut, maxbut, resbut, Qbut, Xbut, Opbut}) w->show();
  gcnt[1]->hide();
  gcnt[2]->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Rndbut, walkbut, mapbut, setupbut, runbut, Sortbut, embut,
                                                     Gamename, Format, Gamedesc, Gamemtbut, nextbut, Lastbut,
                                                     gamebox})
    w->show();
  Placepictures();
  Gamepos = "1";
  Gameload();
  Slideexit();
  statusbar->show();
  Slidestatus();
  Skinload();
  for (QWidget* w : std::initializer_list<QWidget*>{Searchlab, Searchbut, Searchbox, timelabel}) w->show();
  brwBrowser->hide();
  // Loadstate stays as it is, so a repair caption can still be read; it
  // moves below the game selector, clear of the game's description.
  Loadstate->setGeometry(126, 552, 480, 22);
  Loadstate->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  revealed_ = true;
  applyLocks();  // a panel raised during the start-up still holds the window
  Timer3_Timer();
}

void Main::Slidetitle() {
  // Only the end positions matter: the title ends 3600 twips higher and 1000
  // further left, the two rules 12000 twips wider (the window's width).
  title->move(title->x() - tw(1000), title->y() - tw(3600));
  Shape1->resize(Shape1->width() + tw(12000), Shape1->height());
  Shape2->resize(Shape2->width() + tw(12000), Shape2->height());
}

void Main::Placepictures() {
  moveTw(PicT, 1890, 2640);
  moveTw(PicU, 6720, 2640);
  PicT->show();
  PicU->show();
}

void Main::Slideexit() {
  Exitbord->move(Exitbord->x(), Exitbord->y() - tw(1700));
  Exitbut->show();
  Exitbut->raise();
}

void Main::Slidestatus() { statusbar->move(statusbar->x(), statusbar->y() - tw(400)); }

void Main::Checkinifiles() {
  QDir::setCurrent(ctx_.resourceDir);
  repair::Checkinifiles(*repairHost_);
}

void Main::checkDataFiles() {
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
  int64_t games = 0;
  std::string error;
  ctx_.prompter->message(this,
                         qs(gamesdb::rebuildGamesList(games, error) ? gamesdb::rebuiltNotice(games)
                                                                    : "The games list could not be rebuilt: " + error),
                         kAppTitle);
}

void Main::Restoremainini() { repair::Restoremainini(*repairHost_); }
void Main::Restoregamesini() { repair::Restoregamesini(*repairHost_); }

void Main::Showemusetup() {
  if (onShowemusetup) onShowemusetup();
}

void Main::Skinload() {
  if (onSkinload) onSkinload();
}

void Main::Gofullscreen() {
  if (onGofullscreen) onGofullscreen();
  else setWindowState(windowState() | Qt::WindowFullScreen);
}

void Main::Gowindowed() {
  if (onGowindowed) onGowindowed();
  else setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// ---------------------------------------------------------------- quitting

void Main::Exitbut_Click() { quit(); }
void Main::Xbut_Click() { quit(); }

void Main::quit() {
  if (quitting_) return;
  // The skin editor asks before unsaved work is lost; kept, it keeps the
  // program running.
  if (!SkinEditor::closeAll()) return;
  quitting_ = true;
  // Nothing is written on the way out; the files are complete after every write.
  Timer1->stop();
  Timer2->stop();
  Timer3->stop();
  stopMusic();
  if (onQuit) {
    hide();
    onQuit();
    return;
  }
  QApplication::closeAllWindows();
  QCoreApplication::quit();
}

void Main::closeEvent(QCloseEvent* event) {
  quit();
  if (quitting_) event->accept();
  else event->ignore();
}

void Main::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A screen that hid this window may have shown its controls again on the
  // way back (the step buttons with no game, or during the set-up mode).
  applyLocks();
}

// ---------------------------------------------------------------- current game

void Main::refreshCountCaption() {
  // The count label follows the database, so the no-games state ends as soon
  // as games are added (and starts again when the last one goes).
  std::string count;
  if (Gamesini.ReadValue(gamesdb::kMain, gamesdb::kCount, count)) gcnt[2]->setText(qs(count));
}

void Main::Gameload() {
  refreshCountCaption();
  if (browse::Gameload(Gamesini, *this, ss(gcnt[2]->text())) == browse::Display::NoGames) {
    showNoGames();
    return;
  }
  showGame(true);
}

void Main::showGame(bool enableViewerButtons) {
  Gamename->setText(qs(Gname));
  Format->setText(qs(Gformat));
  Gamedesc->setText(qs(Gdesc));
  StatName->setText(qs(Gname));
  StatForm->setText(qs(Gformat));
  showStatusFile(qs(Gfile));
  if (GpicT != settings::kEmpty) PicT->loadPicture(qs(GpicT));
  if (GpicU != settings::kEmpty) PicU->loadPicture(qs(GpicU));
  if (browse::hasMusic(Gmusic)) playMusic(qs(Gmusic));
  else stopMusic();
  if (enableViewerButtons) {
    walkbut->setEnabled(browse::namesFile(Walkfile, browse::kWalkDesign));
    mapbut->setEnabled(browse::namesFile(Gmap, browse::kMapDesign));
  }
  // A game is shown: the no-games page goes and the step buttons come back
  // (unless something else holds the window), however the games came.
  noGames_ = false;
  brwBrowser->hide();
  showFavourite();
  applyLocks();
}

void Main::showStatusFile(const QString& file) {
  // A long path keeps its beginning and its file name.
  StatFn->ensurePolished();
  StatFn->setText(StatFn->fontMetrics().elidedText(file, Qt::ElideMiddle, StatFn->width()));
  StatFn->setToolTip(file);
}

void Main::showNoGames() {
  noGames_ = true;
  Apppath = ss(ctx_.resourceDir);
  brwBrowser->setGeometry(tw(1305), tw(1560), tw(10635), tw(7215));
  Nodataurl = "file://" + Apppath + browse::kNodataPage;
  brwBrowser->show();
  brwBrowser->raise();
  if (!revealed_) raiseLoadingCard();
  brwBrowser->setSource(QUrl(qs(Nodataurl)));
  PicT->clearPicture();
  PicU->clearPicture();
  Gamename->setText(qs(browse::kNoGamesName));
  Format->setText(QString());
  nextbut->hide();
  Lastbut->hide();
  Favbut->hide();
  Gamedesc->setText(qs(browse::kNoGamesDesc));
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

void Main::Gameboxload() {
  Checkinifiles();
  fillGameList();
}

void Main::fillGameList() {
  gameListStamp_ = fileStamp(Gamesini.path());
  watchGamesFile();
  std::vector<std::string> names = browse::gameList(Gamesini, *this);
  refreshCountCaption();
  static_cast<GameListModel*>(gamebox->model())->setNames(viewedNames(std::move(names)));
  gamebox->setCurrentIndex(-1);
}

void Main::watchGamesFile() {
  // A file replaced by renaming another over it drops out of the watch, so
  // its folder is watched too and the file is added again each time.
  if (!gamesWatcher_) {
    gamesWatcher_ = new QFileSystemWatcher(this);
    auto changed = [this] { QTimer::singleShot(50, this, &Main::refillGameListIfChanged); };
    connect(gamesWatcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(gamesWatcher_, &QFileSystemWatcher::directoryChanged, this, changed);
  }
  const QString file = qs(Gamesini.path());
  if (!gamesWatcher_->files().contains(file) && QFileInfo::exists(file)) gamesWatcher_->addPath(file);
  const QString folder = QFileInfo(file).absolutePath();
  if (!gamesWatcher_->directories().contains(folder)) gamesWatcher_->addPath(folder);
}

void Main::refillGameListIfChanged() {
  if (!gameListStamp_ || fileStamp(Gamesini.path()) == *gameListStamp_) return;
  // An open list is not pulled away under the pointer; the next change or
  // step fills it.
  if (gamebox->view()->isVisible()) return;
  refillGameList();
}

void Main::refillGameList() {
  // Filling the list walks every entry and leaves the position after the
  // last; here the current game and the typed text stay as they were.
  const std::string pos = Gamepos;
  const QString typed = gamebox->currentIndex() < 0 ? gamebox->currentText() : QString();
  fillGameList();
  Gamepos = pos;
  if (!typed.isEmpty()) gamebox->setEditText(typed);
}

void Main::gamebox_Click() {
  if (browse::findListed(Gamesini, *this, ss(gamebox->currentText()))) {
    stopMusic();
    Gameload();
    return;
  }
  Messtext = browse::kDone;
  DispErrorMessage();
}

void Main::Lastbut_Click() {
  browse::stepPosition(Gamesini, *this, -1);
  Gameload();
  refillGameListIfChanged();
}

void Main::nextbut_Click() {
  browse::stepPosition(Gamesini, *this, +1);
  Gameload();
  refillGameListIfChanged();
}

void Main::EnableButtons() {
  for (const char* name : browse::enableList())
    if (QWidget* w = control(name)) w->setEnabled(true);
}

void Main::playMusic(const QString& file) {
  // A file the player cannot open leaves it waiting on a failed start, and
  // every later stop then blocks the window for about a second; so only a
  // regular file is handed to it, and a game whose music is missing is silent.
  std::string error;
  if (!files::isRegular(ss(file), error)) {
    stopMusic();
    return;
  }
  // Game music repeats at half volume until another game or a launch stops it.
  stopMusic();
  Mplay->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  Mplay->setLoops(QMediaPlayer::Infinite);
  MplayAudio->setVolume(0.5f);
  Mplay->play();
}

void Main::stopMusic() {
  // A player whose start failed (a file it cannot play, or no audio output on
  // this machine) blocks in stop() or a new source for about a second, while
  // deleting it is immediate: such a player is replaced, never stopped.
  if (Mplay->error() != QMediaPlayer::NoError || Mplay->mediaStatus() == QMediaPlayer::InvalidMedia) {
    makePlayer();
    return;
  }
  if (Mplay->playbackState() != QMediaPlayer::StoppedState) Mplay->stop();
}

void Main::makePlayer() {
  delete Mplay;
  delete MplayAudio;
  Mplay = new QMediaPlayer(this);
  Mplay->setObjectName(QStringLiteral("Mplay"));
  MplayAudio = new QAudioOutput(this);
  MplayAudio->setObjectName(QStringLiteral("MplayAudio"));
  Mplay->setAudioOutput(MplayAudio);
}

// ---------------------------------------------------------------- search and random pick

void Main::Searchbut_Click() { Searchproc(); }

void Main::Searchproc() {
  switch (browse::Searchproc(Gamesini, *this, ss(Searchbox->text()))) {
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

void Main::Rndbut_Click() { Rndproc(); }

void Main::Rndproc() {
  Gamepos = browse::randomPosition(Gamecount);
  Gameload();
}

// ---------------------------------------------------------------- message panels

QWidget* Main::control(const char* name) const { return findChild<QWidget*>(QString::fromLatin1(name)); }

void Main::lock(bool locked) {
  for (const char* name : browse::lockList())
    if (QWidget* w = control(name)) w->setEnabled(!locked);
  // Unlocking shows the step buttons only where applyLocks allows them.
  panelLock_ = locked;
  if (locked) {
    nextbut->hide();
    Lastbut->hide();
  }
  placeHistoryControls();
}

void Main::applyLocks() {
  if (!revealed_) return;  // the reveal shows what the start-up hid
  if (inSetupMode()) {
    setSetupLocks(true);
    Gamemtbut->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{PicT, PicU, Gamedesc}) w->hide();
  }
  // The game list hidden means a viewer or the emulator set-up screen has
  // put the game controls away; the step buttons go with them.
  const bool steps = !noGames_ && !panelLock_ && !inSetupMode() && !gamebox->isHidden();
  nextbut->setVisible(steps);
  Lastbut->setVisible(steps);
  placeHistoryControls();
}

void Main::DispErrorMessage() {
  lock(true);
  Messlab->setText(qs(Messtext));
  Messpan->show();
  Messpan->raise();
  Messbut->show();
  Messlab->show();
}

void Main::DispChoiceMessage() {
  // "Yes" answers this panel: it goes to the game offered here even when a
  // later search (whose error panel can come up over this one) cleared Foundpos.
  offeredPos_ = Foundpos;
  lock(true);
  MessCLab->setText(qs(Messtext));
  MessCPan->show();
  MessCPan->raise();
  MessCBut->show();
  MessCLab->show();
  MessCBut2->show();
}

void Main::Messbut_Click() {
  lock(false);
  Messpan->hide();
  Messbut->hide();
  Messlab->hide();
  applyLocks();
}

void Main::MessCBut2_Click() {
  lock(false);
  MessCPan->hide();
  MessCBut->hide();
  MessCLab->hide();
  MessCBut2->hide();
  applyLocks();
}

void Main::MessCBut_Click() {
  Foundpos = offeredPos_;
  browse::takeFoundGame(Gamesini, *this);
  showGame(false);
  MessCBut2_Click();  // then the panel closes as with No
}

// ---------------------------------------------------------------- clock

void Main::Timer3_Timer() {
  if (Timer3->isActive()) Timer3->setInterval(1000 - QTime::currentTime().msec() + 2);
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  const QString now = QLocale::system().toString(QTime::currentTime(), format.trimmed());
  if (now == timelabel->text()) return;  // repaint once a second only
  timelabel->setText(now);
  Timelabel2->setText(now);
}

}  // namespace vantor
