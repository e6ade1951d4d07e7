#pragma once
// What the maintenance screens (the menu MaintenanceMenu, the add dialog AddGameDialog,
// the delete screen DeleteGamesWindow and the sort window SortProgressWindow) need of the main
// window. The main window hands itself over; tests hand over a small
// stand-in, so each screen can be driven on its own.
#include <QString>
#include <string>

#include "common/ScreenContext.h"
#include "store/Gamerec.h"

class QWidget;

namespace vantor {

class MaintenanceHost {
 public:
  virtual ~MaintenanceHost() = default;
  virtual const ScreenContext& context() const = 0;
  // The window that hides while a maintenance screen is open.
  virtual QWidget* mainWindow() = 0;
  // [Options] "Screen" as the main window last read it.
  virtual std::string screenMode() const = 0;
  // The command buttons the add dialog hides while it is open.
  virtual void setCommandButtonsVisible(bool visible) = 0;
  // Shows a game that is not in the database yet (the add dialog's preview).
  virtual void previewGame(const Gamerec& game) = 0;
  virtual std::string gamepos() const = 0;
  // Makes the game at `position` current and shows it.
  virtual void showGameAt(const std::string& position) = 0;
  // Shows the current game again (its values may have changed).
  virtual void Gameload() = 0;
  virtual void Gameboxload() = 0;
  // The main window's sort, with its progress window.
  virtual void sort() = 0;
};

// The window-state rule for screens opened from the main window: "0" normal,
// "1" maximised, any other number leaves the state as it is.
void applyWindowState(QWidget* screen, const std::string& screenMode);

// A "Name|patterns|..." filter in Qt's form with the 1-based entry
// `preselect` moved to the front, so the file dialog starts on it.
QString pickerFilter(const char* pipeFilter, int preselect);

}  // namespace vantor
