#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "main/MainWindow.h"
#include "shared/ControlNames.h"
#include "shared/ResourceDirectory.h"
#include "shared/ScreenHandover.h"
#include "shared/ProcessStarter.h"
#include "shared/Prompter.h"
#include "shared/ScreenContext.h"
#include "theme/Theme.h"
#include "ini/DataDirectory.h"
#include "store/DataCheck.h"
#include "ini/SafeFile.h"
#include "store/GamesDatabase.h"

namespace {

// For --self-test: every message is printed instead of shown and answered
// with OK (questions with No, dialogs cancelled), so a run needs nobody.
class PrintingPrompter final : public vantor::Prompter {
 public:
  void message(QWidget*, const QString& text, const QString& title) override {
    std::printf("message [%s]: %s\n", qPrintable(title), qPrintable(text));
    std::fflush(stdout);
  }
  bool question(QWidget*, const QString& text, const QString& title) override {
    std::printf("question [%s]: %s -> No\n", qPrintable(title), qPrintable(text));
    std::fflush(stdout);
    return false;
  }
  QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString folder(QWidget*, const QString&, const QString&) override { return {}; }
  std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override { return std::nullopt; }
};

// What the command line asks for, read before any window system is needed.
struct Options {
  QString dataDir;
  QString resourceDir;
  bool printResourceDir = false;
  bool selfTest = false;
};

// The local socket name of the program running on a data directory.
QString instanceName(const std::string& dataDir) {
  return QStringLiteral("vantor-%1-%2")
      .arg(::getuid())
      .arg(qHash(QString::fromStdString(dataDir)), 0, 16);
}

// Brings the running program's windows forward (whichever of its screens is showing).
void bringForward() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
  }
}

// Reads the options with a plain QCoreApplication: --help, --version and a
// mistyped option print and end the program here, so they work without a
// display (QApplication would abort when there is none).
Options readOptions(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Vantor"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Vantor, a front-end for game emulators."));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption dataDir(QStringLiteral("data-dir"),
                             QStringLiteral("Keep the settings and the games database in <dir>."),
                             QStringLiteral("dir"));
  parser.addOption(dataDir);
  QCommandLineOption resourceDir(QStringLiteral("resource-dir"),
                                 QStringLiteral("Print the folder of the program's own files and quit."));
  parser.addOption(resourceDir);
  QCommandLineOption selfTest(QStringLiteral("self-test"),
                              QStringLiteral("Start up with every message printed and answered with OK, "
                                             "then press Exit once the window is revealed."));
  parser.addOption(selfTest);
  parser.process(app);

  Options options;
  if (parser.isSet(dataDir)) options.dataDir = QDir(parser.value(dataDir)).absolutePath();
  options.resourceDir = vantor::findResourceDirectory(QCoreApplication::applicationDirPath());
  options.printResourceDir = parser.isSet(resourceDir);
  options.selfTest = parser.isSet(selfTest);
  return options;
}

}  // namespace

int main(int argc, char* argv[]) {
  const Options options = readOptions(argc, argv);
  if (options.printResourceDir) {
    std::printf("%s\n", qPrintable(options.resourceDir));
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantor"));
  QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
  // Screens hide the main window while they are open, so at times none of
  // our windows is visible; only Exit and the close box end the program.
  vantor::handover::keepRunningWithoutWindows();
  // Every window, and every Qt dialog they open, takes one look.
  vantor::theme::install(app);

  if (!options.dataDir.isEmpty()) vantor::datadir::set(options.dataDir.toStdString());

  vantor::QtPrompter prompter;
  PrintingPrompter printingPrompter;
  vantor::QtProcessStarter starter;
  vantor::ScreenContext context;
  context.prompter = options.selfTest ? static_cast<vantor::Prompter*>(&printingPrompter) : &prompter;
  context.starter = &starter;
  context.resourceDir = options.resourceDir;

  // The data directory is tried once, before anything reads or writes it:
  // one message says what is wrong, then Vantor runs read-only or closes.
  if (const auto problem = vantor::datacheck::check(vantor::datadir::get())) {
    context.prompter->message(nullptr, vantor::qs(problem->message), vantor::kAppTitle);
    if (problem->consequence == vantor::datacheck::Consequence::Stop) return 1;
    context.readOnlyData = true;
  }

  // One program per data directory: a second start asks the first to come
  // forward and ends, instead of racing it over the same files.
  const std::string data = vantor::datadir::get();
  const QString instance = instanceName(data);
  if (!vantor::datadir::claim()) {
    QLocalSocket first;
    first.connectToServer(instance);
    if (first.waitForConnected(2000)) {
      first.write("forward\n");
      first.waitForBytesWritten(2000);
    }
    context.prompter->message(nullptr, QStringLiteral("Vantor is already running with the data folder %1, and its "
                                                      "window has been brought to the front. Only one Vantor at a "
                                                      "time can work with the same games database.")
                                           .arg(QString::fromStdString(data)));
    return 0;
  }
  // Left by a program that was stopped while writing.
  vantor::safefile::removeStaleTemporaries(data, vantor::gamesdb::dataFileNames());
  QLocalServer::removeServer(instance);
  QLocalServer instances;
  instances.listen(instance);
  // A second start on this data directory writes "forward" and ends: the
  // window comes to the front, and the log says why.
  QObject::connect(&instances, &QLocalServer::newConnection, &instances, [&instances] {
    while (QLocalSocket* s = instances.nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
        while (s->canReadLine()) {
          if (s->readLine().trimmed() != "forward") continue;
          std::fprintf(stderr, "vantor: brought forward for a second start on the same data folder\n");
          std::fflush(stderr);
          bringForward();
        }
      });
    }
  });

  vantor::MainWindow window(context);
  window.show();
  QTimer exitWhenRevealed;
  if (options.selfTest) {
    QObject::connect(&exitWhenRevealed, &QTimer::timeout, &window, [&window] {
      if (!window.revealed()) return;
      // Driven as a user would: by the controls' names.
      std::printf("revealed: %s\n",
                  qPrintable(window.findChild<QLabel*>(vantor::controls::mainWindow::Gamename)->text()));
      std::fflush(stdout);
      window.findChild<QPushButton*>(vantor::controls::mainWindow::Exitbut)->click();
    });
    exitWhenRevealed.start(100);
  }
  return QApplication::exec();
}
