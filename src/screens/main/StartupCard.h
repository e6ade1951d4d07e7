#pragma once
// The start-up card: "L o a d i n g . . ." with its progress bar, the game
// count read at load, and the load-state line that repairs write to. After
// the reveal the card goes; the load-state line stays below the game list
// so a repair's caption can still be read, and the count keeps the number
// the window's game display goes by.
#include <QObject>
#include <QString>

class QFrame;
class QLabel;
class QProgressBar;

namespace vantor {

class StartupCard : public QObject {
  Q_OBJECT
 public:
  explicit StartupCard(QWidget* window);

  void placeLoadingRow();
  void showCount(const QString& count);
  // The number "C u r r e n t  G a m e  C o u n t" shows: "0" means no games.
  QString count() const;
  void setCount(const QString& count);
  void setProgress(int percent);
  // The card under the title, the rest over it.
  void raiseCard();
  void raiseControls();
  // The reveal: the card goes, the load state moves below the game list.
  void finish();

  QString loadState() const;
  void setLoadState(const QString& caption);
  void showLoadState();

 private:
  QFrame* card_ = nullptr;
  QLabel* loading_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* countCaption_ = nullptr;
  QLabel* countNumber_ = nullptr;
  QLabel* loadState_ = nullptr;
};

}  // namespace vantor
