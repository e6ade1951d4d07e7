#include "MainLook.h"

#include <QFont>
#include <QLinearGradient>
#include <QPalette>

#include <QPushButton>
#include <QTextBrowser>
#include <vector>


namespace vantor::mainlook {

namespace {

const char* kStyle = R"css(
#MainWindow { color: #e8ecf4; font-size: 10pt; }
QPushButton {
  color: #e8ecf4;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #34406a, stop:1 #252f4d);
  border: 1px solid #46557f; border-radius: 6px; padding: 2px 8px;
}
QPushButton:hover { border-color: #f2a93b; }
QPushButton:focus { border: 2px solid #5cc8f2; }
QPushButton:pressed { background: #1b2238; }
QPushButton:disabled { color: #6d7693; border-color: #313a57; background: #222a42; }
#runbut, #embut, #Gamemtbut, #setupbut, #Sortbut, #Opbut, #mapbut, #walkbut { padding: 2px 5px; }
#Minbut, #maxbut, #resbut, #Qbut, #Xbut { padding: 0; border-radius: 4px; background: #232b45; }
#Xbut:hover { background: #b8323f; border-color: #e0606c; }
#runbut { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6b54e, stop:1 #d98c1f);
          color: #1a1408; border-color: #ffd08a; }
#runbut:disabled { background: #5a4a32; color: #9a8a70; }
#Exitbut { background: #3a2530; border-color: #8a4552; }
#Exitbut:hover { border-color: #e0606c; }
#Gamename { color: #ffffff; font-size: 19pt; font-weight: 700; }
#Format { color: #f2a93b; font-size: 11pt; font-weight: 600; letter-spacing: 1px; }
#Favbut { padding: 0; font-size: 17pt; color: #8c96b3; background: transparent; border-color: #34406a; }
#Favbut:checked { color: #f2a93b; }
#Favbut:hover { border-color: #f2a93b; }
#Gamedesc { color: #cfd6e6; font-size: 10pt; }
#PicT, #PicU, #Mapdisp {
  background: #0b0e18; border: 1px solid #3a4770; border-radius: 4px; color: #6d7693;
}
#leftbox { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #202a47, stop:1 #182036);
           border: 1px solid #34406a; border-radius: 6px; }
#Shape1, #Shape2 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f2a93b, stop:0.5 #5cc8f2,
                   stop:1 #f2a93b); border: none; }
#Exitbord { border: 1px solid #8a4552; border-radius: 8px; background: transparent; }
#statusbar { background: #0b0e18; color: #7f8aa8; font-size: 8pt; padding-left: 8px;
             border-top: 1px solid #34406a; }
#StatName, #StatForm, #StatFn, #Timelabel2 { color: #b7c0d6; font-size: 8pt; }
#timelabel { color: #5cc8f2; font-size: 11pt; font-weight: 600; }
#loadcard { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #242d48, stop:1 #1a2136);
            border: 1px solid #46557f; border-radius: 12px; }
#Loading, #gcnt1, #gcnt2 { color: #cfd6e6; font-size: 10pt; }
#Loadstate { color: #f2a93b; font-size: 10pt; }
QProgressBar { border: 1px solid #46557f; border-radius: 5px; background: #0b0e18; color: #e8ecf4; }
QProgressBar::chunk { border-radius: 4px;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f2a93b, stop:1 #5cc8f2); }
QComboBox, QLineEdit, QPlainTextEdit {
  color: #e8ecf4; background: #141a2c; border: 1px solid #46557f; border-radius: 5px; padding: 2px 6px;
  selection-background-color: #f2a93b; selection-color: #1a1408;
}
QComboBox:focus, QLineEdit:focus, QPlainTextEdit:focus { border-color: #5cc8f2; }
QComboBox QAbstractItemView { background: #141a2c; color: #e8ecf4; border: 1px solid #46557f;
                              selection-background-color: #f2a93b; selection-color: #1a1408; }
#Searchlab { color: #b7c0d6; font-weight: 600; }
#Searchbut { color: #1a1408; border-color: #9fe2fb;
             background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #86d8f7, stop:1 #3fb0e0); }
#Searchbut:disabled { color: #6d7693; border-color: #313a57; background: #222a42; }
#Messpan, #MessCPan { background: #242d48; border: 2px solid #f2a93b; border-radius: 10px; }
#MessCPan { border-color: #5cc8f2; }
#MesspanCaption, #MessCPanCaption { color: #1a1408; background: #f2a93b; font-weight: 700;
  border-top-left-radius: 8px; border-top-right-radius: 8px; }
#MessCPanCaption { background: #5cc8f2; }
#Messlab, #MessCLab { color: #ffffff; font-size: 11pt; }
QTextBrowser { color: #e0e6f2; background: #141a2c; border: 1px solid #46557f; border-radius: 6px; }
#whatsnew { font-size: 8pt; border-radius: 3px; border-color: #f2a93b; }
#Fnamelab, #PicTlab, #PicUlab, #Musiclab, #Maplab, #Walklab, #Gamedesclab { color: #b7c0d6; }
QMessageBox, QInputDialog { background: #242d48; }
QMessageBox QLabel, QInputDialog QLabel { color: #e8ecf4; font-size: 10pt; }
QMessageBox QPushButton { min-width: 70px; min-height: 26px; }
#PicT[empty="true"], #PicU[empty="true"] { color: #4a5475; font-size: 11pt; font-style: italic; }
QToolTip { color: #e8ecf4; background: #242d48; border: 1px solid #f2a93b; }
)css";

// The other screens are windows of their own: they take the main window's
// colours through rules scoped to them, so the main window's skin items stay
// as they are.
const char* kScreens[] = {"gamemt", "gameprompt", "Deletefrm", "Sortfrm", "Setemfrm",
                          "Addform", "Findem", "Opform", "Skincreate", "Importfrm", "Collectionfrm"};
const char* kScreenStyle = R"css(
#@ { background-color: #1d2540; color: #e8ecf4; }
#@ QLabel, #@ QCheckBox, #@ QRadioButton, #@ QGroupBox { color: #e8ecf4; }
#@ QListView, #@ QListWidget, #@ QTableView, #@ QTextBrowser, #@ QTextEdit {
  color: #e8ecf4; background: #141a2c; border: 1px solid #46557f; border-radius: 5px;
  selection-background-color: #f2a93b; selection-color: #1a1408;
}
#@ QTabWidget::pane { background: #222b48; border: 1px solid #46557f; border-radius: 4px; }
#@ QTabWidget > QWidget, #@ QTabWidget QStackedWidget > QWidget { background: #222b48; }
#@ QTabBar::tab { color: #cfd6e6; background: #252f4d; border: 1px solid #46557f; padding: 4px 10px;
                  border-top-left-radius: 4px; border-top-right-radius: 4px; }
#@ QTabBar::tab:selected { color: #1a1408; background: #f2a93b; }
)css";

QString styleSheet() {
  QString css = QString::fromLatin1(kStyle);
  for (const char* id : kScreens) css += QString::fromLatin1(kScreenStyle).replace(QLatin1Char('@'), QLatin1String(id));
  return css;
}

}  // namespace

QString popupStyle() {
  return QStringLiteral(
      "QListView { color: #e8ecf4; background: #141a2c; border: 1px solid #46557f;"
      "  selection-background-color: #f2a93b; selection-color: #1a1408; }");
}

QString menuStyle() {
  return QStringLiteral(
      "QMenu { color: #e8ecf4; background: #242d48; border: 1px solid #46557f; padding: 3px; }"
      "QMenu::item { padding: 5px 20px; border-radius: 3px; }"
      "QMenu::item:selected { background: #f2a93b; color: #1a1408; }");
}

void apply(QWidget& window) {
  QPalette pal = window.palette();
  QLinearGradient back(0, 0, 0, 600);
  back.setColorAt(0, kBackTop);
  back.setColorAt(1, kBackBottom);
  pal.setBrush(QPalette::Window, QBrush(back));
  pal.setColor(QPalette::WindowText, kText);
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  window.setFont(font);
  window.setStyleSheet(styleSheet());

  // Buttons carry a semi-bold face; the command row shares the window's
  // width by the length of each caption, in the largest size that fits.
  for (QPushButton* b : window.findChildren<QPushButton*>()) {
    QFont bf = b->font();
    bf.setWeight(QFont::DemiBold);
    b->setFont(bf);
  }
  auto button = [&window](const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); };
  arrangeCommandRow({button("runbut"), button("embut"), button("Gamemtbut"), button("setupbut"), button("Sortbut"),
                     button("Opbut"), button("mapbut"), button("walkbut")},
                    8, 792, 55, 40);

  if (auto* whatsnew = window.findChild<QTextBrowser*>(QStringLiteral("whatsnew"))) {
    whatsnew->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    whatsnew->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    whatsnew->document()->setDocumentMargin(1);
  }
}

void arrangeCommandRow(const std::vector<QPushButton*>& buttons, int left, int right, int top, int height) {
  const int gap = 5;
  const int room = right - left - gap * static_cast<int>(buttons.size() - 1);
  for (double points = 9.5; points >= 7; points -= 0.5) {
    std::vector<int> natural;
    int sum = 0;
    for (QPushButton* b : buttons) {
      QFont f = b->font();
      f.setPointSizeF(points);
      const int w = QFontMetrics(f).horizontalAdvance(b->text()) + b->iconSize().width() + 26;
      natural.push_back(w);
      sum += w;
    }
    if (sum > room && points > 7) continue;
    const int extra = std::max(0, room - sum) / static_cast<int>(buttons.size());
    int x = left;
    for (size_t i = 0; i < buttons.size(); ++i) {
      QFont f = buttons[i]->font();
      f.setPointSizeF(points);
      buttons[i]->setFont(f);
      buttons[i]->setGeometry(x, top, natural[i] + extra, height);
      x += natural[i] + extra + gap;
    }
    return;
  }
}

}  // namespace vantor::mainlook
