#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "Main.h"
#include "common/ResourceDirectory.h"
#include "common/ProcessStarter.h"
#include "common/Prompter.h"
#include "common/ScreenContext.h"
#include "ini/DataDirectory.h"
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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantor"));
  QApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));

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

  if (parser.isSet(dataDir)) {
    const QString dir = QDir(parser.value(dataDir)).absolutePath();
    QDir().mkpath(dir);
    vantor::datadir::set(dir.toStdString());
  }

  vantor::QtPrompter prompter;
  PrintingPrompter printingPrompter;
  vantor::QtProcessStarter starter;
  vantor::ScreenContext context;
  context.prompter = parser.isSet(selfTest) ? static_cast<vantor::Prompter*>(&printingPrompter) : &prompter;
  context.starter = &starter;
  context.resourceDir = vantor::findResourceDirectory(QCoreApplication::applicationDirPath());
  if (parser.isSet(resourceDir)) {
    std::printf("%s\n", qPrintable(context.resourceDir));
    return 0;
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
  QObject::connect(&instances, &QLocalServer::newConnection, &instances, [&instances] {
    while (QLocalSocket* s = instances.nextPendingConnection()) s->deleteLater();
    bringForward();
  });

  vantor::Main window(context);
  window.show();
  QTimer exitWhenRevealed;
  if (parser.isSet(selfTest)) {
    QObject::connect(&exitWhenRevealed, &QTimer::timeout, &window, [&window] {
      if (!window.revealed()) return;
      std::printf("revealed: %s\n", qPrintable(window.Gamename->text()));
      std::fflush(stdout);
      window.Exitbut->click();
    });
    exitWhenRevealed.start(100);
  }
  return QApplication::exec();
}
