#include "shared/Prompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QImageReader>
#include <QRegularExpression>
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

namespace {

// The patterns of one filter entry, in their order, without repeats. "*.*"
// becomes "*": on this platform "*.*" hides every file without an ending.
QStringList entryPatterns(const QString& patterns) {
  QStringList out;
  for (QString p : patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
    if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    if (!out.contains(p, Qt::CaseInsensitive)) out << p;
  }
  return out;
}

// An entry's name without the pattern list it may carry itself, with or
// without a blank before it: "Batch File(*.bat)" and "Pictures (*.bmp)".
QString entryName(QString name) {
  name = name.trimmed();
  const int paren = name.lastIndexOf(QLatin1Char('('));
  if (paren > 0 && name.endsWith(QLatin1Char(')'))) name = name.left(paren).trimmed();
  return name;
}

}  // namespace

QStringList readablePicturePatterns() {
  QStringList out;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    out << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
  out.removeDuplicates();
  return out;
}

QString qtFilter(const QString& pipeFilter, int preselect) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = entryName(parts[i]);
    QStringList patterns = entryPatterns(parts[i + 1]);
    // The picture entry offers every format the program can show, after
    // the ones it lists itself.
    if (name == QLatin1String(kAllImages))
      for (const QString& p : readablePicturePatterns())
        if (!patterns.contains(p, Qt::CaseInsensitive)) patterns << p;
    out << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
  }
  if (preselect > 1 && preselect <= out.size()) out.move(preselect - 1, 0);
  return out.join(QStringLiteral(";;"));
}

}  // namespace vantor
