#pragma once
// The set-up mode's column: a label, a box and a "..." file picker for each
// of the game's files, and a box for its description. The window opens it
// with the current game's values and takes the values back on "Finished".
#include <QObject>
#include <QString>
#include <array>

#include "shared/ScreenContext.h"
#include "maintenance/SetupMode.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantor {

class SetupPanel : public QObject {
  Q_OBJECT
 public:
  SetupPanel(const ScreenContext& context, QWidget* window);

  void open(const maintenance::SetupValues& values);
  maintenance::SetupValues values() const;
  void close();

 signals:
  // A game file was picked with the first "..." (the window runs it from there).
  void gameFileChosen(const QString& file);

 private:
  void pickFile(size_t field);

  ScreenContext ctx_;
  QWidget* window_;
  // In the column's order: file, title screen, in-game screen, music, map,
  // walkthrough (the description has no picker).
  std::array<QLabel*, 7> labels_{};
  std::array<QLineEdit*, 6> fileBoxes_{};
  std::array<QPushButton*, 6> pickers_{};
  QPlainTextEdit* description_ = nullptr;
};

}  // namespace vantor
