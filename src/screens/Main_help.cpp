// Help in the main window: the "?" button's menu (the user guide and the
// about box), F1 for the guide, and the What's New panel's two shapes.
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "Main.h"
#include "presentation/frame/About.h"

namespace vantor {

void Main::wireHelp() {
  helpMenu = new QMenu(this);
  helpMenu->setObjectName(QStringLiteral("helpMenu"));
  QAction* guide = helpMenu->addAction(qs(about::kGuideAction), this, &Main::openUserGuide);
  guide->setObjectName(QStringLiteral("helpGuide"));
  QAction* aboutAction = helpMenu->addAction(qs(about::kAboutAction), this, &Main::Qbut_Click);
  aboutAction->setObjectName(QStringLiteral("helpAbout"));

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, &Main::openUserGuide);
}

void Main::showHelpMenu() {
  // popup(), not exec(): the window goes on while the menu is up.
  helpMenu->popup(Qbut->mapToGlobal(QPoint(Qbut->width() - helpMenu->sizeHint().width(), Qbut->height())));
  helpMenu->setActiveAction(helpMenu->actions().constFirst());
}

void Main::openUserGuide() {
  const QString guide = ctx_.resourcePath(qs(about::kUserGuide));
  if (!QFileInfo(guide).isFile()) {
    Messtext = about::guideMissing(ss(guide));
    DispErrorMessage();
    return;
  }
  if (!ctx_.starter->openUrl(QUrl::fromLocalFile(guide))) {
    Messtext = about::guideNotOpened(ss(guide));
    DispErrorMessage();
  }
}

void Main::fitWhatsNew(bool expanded) {
  // Folded, the panel is a tab showing the document's first line; expanded,
  // it scrolls when the document is longer than the panel.
  whatsnew->setVerticalScrollBarPolicy(expanded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!expanded) {
    whatsnew->verticalScrollBar()->setValue(0);
    whatsnew->horizontalScrollBar()->setValue(0);
  }
}

}  // namespace vantor
