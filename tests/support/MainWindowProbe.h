#pragma once
// What tests of the main window reach inside it: its current-game state, the
// ticks of its timers, the screens it opened and the seams that stand in for
// the desktop (quit, window move, full screen). Everything a user can do is
// done through the controls instead (findControl).
#include <QLineEdit>
#include <QPointer>
#include <string>

#include "SortProgressWindow.h"
#include "shared/ControlNames.h"
#include "main/MainWindow.h"
#include "main/MessagePanels.h"
#include "main/PictureBox.h"
#include "main/TitleFrame.h"

namespace vantor::test {

struct MainWindowProbe {
  MainWindow& m;

  browse::WindowState& state() { return m; }
  auto& seams() { return m.seams_; }
  FullScreenStage& fullScreen() { return m.fullScreen_; }
  QPointer<QWidget>& setupScreen() { return m.setemfrm_; }
  QPointer<SortProgressWindow>& sortWindow() { return m.sortfrm_; }
  QWidget* aboutBox() { return m.about_; }
  const skin::Skinrec& skin() { return m.Skinrec; }
  const std::string& commandLine() { return m.Cmdline; }
  long loadCount() { return m.Loadcount; }
  RunningPrograms* runningEmulators() { return m.runningEmulators_; }
  bool inSetupMode() { return m.inSetupMode(); }

  void startupTick() { m.startupTick(); }
  void clockTick() { m.titleFrame_->tickClock(); }
  void sortOkTick() { m.sortOkTick(); }
  void sort() { m.sort(); }
  void Gameload() { m.Gameload(); }
  void Gameboxload() { m.Gameboxload(); }
  void EnableButtons() { m.EnableButtons(); }
  void Showemusetup() { m.Showemusetup(); }
  // Sets the message and raises the error panel, as the window's own code does.
  void DispErrorMessage() { m.DispErrorMessage(); }
  // The search on the text in the search box.
  void search() { m.Searchproc(m.findChild<QLineEdit*>(controls::mainWindow::Searchbox)->text()); }
  void answerError() { m.panels_->answerError(); }
  void answerNo() { m.panels_->answerNo(); }
  void chooseFromList() { m.chooseFromList(); }
  void toggleWhatsNew() { m.toggleWhatsNew(); }
  void toggleMap() { m.toggleMap(); }
  void toggleWalkthrough() { m.toggleWalkthrough(); }
  void openEmulatorSetup() { m.openEmulatorSetup(); }
  void dragTitle(Qt::MouseButtons buttons) { m.dragTitle(buttons); }
  Status Skinapply(const skin::Skinrec& rec) { return m.Skinapply(rec); }
  OptionsDialog* showOpform() { return m.showOpform(); }
};

inline MainWindowProbe probe(MainWindow& m) { return {m}; }
inline browse::WindowState& state(MainWindow& m) { return probe(m).state(); }

}  // namespace vantor::test

namespace vantor {
using test::probe;
using test::state;
}  // namespace vantor
