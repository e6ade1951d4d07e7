#pragma once
// How the maintenance screens (the menu MaintenanceMenu, the add dialog
// AddGameDialog, the delete screen DeleteGamesWindow, the sort window
// SortProgressWindow and the two import dialogs) report to the main window.
// They share one link: they emit its signals, the main window connects them
// once (main/MainWindow_maintenance.cpp), and tests connect a small stand-in, so each
// screen can be driven on its own. The screens open over the main window
// through the hand-over (shared/ScreenHandover.h), which also brings it back.
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "shared/ScreenContext.h"
#include "store/Gamerec.h"

class QWidget;

namespace vantor {

class MaintenanceHost : public QObject {
  Q_OBJECT
 public:
  MaintenanceHost(const ScreenContext& context, QWidget* mainWindow, QObject* parent = nullptr);

  const ScreenContext& context() const { return ctx_; }
  // The window the maintenance screens open over (it hides while they are up).
  QWidget* mainWindow() const { return mainWindow_; }

 signals:
  // The add dialog hides the main window's command buttons while it is open.
  void commandButtonsVisible(bool visible);
  // Shows a game that is not in the database yet (the add dialog's preview).
  void previewRequested(const Gamerec& game);
  // Games were added or the database replaced: fill the game list again and
  // show the game at `position` ("" keeps the game on show).
  void gamesChanged(const std::string& position);
  // Games were deleted and `remaining` are left: fill the list again and keep
  // the current game, or show the new last one when its position is gone.
  void gamesDeleted(int64_t remaining);
  // Sort the database with the main window's progress window and show game 1.
  void sortRequested();

 private:
  ScreenContext ctx_;
  QWidget* mainWindow_;
};

// A "Name|patterns|..." filter in Qt's form with the 1-based entry
// `preselect` moved to the front, so the file dialog starts on it.
QString pickerFilter(const char* pipeFilter, int preselect);

}  // namespace vantor
