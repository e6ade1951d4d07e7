#pragma once
// The current game as the main window shows it: its name, format and
// description, the title and in-game pictures, the status bar (name, format,
// file and time) and, while the collection is empty, the no-games page in
// their place. It only shows what it is given; which game that is stays the
// window's business.
#include <QObject>
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

#include "store/Gamerec.h"

class QLabel;
class QTextBrowser;

namespace vantor {

class PictureBox;

class GameDisplay : public QObject {
  Q_OBJECT
 public:
  explicit GameDisplay(QWidget* window);

  void showGame(const QString& name, const QString& format, const QString& description, const QString& file);
  // The pictures come from a worker once decoded; "" empties the box.
  void showTitlePicture(const QString& file);
  void showInGamePicture(const QString& file);
  // The pictures of the games a step may show next, decoded ahead (title,
  // in-game; "" for none), most likely first.
  void lookAhead(const std::vector<std::pair<QString, QString>>& games);
  // A game that is not in the database yet (the add dialog's preview).
  void preview(const Gamerec& game);
  // The no-games page over the display, with its name and description.
  void showNoGames(const QUrl& page, const QString& name, const QString& description);
  void hideNoGamesPage();
  void raiseNoGamesPage();

  // The start-up: the status bar waits below the window, the reveal shows
  // the texts, places the pictures and slides the status bar in.
  void placeStatusBarBelow();
  void revealTexts();
  void placePictures();
  void revealStatusBar();
  // The set-up mode and viewers put the pictures and description away.
  void setPicturesAndDescriptionShown(bool shown);
  void setStatusTime(const QString& now);

 private:
  void showStatusFile(const QString& file);

  QLabel* name_ = nullptr;
  QLabel* format_ = nullptr;
  QLabel* description_ = nullptr;
  PictureBox* titlePicture_ = nullptr;
  PictureBox* inGamePicture_ = nullptr;
  QTextBrowser* noGamesPage_ = nullptr;
  QLabel* statusBar_ = nullptr;
  QLabel* statusName_ = nullptr;
  QLabel* statusFormat_ = nullptr;
  QLabel* statusFile_ = nullptr;
  QLabel* statusTime_ = nullptr;
};

}  // namespace vantor
