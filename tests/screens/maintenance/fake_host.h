#pragma once
// A stand-in main window for the maintenance screens: records what the
// screens ask of it and keeps its "game list" the way the main window fills
// it. Its sort is the real one, with the real progress window.
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "../../core/maintenance/fixture.h"
#include "MaintenanceHost.h"
#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "shared/ScreenHandover.h"
#include "SortProgressWindow.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"

namespace vantor::test {

// The rows a list or log of `window` shows, top to bottom.
inline QStringList shownRows(const QWidget& window, QAnyStringView view) {
  const QAbstractItemModel* model = findControl<QAbstractItemView>(window, view)->model();
  QStringList rows;
  for (int r = 0; r < model->rowCount(); ++r) rows << model->index(r, 0).data().toString();
  return rows;
}

// Clicks the entry at `row` of a list, as a user chooses a game in it.
inline void chooseRow(QAbstractItemView& list, int row) {
  const QModelIndex index = list.model()->index(row, 0);
  list.scrollTo(index);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
}

// What the stand-in holds, made before the link that refers to it.
struct FakeHostParts {
  FakeHostParts() {
    ctx.prompter = &prompter;
    ctx.starter = &starter;
    ctx.resourceDir = QStringLiteral("/opt/vantor/share");
    window.setObjectName(controls::mainWindow::window);
  }
  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext ctx;
  QWidget window;
};

class FakeHost : public FakeHostParts, public MaintenanceHost {
 public:
  FakeHost() : MaintenanceHost(ctx, &window) {
    QObject::connect(this, &MaintenanceHost::commandButtonsVisible, [this](bool visible) {
      buttonsVisible = visible;
      calls << (visible ? QStringLiteral("ShowButtons") : QStringLiteral("HideButtons"));
    });
    QObject::connect(this, &MaintenanceHost::previewRequested, [this](const Gamerec& game) {
      preview = game;
      calls << QStringLiteral("preview");
    });
    QObject::connect(this, &MaintenanceHost::gamesChanged, [this](const std::string& position) {
      Gameboxload();
      if (position.empty()) return;
      pos = position;
      Gameload();
    });
    QObject::connect(this, &MaintenanceHost::gamesDeleted, [this](int64_t remaining) {
      const std::string current = pos;
      Gameboxload();
      pos = browse::positionAfterDelete(current, remaining);
      Gameload();
    });
    QObject::connect(this, &MaintenanceHost::sortRequested, [this] {
      calls << QStringLiteral("sort");
      sortWithWindow(*this, sortWindow);
    });
  }
  ~FakeHost() override { closeAllScreens(); }

  // Opens a screen as the main window does: over it, hiding it until the
  // screen (and whatever it hands on to) has closed.
  template <typename Screen>
  Screen* openScreen(Screen* screen) {
    window.show();
    handover::openOver(&window, screen);
    return screen;
  }

  // The main window's sort, as the "Sort" button asks for it.
  void sort() { emit sortRequested(); }

  void Gameload() {
    calls << QStringLiteral("Gameload %1").arg(qs(pos));
    CDS_CIni db(gamesdb::kFile);
    db.ReadValue(gamesdb::kMain, pos, shown);
  }
  void Gameboxload() {
    calls << QStringLiteral("Gameboxload");
    list.clear();
    for (const std::string& n : mainList()) list << qs(n);
    pos = std::to_string(list.size() + 1);  // as the main window leaves it
  }

  // Every top-level window of the given name that is open.
  static QList<QWidget*> open(const QString& name) {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) out << w;
    return out;
  }
  static void closeAllScreens() {
    // Closing one screen can open another (the delete screen brings the menu back).
    for (int round = 0; round < 3; ++round) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() != controls::mainWindow::window) w->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  bool buttonsVisible = true;
  Gamerec preview;
  std::string pos = "1";
  std::string shown;  // the section the last Gameload found
  QStringList list;
  QStringList calls;
  QPointer<SortProgressWindow> sortWindow;
};

}  // namespace vantor::test
