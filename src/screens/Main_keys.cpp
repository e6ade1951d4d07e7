// Keyboard control of the main window, for use from the sofa.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>

#include "GameControllerLink.h"
#include "Main.h"
#include "MainLook.h"
#include "common/WalkthroughView.h"
#include "common/NameCompleter.h"
#include "presentation/viewers/Viewers.h"
#include "store/GamesDatabase.h"

namespace vantor {

namespace {
bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
}  // namespace

void Main::wireKeys() {
  // A click on anything that takes no focus itself (the pictures, the
  // labels, the background) gives the keys back to the window.
  setFocusPolicy(Qt::ClickFocus);
  auto key = [this](const QKeySequence& sequence, void (Main::*handler)()) {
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
  press(QKeySequence(Qt::Key_Right), nextbut);
  press(QKeySequence(Qt::Key_Left), Lastbut);
  press(QKeySequence(Qt::Key_R), Rndbut);
  key(QKeySequence(Qt::Key_Home), &Main::keyFirstGame);
  key(QKeySequence(Qt::Key_End), &Main::keyLastGame);
  key(QKeySequence(Qt::Key_Return), &Main::keyEnter);
  key(QKeySequence(Qt::Key_Enter), &Main::keyEnter);
  key(QKeySequence(Qt::Key_Escape), &Main::keyEscape);
  key(QKeySequence(Qt::CTRL | Qt::Key_F), &Main::keySearch);
  key(QKeySequence(Qt::Key_Slash), &Main::keySearch);
  linkGameController(*this);  // its buttons go through the same functions

  // The game list filters as you type: any part of the name, letter case
  // and accents ignored, in name order. A choice still goes through
  // gamebox_Click.
  gamebox->setEditable(true);
  gamebox->setInsertPolicy(QComboBox::NoInsert);
  gamebox->lineEdit()->setPlaceholderText(QStringLiteral("Games Selector"));
  auto* completer = new NameCompleter(gamebox->model(), gamebox);
  completer->setMaxVisibleItems(16);
  gamebox->setCompleter(completer);
  completer->popup()->setObjectName(QStringLiteral("gameboxPopup"));
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
    gamebox->setEditText(name);
    gamebox_Click();
  });
}

void Main::keyFirstGame() {
  if (!usable(Lastbut)) return;
  Gamepos = std::to_string(1);
  Gameload();
}

void Main::keyLastGame() {
  if (!usable(nextbut)) return;
  Gamecount = std::to_string(gamesdb::readCount(Gamesini));
  Gamepos = Gamecount;
  Gameload();
}

void Main::keyEnter() {
  QWidget* focus = QApplication::focusWidget();
  // Enter in a text box belongs to that box. A panel's lock leaves the
  // search box enabled and often focused: with nothing typed there, Enter
  // (or a controller's A) waits for the panel's answer instead of running an
  // empty search, which would move the current position back to game 1.
  if (focus == Searchbox) {
    const bool panelUp = Messpan->isVisible() || MessCPan->isVisible();
    if (panelUp && Searchbox->text().isEmpty()) return;
    if (usable(Searchbut)) Searchbut_Click();
    return;
  }
  if (focus && (focus == gamebox || focus == gamebox->lineEdit())) {
    if (!usable(gamebox)) return;
    const int at = gamebox->findText(gamebox->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at >= 0) gamebox_Click();
    return;
  }
  if (usable(runbut)) runbut->click();
}

void Main::keyEscape() {
  // Leaving a text box gives the stepping keys back to the window; a panel
  // or viewer that is up is answered as well.
  QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == Searchbox || focus == gamebox || focus == gamebox->lineEdit())) setFocus(Qt::OtherFocusReason);
  if (MessCPan->isVisible()) {
    MessCBut2_Click();  // as its No
    return;
  }
  if (Messpan->isVisible()) {
    Messbut_Click();  // as its OK
    return;
  }
  if (Mapdisp->isVisible() && usable(mapbut)) {
    mapbut->click();
    return;
  }
  if (Walkbox->isVisible() && usable(walkbut)) {
    walkbut->click();
    return;
  }
  if (usable(whatsnew) && viewers::whatsNewIsExpanded(whatsnew->width() * 15)) whatsnew_Click();
}

void Main::keySearch() {
  if (!usable(Searchbox)) return;
  Searchbox->setFocus(Qt::ShortcutFocusReason);
  Searchbox->selectAll();
}

}  // namespace vantor
