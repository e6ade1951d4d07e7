// Help in the main window: the "?" button's menu (the user guide and the
// about box) and F1 for the guide, which opens in its own window
// (UserGuideWindow) beside this one.
#include <QFileInfo>
#include <QMenu>
#include <QShortcut>

#include "MainWindow.h"
#include "TitleFrame.h"
#include "UserGuideWindow.h"
#include "shared/ControlNames.h"
#include "presentation/frame/About.h"

namespace vantor {

namespace ui = controls::mainWindow;

void MainWindow::connectHelpMenu() {
  helpMenu_ = new QMenu(this);
  helpMenu_->setObjectName(ui::helpMenu);
  QAction* guide = helpMenu_->addAction(qs(about::kGuideAction), this, &MainWindow::openUserGuide);
  guide->setObjectName(ui::helpGuide);
  QAction* aboutAction = helpMenu_->addAction(qs(about::kAboutAction), this, &MainWindow::openAboutBox);
  aboutAction->setObjectName(ui::helpAbout);

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, &MainWindow::openUserGuide);
}

void MainWindow::showHelpMenu() {
  // popup(), not exec(): the window goes on while the menu is up.
  helpMenu_->popup(titleFrame_->helpMenuPosition(helpMenu_->sizeHint().width()));
  helpMenu_->setActiveAction(helpMenu_->actions().constFirst());
}

void MainWindow::openUserGuide() {
  const QString path = ctx_.resourcePath(qs(about::kUserGuide));
  if (!QFileInfo(path).isFile()) {
    showMessage(about::guideMissing(ss(path)));
    return;
  }
  if (const Status shown = UserGuideWindow::showOver(ctx_, fullScreen_.topLevel(this)); !shown)
    showMessage(about::guideMissing(ss(path)) + " (" + shown.error().message + ")");
}

}  // namespace vantor
