#include "shared/Prompter.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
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

int QtPrompter::chooseFrom(QWidget* parent, const QString& text, const QStringList& items, int current,
                           const QString& cancelText, const QString& title) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* label = new QLabel(text, &dialog);
  label->setWordWrap(true);
  auto* box = new QComboBox(&dialog);
  box->addItems(items);
  box->setPlaceholderText(QStringLiteral("Choose one"));
  box->setCurrentIndex(current);
  label->setBuddy(box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Cancel)->setText(cancelText);
  // Nothing chosen, nothing to confirm: Enter then does nothing.
  ok->setEnabled(box->currentIndex() >= 0);
  QObject::connect(box, &QComboBox::currentIndexChanged, ok, [ok](int i) { ok->setEnabled(i >= 0); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(box);
  layout->addWidget(buttons);
  dialog.setMinimumWidth(420);
  box->setFocus();
  return dialog.exec() == QDialog::Accepted ? box->currentIndex() : -1;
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
