// Opens every window of the program one after another, on a real display,
// and saves a picture of the whole screen for each, so their look can be
// checked by eye. Not a test; run by hand under an X server with a window
// manager (the pictures show the frames it draws):
//   Xvfb :94 -screen 0 1280x960x24 & DISPLAY=:94 openbox &
//   DISPLAY=:94 build/tests/e2e/window_tour OUTDIR
// It needs ImageMagick's `import` for the pictures. Modal dialogs (file,
// colour, message) are pictured while they are up and then cancelled.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "shared/ControlNames.h"
#include "main/MainWindow.h"
#include "shared/ProcessStarter.h"
#include "shared/Prompter.h"
#include "ini/DataDirectory.h"
#include "store/Settings.h"
#include "theme/Theme.h"

using namespace vantor::controls;

namespace {

QString outDir;
int shotNumber = 0;
bool modalPlanned = false;

void wait(int ms) { QTest::qWait(ms); }

void shoot(const QString& name) {
  wait(700);
  const QString file = QStringLiteral("%1/%2-%3.png").arg(outDir).arg(++shotNumber, 2, 10, QLatin1Char('0')).arg(name);
  QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
  std::printf("%s\n", qPrintable(file));
  std::fflush(stdout);
}

// The visible top-level window of this objectName, or null.
QWidget* window(Name name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == name) return w;
  return nullptr;
}

template <typename T = QPushButton>
T* child(QWidget* parent, Name name) {
  return parent ? parent->findChild<T*>(name) : nullptr;
}

void click(QWidget* parent, Name name) {
  if (auto* b = child<QAbstractButton>(parent, name)) {
    b->click();
  } else {
    std::printf("no button %.*s\n", static_cast<int>(name.size()), name.data());
  }
  wait(300);
}

// Runs `open`, which shows a modal dialog; pictures it while it is up and
// cancels it.
void modal(const QString& name, const std::function<void()>& open) {
  modalPlanned = true;
  QTimer::singleShot(900, [name] {
    shoot(name);
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  open();
  modalPlanned = false;
  wait(300);
}

// A question or message nobody planned for (a window asking before it
// closes): pictured and answered with its escape button.
void watchForModals() {
  auto* t = new QTimer(qApp);
  QObject::connect(t, &QTimer::timeout, [] {
    static bool busy = false;
    if (busy || modalPlanned) return;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      busy = true;
      shoot(QStringLiteral("asked"));
      d->reject();
      busy = false;
    }
  });
  t->start(2500);
}

void writeData(const QString& dir) {
  vantor::datadir::set(dir.toStdString());
  vantor::CDS_CIni ini{vantor::settings::kFile};
  vantor::settings::writeDefaults(ini);
  const char* names[] = {"Asteroid Belt", "Aqua Quest", "Astro Racer", "Blaster Master", "Castle Climb",
                         "Dragon Path",   "Moon Patrol", "Star Forge",  "Tank Battalion"};
  std::ofstream games((dir + QStringLiteral("/vtrgames.ini")).toStdString(), std::ios::binary);
  games << "[main]\r\nLG no=" << std::size(names) << "\r\n";
  for (size_t i = 0; i < std::size(names); ++i) games << i + 1 << "=g" << i + 1 << "\r\n";
  for (size_t i = 0; i < std::size(names); ++i)
    games << "[g" << i + 1 << "]\r\nGamename=" << names[i] << "\r\nGame No=" << i + 1
          << "\r\nFormat=Super Nintendo\r\nFilename=/tmp/none.smc\r\nGamedesc=A game to look at the windows "
             "with.\r\nPicT=\r\nPicU=\r\nMusic=\r\nMap=\r\nWalkthrough=\r\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_tour OUTDIR\n");
    return 2;
  }
  outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(outDir);
  QApplication::setQuitOnLastWindowClosed(false);
  vantor::theme::install(app);
  QTemporaryDir data;
  writeData(data.path());

  vantor::QtPrompter prompter;
  vantor::QtProcessStarter starter;
  vantor::ScreenContext context;
  context.prompter = &prompter;
  context.starter = &starter;
  context.resourceDir = QStringLiteral(VANTOR_RESOURCES);

  vantor::MainWindow main(context);
  main.show();
  while (!main.revealed()) wait(100);
  watchForModals();
  shoot(QStringLiteral("main"));

  // The game list's completer popup.
  auto* box = child<QComboBox>(&main, mainWindow::gamebox);
  box->lineEdit()->setFocus();
  QTest::keyClicks(box->lineEdit(), QStringLiteral("as"));
  shoot(QStringLiteral("completer"));
  QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
  wait(300);

  click(&main, mainWindow::Qbut);
  shoot(QStringLiteral("help-menu"));
  if (auto* menu = child<QMenu>(&main, mainWindow::helpMenu)) menu->close();
  for (QAction* a : main.findChildren<QAction*>(mainWindow::helpAbout)) a->trigger();
  shoot(QStringLiteral("about"));
  click(window(aboutBox::window), aboutBox::okButton);

  click(&main, mainWindow::maxbut);
  shoot(QStringLiteral("full-screen"));
  click(&main, mainWindow::resbut);

  click(&main, mainWindow::embut);
  QWidget* setup = window(emulatorSetup::window);
  shoot(QStringLiteral("setup"));
  if (auto* list = child<QListWidget>(setup, emulatorSetup::SSTabList)) list->setCurrentRow(1);
  shoot(QStringLiteral("setup-snes"));
  modal(QStringLiteral("setup-file-dialog"), [setup] { click(setup, emulatorSetup::zsnesBrowseButton); });
  modal(QStringLiteral("setup-message"), [&] { prompter.message(setup, QStringLiteral("A message over the set-up screen."), QStringLiteral("Vantor")); });
  click(setup, emulatorSetup::AddEm);
  QWidget* add = window(addEmulator::window);
  shoot(QStringLiteral("add-emulator"));
  modal(QStringLiteral("add-emulator-file-dialog"), [add] { click(add, addEmulator::browseButton); });
  if (add) add->close();
  click(setup, emulatorSetup::arcadeSystemButton);
  click(setup, emulatorSetup::Mamefind);
  shoot(QStringLiteral("scan"));
  if (QWidget* scan = window(emulatorScan::window)) scan->close();
  if (setup) setup->close();
  wait(500);

  click(&main, mainWindow::Gamemtbut);
  QWidget* menu = window(maintenanceMenu::window);
  shoot(QStringLiteral("maintenance-menu"));
  click(menu, maintenanceMenu::addbut);
  shoot(QStringLiteral("add-game"));
  if (QWidget* w = window(addGame::window)) {
    modal(QStringLiteral("add-game-file-dialog"), [w] { click(w, addGame::Pathbut); });
    w->close();
  }
  // Each of the menu's screens, from the menu opened again.
  const std::pair<Name, const char*> screens[] = {{maintenanceMenu::deleteButton, "delete"},
                                                  {maintenanceMenu::Importbut, "import-folder"},
                                                  {maintenanceMenu::Collectionbut, "import-collection"}};
  for (const auto& [button, name] : screens) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &main && w->isVisible()) w->close();
    wait(500);
    main.show();
    if (!window(maintenanceMenu::window)) click(&main, mainWindow::Gamemtbut);
    click(window(maintenanceMenu::window), button);
    shoot(QString::fromLatin1(name));
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &main && w->isVisible()) w->close();
  wait(500);
  main.show();
  if (!window(maintenanceMenu::window)) click(&main, mainWindow::Gamemtbut);
  click(window(maintenanceMenu::window), maintenanceMenu::sortButton);
  shoot(QStringLiteral("sort"));
  wait(1500);
  if (QWidget* w = window(maintenanceMenu::window)) click(w, maintenanceMenu::doneButton);
  wait(500);

  click(&main, mainWindow::Opbut);
  QWidget* options = window(optionsDialog::window);
  shoot(QStringLiteral("options"));
  modal(QStringLiteral("options-message"), [&] { prompter.message(options, QStringLiteral("A message over Options."), QStringLiteral("Vantor")); });
  click(options, optionsDialog::editSkinButton);
  QWidget* editor = window(skinEditor::window);
  shoot(QStringLiteral("skin-editor"));
  modal(QStringLiteral("colour-dialog"), [&] { prompter.colour(editor, Qt::red, QStringLiteral("Colour")); });
  if (editor) editor->close();
  wait(800);
  if ((options = window(optionsDialog::window))) click(options, optionsDialog::cancelButton);
  wait(500);
  shoot(QStringLiteral("main-again"));
  return 0;
}
