#pragma once
// Stand-ins for the outside world in screen tests: every message, question
// and dialog is recorded, and answers come from queues the test fills (an
// empty queue answers No / cancel).
#include <QColor>
#include <QQueue>
#include <QStringList>
#include <optional>

#include "shared/ProcessStarter.h"
#include "shared/Prompter.h"

namespace vantor::test {

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    QString kind;  // "message", "question", "open", "save", "folder", "colour", "choose"
    QString text;  // message text, or dialog title
    QString title; // message title, or start folder of a dialog
    QString filter;
    bool risky = false;  // asked as riskyQuestion(): stop icon, No by default
  };

  void message(QWidget*, const QString& text, const QString& title) override;
  bool question(QWidget*, const QString& text, const QString& title) override;
  bool riskyQuestion(QWidget*, const QString& text, const QString& title) override;
  QString openFile(QWidget*, const QString& title, const QString& startDir, const QString& filter) override;
  QString saveFile(QWidget*, const QString& title, const QString& startDir, const QString& filter) override;
  QString folder(QWidget*, const QString& title, const QString& startDir) override;
  std::optional<QColor> colour(QWidget*, const QColor& initial, const QString& title) override;
  int choose(QWidget*, const QString& text, const QStringList& items, const QString& title) override;
  int chooseFrom(QWidget*, const QString& text, const QStringList& items, int current, const QString& cancelText,
                 const QString& title) override;

  QStringList messages() const;  // texts of message boxes, in order

  QList<Shown> shown;
  QQueue<bool> answers;       // for question()
  QQueue<QString> files;      // for openFile(), saveFile() and folder()
  QQueue<QColor> colours;     // for colour()
  QQueue<int> choices;        // for choose()
  QStringList lastItems;      // what the last choose() offered
  int lastCurrent = 0;        // where the last choice started (-1: on nothing)
  QString lastCancelText;     // the last chooseFrom()'s declining button
};

class RecordingStarter : public ProcessStarter {
 public:
  struct Started {
    QString program;
    QStringList arguments;
    QString workingDirectory;
  };
  Expected<qint64> start(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory) override;
  bool openUrl(const QUrl& url) override;

  QList<Started> started;
  qint64 startedPid = 0;  // the process id a start reports (0: unknown)
  QList<QUrl> urls;
  bool succeed = true;
  QString failure = QStringLiteral("could not start");
};

}  // namespace vantor::test
