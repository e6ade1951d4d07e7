#include "GameDisplay.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextBrowser>

#include "Design.h"
#include "PictureBox.h"
#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "shared/PictureLoader.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;
using design::tw;

namespace {

// The game's name on one line: a name longer than its place ends in "…"
// rather than running on under the star beside it. The label keeps the
// whole name as its text (screen readers read it) and shows it as a tool
// tip when it is cut.
class OneLineName : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect room = contentsRect();
    const QString whole = text();
    const QString shown = fontMetrics().elidedText(whole, Qt::ElideRight, room.width());
    setToolTip(shown == whole ? QString() : whole);
    QFrame::paintEvent(event);
    QPainter p(this);
    style()->drawItemText(&p, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
  }
};

}  // namespace

GameDisplay::GameDisplay(QWidget* window) : QObject(window) {
  name_ = make<OneLineName>(window, ui::Gamename, QStringLiteral("Gamename"));
  name_->setGeometry(126, 106, 580, 36);  // the star sits at its right
  format_ = make<QLabel>(window, ui::Format, QStringLiteral("Format"));
  format_->setGeometry(126, 142, 622, 26);
  description_ = make<QLabel>(window, ui::Gamedesc, QStringLiteral("Gamedesc"));
  description_->setGeometry(126, 410, 622, 96);
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QLabel* l : {name_, format_, description_}) l->hide();

  titlePicture_ = make<PictureBox>(window, ui::PicT);
  titlePicture_->setGeometry(126, 176, 300, 225);
  titlePicture_->setToolTip(QStringLiteral("Title screen"));
  titlePicture_->setPlaceholder(QStringLiteral("Title screen"));
  titlePicture_->setAccessibleName(titlePicture_->toolTip());
  inGamePicture_ = make<PictureBox>(window, ui::PicU);
  inGamePicture_->setGeometry(448, 176, 300, 225);
  inGamePicture_->setToolTip(QStringLiteral("In-game screen"));
  inGamePicture_->setPlaceholder(QStringLiteral("In-game screen"));
  inGamePicture_->setAccessibleName(inGamePicture_->toolTip());
  titlePicture_->hide();
  inGamePicture_->hide();

  noGamesPage_ = make<QTextBrowser>(window, ui::brwBrowser);
  noGamesPage_->setGeometry(tw(1305), tw(1560), tw(10635), tw(7215));
  noGamesPage_->setOpenLinks(false);
  noGamesPage_->setAccessibleName(qs(browse::kNoGamesName));
  noGamesPage_->hide();

  statusBar_ = make<QLabel>(window, ui::statusbar, QStringLiteral("Status Bar. . . In progress"));
  statusBar_->setGeometry(0, 600, 800, 15);
  statusBar_->hide();
  statusName_ = make<QLabel>(statusBar_, ui::StatName, QStringLiteral("Game Name"));
  statusName_->setGeometry(176, 0, 200, 15);
  statusFormat_ = make<QLabel>(statusBar_, ui::StatForm, QStringLiteral("Game Format"));
  statusFormat_->setGeometry(382, 0, 120, 15);
  statusFile_ = make<QLabel>(statusBar_, ui::StatFn, QStringLiteral("Game Filename"));
  statusFile_->setGeometry(508, 0, 214, 15);
  statusTime_ = make<QLabel>(statusBar_, ui::Timelabel2, QStringLiteral("Time"));
  statusTime_->setGeometry(726, 0, 70, 15);
  statusTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void GameDisplay::showGame(const QString& name, const QString& format, const QString& description,
                           const QString& file) {
  name_->setText(name);
  format_->setText(format);
  description_->setText(description);
  statusName_->setText(name);
  statusFormat_->setText(format);
  showStatusFile(file);
}

void GameDisplay::showTitlePicture(const QString& file) { titlePicture_->showFile(file); }
void GameDisplay::showInGamePicture(const QString& file) { inGamePicture_->showFile(file); }

void GameDisplay::lookAhead(const std::vector<std::pair<QString, QString>>& games) {
  std::vector<PictureLoader::Wanted> wanted;
  for (const auto& [title, inGame] : games) {
    wanted.push_back({title, titlePicture_->pictureSize()});
    wanted.push_back({inGame, inGamePicture_->pictureSize()});
  }
  titlePicture_->loader().lookAhead(wanted);
}

void GameDisplay::preview(const Gamerec& game) {
  name_->setText(qs(game.Gamename));
  format_->setText(qs(game.Format));
  description_->setText(qs(game.Gamedesc));
  titlePicture_->showFile(browse::hasPicture(game.PicT) ? qs(game.PicT) : QString());
  inGamePicture_->showFile(browse::hasPicture(game.PicU) ? qs(game.PicU) : QString());
}

void GameDisplay::showStatusFile(const QString& file) {
  // A long path keeps its beginning and its file name.
  statusFile_->ensurePolished();
  statusFile_->setText(statusFile_->fontMetrics().elidedText(file, Qt::ElideMiddle, statusFile_->width()));
  statusFile_->setToolTip(file);
}

void GameDisplay::showNoGames(const QUrl& page, const QString& name, const QString& description) {
  noGamesPage_->setGeometry(tw(1305), tw(1560), tw(10635), tw(7215));
  noGamesPage_->show();
  noGamesPage_->raise();
  noGamesPage_->setSource(page);
  titlePicture_->clearPicture();
  inGamePicture_->clearPicture();
  name_->setText(name);
  format_->setText(QString());
  description_->setText(description);
}

void GameDisplay::hideNoGamesPage() { noGamesPage_->hide(); }
void GameDisplay::raiseNoGamesPage() { noGamesPage_->raise(); }

void GameDisplay::placeStatusBarBelow() { design::moveTw(statusBar_, 0, 9175); }

void GameDisplay::revealTexts() {
  for (QLabel* l : {name_, format_, description_}) l->show();
}

void GameDisplay::placePictures() {
  design::moveTw(titlePicture_, 1890, 2640);
  design::moveTw(inGamePicture_, 6720, 2640);
  titlePicture_->show();
  inGamePicture_->show();
}

void GameDisplay::revealStatusBar() {
  statusBar_->show();
  statusBar_->move(statusBar_->x(), statusBar_->y() - tw(400));
}

void GameDisplay::setPicturesAndDescriptionShown(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{titlePicture_, inGamePicture_, description_}) w->setVisible(shown);
}

void GameDisplay::setStatusTime(const QString& now) { statusTime_->setText(now); }

}  // namespace vantor
