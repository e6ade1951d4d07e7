#pragma once
// The main window's two message panels: the error panel (a message and OK)
// and the choice panel (a found game offered with Yes and No). While either
// is up, the controls of browse::lockList() are locked; answering unlocks
// them. The panels say so with lockChanged, so the window can put back what
// else the lock governs.
#include <QObject>
#include <QString>

#include "shared/ScreenContext.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vantor {

class MessagePanels : public QObject {
  Q_OBJECT
 public:
  MessagePanels(const ScreenContext& context, QWidget* window);

  void showError(const QString& text);
  // Offers the game at `position`: "Yes" answers with that position, even
  // when a later search has found another game since.
  void offerChoice(const QString& text, const QString& position);
  bool errorShown() const;
  bool choiceShown() const;
  // A panel's lock is in force.
  bool locking() const { return locking_; }
  // The error panel's OK, the choice panel's No (Escape answers with these).
  void answerError();
  void answerNo();

 signals:
  void lockChanged(bool locked);
  // "Yes" on the choice panel; the panel closes right after.
  void gameChosen(const QString& position);
  // A panel was answered and has gone.
  void answered();

 private:
  void lock(bool locked);
  void answerYes();

  QWidget* window_;
  QFrame* errorPanel_ = nullptr;
  QLabel* errorText_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QFrame* choicePanel_ = nullptr;
  QLabel* choiceText_ = nullptr;
  QPushButton* yesButton_ = nullptr;
  QPushButton* noButton_ = nullptr;
  QString offered_;
  bool locking_ = false;
};

}  // namespace vantor
