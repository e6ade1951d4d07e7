// Keyboard control of the main window, for use from the sofa.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "MainWindow.h"
#include "MessagePanels.h"
#include "SearchBar.h"
#include "Viewers.h"
#include "shared/ControlNames.h"
#include "shared/NameCompleter.h"
#include "store/GamesDatabase.h"

namespace vantor {

namespace ui = controls::mainWindow;

namespace {
bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// Enter in an open drop-down list belongs to that list. Without this the
// window's Enter shortcut takes the key as well: from the game list's
// filtered list it ran before the list saw the key (which then stayed
// open), and from the view box's list the key went on to run the game once
// the list had closed.
class EnterStaysInList : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      auto* list = qobject_cast<QWidget*>(watched);
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list && list->isVisible()) event->accept();
    }
    return false;  // the list handles the key as it always does
  }
};
}  // namespace

void MainWindow::connectKeys() {
  // A click on anything that takes no focus itself (the pictures, the
  // labels, the background) gives the keys back to the window.
  setFocusPolicy(Qt::ClickFocus);
  auto key = [this](const QKeySequence& sequence, auto handler) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, handler);
  };
  auto press = [this](const QKeySequence& sequence, QPushButton* button) {
    auto* shortcut = new QShortcut(sequence, this);
    shortcut->setContext(Qt::WindowShortcut);
    // click() does nothing on a disabled button; a hidden one is locked too.
    connect(shortcut, &QShortcut::activated, this, [button] {
      if (usable(button)) button->click();
    });
  };
  press(QKeySequence(Qt::Key_Right), nextButton_);
  press(QKeySequence(Qt::Key_Left), previousButton_);
  press(QKeySequence(Qt::Key_R), randomButton_);
  key(QKeySequence(Qt::Key_Home), &MainWindow::keyFirstGame);
  key(QKeySequence(Qt::Key_End), &MainWindow::keyLastGame);
  key(QKeySequence(Qt::Key_Return), [this] { keyEnter(); });
  key(QKeySequence(Qt::Key_Enter), [this] { keyEnter(); });
  key(QKeySequence(Qt::Key_Escape), &MainWindow::keyEscape);
  key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { searchBar_->startTyping(); });
  key(QKeySequence(Qt::Key_Slash), [this] { searchBar_->startTyping(); });
  connectGameController();  // its buttons go through the same functions

  // The game list filters as you type: any part of the name, letter case
  // and accents ignored, in name order. A choice still goes through
  // chooseFromList.
  gameList_->setEditable(true);
  gameList_->setInsertPolicy(QComboBox::NoInsert);
  gameList_->lineEdit()->setPlaceholderText(QStringLiteral("Games Selector"));
  auto* completer = new NameCompleter(gameList_->model(), gameList_);
  completer->setMaxVisibleItems(16);
  gameList_->setCompleter(completer);
  completer->popup()->setObjectName(ui::gameboxPopup);
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
    gameList_->setEditText(name);
    chooseFromList();
  });
  auto* enterStays = new EnterStaysInList(this);
  for (QWidget* list : {static_cast<QWidget*>(completer->popup()), static_cast<QWidget*>(gameList_->view()),
                        static_cast<QWidget*>(listView_->view())})
    list->installEventFilter(enterStays);
}

void MainWindow::keyFirstGame() {
  if (!usable(previousButton_)) return;
  showGameAt(std::to_string(1));
}

void MainWindow::keyLastGame() {
  if (!usable(nextButton_)) return;
  Gamecount = std::to_string(gamesdb::readCount(Gamesini));
  showGameAt(Gamecount);
}

void MainWindow::keyEnter(bool fromController) {
  QWidget* focus = QApplication::focusWidget();
  // Enter in a text box belongs to that box. A panel's lock leaves the
  // search box enabled and often focused: with nothing typed there, Enter
  // (or a controller's A) waits for the panel's answer instead of running an
  // empty search, which would move the current position back to game 1.
  if (searchBar_->typing()) {
    const bool panelUp = panels_->errorShown() || panels_->choiceShown();
    if (panelUp && searchBar_->empty()) return;
    searchBar_->submitFromKeyboard();
    return;
  }
  if (focus && (focus == gameList_ || focus == gameList_->lineEdit())) {
    if (!usable(gameList_)) return;
    const int at = gameList_->findText(gameList_->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at >= 0) chooseFromList();
    return;
  }
  // Enter in any other list or box does what it does there, and no more.
  if (!fromController &&
      (qobject_cast<QComboBox*>(focus) || qobject_cast<QAbstractItemView*>(focus) || qobject_cast<QLineEdit*>(focus)))
    return;
  if (usable(runButton_)) runButton_->click();
}

void MainWindow::keyEscape() {
  // Leaving a text box gives the stepping keys back to the window; a panel
  // or viewer that is up is answered as well.
  QWidget* focus = QApplication::focusWidget();
  if (searchBar_->typing() || (focus && (focus == gameList_ || focus == gameList_->lineEdit())))
    setFocus(Qt::OtherFocusReason);
  if (panels_->choiceShown()) {
    panels_->answerNo();
    return;
  }
  if (panels_->errorShown()) {
    panels_->answerError();
    return;
  }
  if (viewers_->mapShown() && usable(mapButton_)) {
    mapButton_->click();
    return;
  }
  if (viewers_->walkthroughShown() && usable(walkthroughButton_)) {
    walkthroughButton_->click();
    return;
  }
  if (viewers_->whatsNewUsable() && viewers_->whatsNewExpanded()) toggleWhatsNew();
}

}  // namespace vantor
