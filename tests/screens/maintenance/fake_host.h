#pragma once
// A stand-in main window for the maintenance screens: records what the
// screens ask of it and keeps its "game list" the way the main window fills
// it. Its sort is the real one, with the real progress window.
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "../../core/maintenance/fixture.h"
#include "MaintenanceHost.h"
#include "SortProgressWindow.h"
#include "support/ScriptedPrompter.h"

namespace vantor::test {

class FakeHost : public MaintenanceHost {
 public:
  FakeHost() {
    ctx.prompter = &prompter;
    ctx.starter = &starter;
    ctx.resourceDir = QStringLiteral("/opt/vantor/share");
    window.setObjectName(QStringLiteral("Main"));
  }
  ~FakeHost() override { closeAllScreens(); }

  const ScreenContext& context() const override { return ctx; }
  QWidget* mainWindow() override { return &window; }
  std::string screenMode() const override { return scrmode; }
  void setCommandButtonsVisible(bool visible) override {
    buttonsVisible = visible;
    calls << (visible ? QStringLiteral("ShowButtons") : QStringLiteral("HideButtons"));
  }
  void previewGame(const Gamerec& game) override {
    preview = game;
    calls << QStringLiteral("preview");
  }
  std::string gamepos() const override { return pos; }
  void showGameAt(const std::string& p) override {
    pos = p;
    Gameload();
  }
  void Gameload() override {
    calls << QStringLiteral("Gameload %1").arg(qs(pos));
    CDS_CIni db(gamesdb::kFile);
    db.ReadValue(gamesdb::kMain, pos, shown);
  }
  void Gameboxload() override {
    calls << QStringLiteral("Gameboxload");
    list.clear();
    for (const std::string& n : mainList()) list << qs(n);
    pos = std::to_string(list.size() + 1);  // as the main window leaves it
  }
  void sort() override {
    calls << QStringLiteral("sort");
    sortWithWindow(*this, sortWindow);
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
        if (w->objectName() != QLatin1String("Main")) w->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext ctx;
  QWidget window;
  std::string scrmode = "0";
  bool buttonsVisible = true;
  Gamerec preview;
  std::string pos = "1";
  std::string shown;  // the section the last Gameload found
  QStringList list;
  QStringList calls;
  QPointer<SortProgressWindow> sortWindow;
};

}  // namespace vantor::test
