#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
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

// The folder for our local socket: $XDG_RUNTIME_DIR when it is a folder of
// ours that nobody else may enter, else /tmp/vantor-<uid>, made with mode
// 0700 (the same for every start, whatever TMPDIR says). "" when neither
// can be had safely (a /tmp/vantor-<uid> that is not ours).
std::string socketFolder() {
  const uid_t me = ::getuid();
  struct stat st {};
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/' && ::stat(run, &st) == 0 &&
                                                         S_ISDIR(st.st_mode) && st.st_uid == me &&
                                                         (st.st_mode & 077) == 0)
    return run;
  const std::string own = "/tmp/vantor-" + std::to_string(me);
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return "";
  if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me) return "";
  if ((st.st_mode & 077) != 0 && ::chmod(own.c_str(), 0700) != 0) return "";
  return own;
}

// The local socket of the program running on a data directory, named after
// the folder itself (its device and inode), so that every path to it (a
// symbolic link, another spelling) meets the same program. "" when there is
// no safe place for it.
QString instanceName(const std::string& dataDir) {
  struct stat st {};
  const std::string folder = socketFolder();
  if (folder.empty() || ::stat(dataDir.c_str(), &st) != 0) return {};
  return QString::fromStdString(folder) + QStringLiteral("/vantor-%1-%2")
                                              .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                                              .arg(static_cast<qulonglong>(st.st_ino), 0, 16);
}

// What a second start sends, and the running program's answer.
constexpr char kForward[] = "forward";
constexpr char kBroughtForward[] = "brought forward";
constexpr qint64 kLongestLine = 64;  // anything longer is no message of ours

// Asks the program running on the data directory to come forward; true once
// it has answered that it did.
bool askToComeForward(const QString& instance) {
  if (instance.isEmpty()) return false;
  QLocalSocket first;
  first.connectToServer(instance);
  if (!first.waitForConnected(2000)) return false;
  first.write(QByteArray(kForward) + '\n');
  if (!first.waitForBytesWritten(2000)) return false;
  QByteArray answer;
  while (!answer.contains('\n') && answer.size() < kLongestLine && first.waitForReadyRead(3000))
    answer += first.read(kLongestLine);
  return answer.trimmed() == kBroughtForward;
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
  const QString dataText = QString::fromStdString(data);
  const vantor::datadir::Claim claim = vantor::datadir::claim();
  if (claim.state == vantor::datadir::Claim::State::Taken) {
    // The window is said to be in front only once the running program has answered.
    const QString said = askToComeForward(instance)
                             ? QStringLiteral("Vantor is already running with the data folder %1, and its window has "
                                              "been brought to the front. Only one Vantor at a time can work with the "
                                              "same games database.")
                             : QStringLiteral("Vantor is already running with the data folder %1. Only one Vantor at "
                                              "a time can work with the same games database.");
    context.prompter->message(nullptr, said.arg(dataText));
    return 0;
  }
  // Without its lock, nothing tells whether another Vantor works with the
  // folder: a read-only run writes nothing and may go on; any other stops.
  if (claim.state == vantor::datadir::Claim::State::Failed && !context.readOnlyData) {
    context.prompter->message(nullptr,
                              QStringLiteral("Vantor cannot lock the data folder %1 (%2), so it cannot tell whether "
                                             "another Vantor is working with it. Make the lock file a plain file "
                                             "Vantor can open, then start Vantor again.")
                                  .arg(dataText, QString::fromStdString(claim.reason)),
                              vantor::kAppTitle);
    return 1;
  }
  // Left by a program that was stopped while writing.
  if (claim.ours()) vantor::safefile::removeStaleTemporaries(data, vantor::gamesdb::dataFileNames());
  // Only the holder of the lock listens, and so only it ever replaces or
  // removes the socket: one left by a program that ended without removing
  // it is taken over.
  QLocalServer instances;
  if (claim.ours() && !instance.isEmpty()) {
    instances.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(instance);
    instances.listen(instance);
  }
  // A second start on this data directory writes "forward" and waits for the
  // answer: the window comes to the front, and the log says why. A
  // connection is read for one short line at most; anything else is dropped.
  QObject::connect(&instances, &QLocalServer::newConnection, &instances, [&instances] {
    while (QLocalSocket* s = instances.nextPendingConnection()) {
      s->setReadBufferSize(kLongestLine);
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QTimer::singleShot(5000, s, [s] { s->abort(); });
      QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
        QByteArray line = s->property("line").toByteArray();
        line += s->read(kLongestLine + 1 - line.size());
        const qsizetype end = line.indexOf('\n');
        if (end < 0) {
          if (line.size() > kLongestLine) s->abort();
          else s->setProperty("line", line);
          return;
        }
        s->setProperty("line", QByteArray());
        if (line.left(end).trimmed() == kForward) {
          std::fprintf(stderr, "vantor: brought forward for a second start on the same data folder\n");
          std::fflush(stderr);
          bringForward();
          s->write(QByteArray(kBroughtForward) + '\n');
          s->flush();
        }
        s->disconnectFromServer();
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
