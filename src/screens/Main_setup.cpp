// The main window's per-game set-up mode: "Set-Up" replaces the pictures and
// the description by a column of boxes holding the current game's files and
// description; "Finished" writes them back to that game and shows it again.
//
// The mode edits the game it showed when it was entered: everything that
// could make another game current is locked while it is on, and the values
// go to the section remembered on entry. With no game shown it does nothing.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Main.h"
#include "store/NotSaved.h"
#include "maintenance/SetupMode.h"

namespace vantor {
namespace {

// Twips to pixels, as the rest of the window's design.
int tw(int twips) { return (twips + 7) / 15; }

}  // namespace

void Main::wireSetupMode() {
  connect(setupbut, &QPushButton::clicked, this, &Main::setupbut_Click);
  connect(fnbut, &QPushButton::clicked, this, &Main::Selectgamefile);
  connect(pictbut, &QPushButton::clicked, this, &Main::pictbut_Click);
  connect(picubut, &QPushButton::clicked, this, &Main::picubut_Click);
  connect(musbut, &QPushButton::clicked, this, &Main::musbut_Click);
  connect(mbut, &QPushButton::clicked, this, &Main::mbut_Click);
  connect(wbut, &QPushButton::clicked, this, &Main::wbut_Click);
}

bool Main::inSetupMode() const { return setupbut->text() == QLatin1String(maintenance::kFinished); }

void Main::setupbut_Click() {
  const QString caption = setupbut->text();
  if (caption == QLatin1String(maintenance::kSetUp))
    enterSetupMode();
  else if (caption == QLatin1String(maintenance::kFinished))
    leaveSetupMode();
}

void Main::setSetupLocks(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{walkbut, runbut, mapbut, Rndbut, embut, Sortbut, gamebox, Searchbox,
                                                    Searchbut, Opbut})
    w->setEnabled(!on);
  nextbut->setVisible(!on);
  Lastbut->setVisible(!on);
  placeHistoryControls();
}

void Main::enterSetupMode() {
  // In the no-games state there is no game to write to.
  if (!maintenance::canEditSection(Gamesec) || gcnt[2]->text() == QLatin1String("0")) return;
  setupSection_ = Gamesec;

  Gamedesc->hide();
  PicT->hide();
  PicU->hide();
  setupbut->setText(qs(maintenance::kFinished));
  setSetupLocks(true);

  QLabel* labels[] = {Fnamelab, PicTlab, PicUlab, Musiclab, Maplab, Walklab, Gamedesclab};
  QWidget* boxes[] = {Fnamedat, PicTdat, PicUdat, Musicdat, Mapdat, Walkdat, Gamedescdat};
  QPushButton* pickers[] = {fnbut, pictbut, picubut, musbut, mbut, wbut};
  for (size_t i = 0; i < 7; ++i) {
    const int top = tw(maintenance::kSetupFirstTop + static_cast<int>(i) * maintenance::kSetupStep);
    labels[i]->move(tw(maintenance::kSetupLabelLeft), top);
    labels[i]->show();
    if (i > 0 && i < 6) pickers[i]->move(pickers[i]->x(), top);  // the file picker keeps its place
    boxes[i]->move(tw(maintenance::kSetupBoxLeft), top);
    boxes[i]->show();
  }

  maintenance::SetupValues v{Gfile, GpicT, GpicU, Gmusic, Gdesc, Gmap, Gwalk};
  maintenance::readSetup(Gamesini, Gamesec, v);
  takeSetupValues(v);
  Fnamedat->setText(qs(Gfile));
  PicTdat->setText(qs(GpicT));
  PicUdat->setText(qs(GpicU));
  Musicdat->setText(qs(Gmusic));
  Mapdat->setText(qs(Gmap));
  Walkdat->setText(qs(Gwalk));
  Gamedescdat->setPlainText(qs(Gdesc));

  for (QPushButton* b : pickers) b->show();
  Gamemtbut->setEnabled(false);
}

void Main::takeSetupValues(const maintenance::SetupValues& v) {
  Gfile = v.Filename;
  GpicT = v.PicT;
  GpicU = v.PicU;
  Gmusic = v.Music;
  Gdesc = v.Gamedesc;
  Gmap = v.Map;
  Gwalk = v.Walkthrough;
}

void Main::leaveSetupMode() {
  maintenance::SetupValues v{ss(Fnamedat->text()), ss(PicTdat->text()),      ss(PicUdat->text()),
                             ss(Musicdat->text()), ss(Gamedescdat->toPlainText()), ss(Mapdat->text()),
                             ss(Walkdat->text())};
  // A path that would not stay on one line keeps the mode on, boxes and all.
  if (const auto problem = maintenance::checkSetup(v)) {
    ctx_.prompter->message(this, qs(*problem));
    return;
  }

  Gamedesc->show();
  PicT->show();
  PicU->show();
  setupbut->setText(qs(maintenance::kSetUp));
  setSetupLocks(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Fnamelab, PicTlab, PicUlab, Musiclab, Maplab, Walklab,
                                                    Gamedesclab, Fnamedat, PicTdat, PicUdat, Musicdat, Mapdat,
                                                    Walkdat, Gamedescdat, fnbut, pictbut, picubut, musbut, mbut,
                                                    wbut})
    w->hide();

  takeSetupValues(v);
  std::string error;
  if (!maintenance::writeSetup(Gamesini, setupSection_, v, error))
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kGameDetails, error)));
  Gameload();
  Gamemtbut->setEnabled(true);
}

void Main::pickSetupFile(size_t field) {
  const maintenance::SetupField& f = maintenance::setupFields()[field];
  QLineEdit* boxes[] = {Fnamedat, PicTdat, PicUdat, Musicdat, Mapdat, Walkdat};
  const QString file =
      ctx_.prompter->openFile(this, qs(f.title), ctx_.resourceDir, pickerFilter(f.filter, f.filterIndex));
  // A cancelled dialog leaves the box as it was.
  if (file.isEmpty()) return;
  boxes[field]->setText(file);
  if (field == 0) Gfile = ss(file);
}

void Main::Selectgamefile() { pickSetupFile(0); }
void Main::pictbut_Click() { pickSetupFile(1); }
void Main::picubut_Click() { pickSetupFile(2); }
void Main::musbut_Click() { pickSetupFile(3); }
void Main::mbut_Click() { pickSetupFile(4); }
void Main::wbut_Click() { pickSetupFile(5); }

}  // namespace vantor
