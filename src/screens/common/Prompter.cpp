#include "common/Prompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace vantor {

void QtPrompter::message(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool QtPrompter::question(QWidget* parent, const QString& text, const QString& title) {
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompter::riskyQuestion(QWidget* parent, const QString& text, const QString& title) {
  return QMessageBox::critical(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

QString QtPrompter::openFile(QWidget* parent, const QString& title, const QString& startDir,
                             const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, startDir, filter);
}

QString QtPrompter::saveFile(QWidget* parent, const QString& title, const QString& startDir,
                             const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, startDir, filter);
}

QString QtPrompter::folder(QWidget* parent, const QString& title, const QString& startDir) {
  return QFileDialog::getExistingDirectory(parent, title, startDir);
}

std::optional<QColor> QtPrompter::colour(QWidget* parent, const QColor& initial, const QString& title) {
  QColor c = QColorDialog::getColor(initial, parent, title);
  if (!c.isValid()) return std::nullopt;
  return c;
}

int QtPrompter::choose(QWidget* parent, const QString& text, const QStringList& items, const QString& title) {
  bool ok = false;
  const QString picked = QInputDialog::getItem(parent, title, text, items, 0, false, &ok);
  return ok ? static_cast<int>(items.indexOf(picked)) : -1;
}

QString qtFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString name = parts[i];
    // Drop a pattern list the description already carries, e.g. "Pictures (*.bmp)".
    const int paren = name.indexOf(QLatin1String(" ("));
    if (paren > 0 && name.endsWith(QLatin1Char(')'))) name = name.left(paren);
    out << QStringLiteral("%1 (%2)").arg(name.trimmed(), patterns.trimmed());
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace vantor
