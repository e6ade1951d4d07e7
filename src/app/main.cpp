#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

#include "Main.h"
#include "common/ResourceDirectory.h"
#include "common/ProcessStarter.h"
#include "common/Prompter.h"
#include "common/ScreenContext.h"
#include "ini/DataDirectory.h"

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
  parser.process(app);

  if (parser.isSet(dataDir)) {
    const QString dir = QDir(parser.value(dataDir)).absolutePath();
    QDir().mkpath(dir);
    vantor::datadir::set(dir.toStdString());
  }

  vantor::QtPrompter prompter;
  vantor::QtProcessStarter starter;
  vantor::ScreenContext context;
  context.prompter = &prompter;
  context.starter = &starter;
  context.resourceDir = vantor::findResourceDirectory(QCoreApplication::applicationDirPath());
  if (parser.isSet(resourceDir)) {
    std::printf("%s\n", qPrintable(context.resourceDir));
    return 0;
  }

  vantor::Main window(context);
  window.show();
  return QApplication::exec();
}
