#include "support/ScriptedPrompter.h"

namespace vantor::test {

void ScriptedPrompter::message(QWidget*, const QString& text, const QString& title) {
  shown.append({QStringLiteral("message"), text, title, {}});
}

bool ScriptedPrompter::question(QWidget*, const QString& text, const QString& title) {
  shown.append({QStringLiteral("question"), text, title, {}});
  return answers.isEmpty() ? false : answers.dequeue();
}

bool ScriptedPrompter::riskyQuestion(QWidget* parent, const QString& text, const QString& title) {
  const bool yes = question(parent, text, title);
  shown.last().risky = true;
  return yes;
}

QString ScriptedPrompter::openFile(QWidget*, const QString& title, const QString& startDir, const QString& filter) {
  shown.append({QStringLiteral("open"), title, startDir, filter});
  return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompter::saveFile(QWidget*, const QString& title, const QString& startDir, const QString& filter) {
  shown.append({QStringLiteral("save"), title, startDir, filter});
  return files.isEmpty() ? QString() : files.dequeue();
}

QString ScriptedPrompter::folder(QWidget*, const QString& title, const QString& startDir) {
  shown.append({QStringLiteral("folder"), title, startDir, {}});
  return files.isEmpty() ? QString() : files.dequeue();
}

std::optional<QColor> ScriptedPrompter::colour(QWidget*, const QColor&, const QString& title) {
  shown.append({QStringLiteral("colour"), title, {}, {}});
  if (colours.isEmpty()) return std::nullopt;
  return colours.dequeue();
}

int ScriptedPrompter::choose(QWidget*, const QString& text, const QStringList& items, const QString& title) {
  shown.append({QStringLiteral("choose"), text, title, {}});
  lastItems = items;
  lastCurrent = 0;  // a plain choice starts on the first item
  lastCancelText.clear();
  return choices.isEmpty() ? -1 : choices.dequeue();
}

int ScriptedPrompter::chooseFrom(QWidget* parent, const QString& text, const QStringList& items, int current,
                                 const QString& cancelText, const QString& title) {
  const int chosen = choose(parent, text, items, title);
  lastCurrent = current;
  lastCancelText = cancelText;
  return chosen;
}

QStringList ScriptedPrompter::messages() const {
  QStringList out;
  for (const Shown& s : shown)
    if (s.kind == QStringLiteral("message")) out << s.text;
  return out;
}

Expected<qint64> RecordingStarter::start(const QString& program, const QStringList& arguments,
                                         const QString& workingDirectory) {
  started.append({program, arguments, workingDirectory});
  if (!succeed) return Error{failure.toStdString()};
  return startedPid;
}

bool RecordingStarter::openUrl(const QUrl& url) {
  urls.append(url);
  return true;
}

}  // namespace vantor::test
