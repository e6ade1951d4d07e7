// The file dialogs' filters: the program's "Name|patterns" strings in Qt's
// form, as the pickers of the add dialog, the set-up mode, the emulator
// set-up screen and the Options dialog hand them to the dialog.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QRegularExpression>

#include "shared/Prompter.h"
#include "maintenance/AddGame.h"
#include "maintenance/SetupMode.h"

namespace vantor {
namespace {

TEST(FileFilter, ConvertsEntriesWithoutRepeatingOrHidingFiles) {
  struct Case {
    const char* pipe;
    int preselect;
    const char* qt;
  };
  const Case cases[] = {
      // "*.*" would hide every file without an ending on this platform.
      {"All Files (*.*)|*.*|Nes File|*.nes;*.zip", 1, "All Files (*);;Nes File (*.nes *.zip)"},
      // A name that carries its own pattern list, with or without a blank.
      {"Dboy EXE File (*.exe)|*.exe|Batch File(*.bat)|*.bat", 1, "Dboy EXE File (*.exe);;Batch File (*.bat)"},
      // A trailing ";" or "|" leaves no empty pattern or entry behind.
      {"Text Files|*.txt;*.wri;*.rtf;*.doc;|All Files (*.*)|*.*", 1,
       "Text Files (*.txt *.wri *.rtf *.doc);;All Files (*)"},
      {"All Files (*.*)|*.*|Snes File|*.smc;*.sfc;*.zip|", 2, "Snes File (*.smc *.sfc *.zip);;All Files (*)"},
      // The Options dialog's skin picker starts on the skin files.
      {"All Files (*.*)|*.*|Vantor Skin File (*.vtr)|*.vtr", 2, "Vantor Skin File (*.vtr);;All Files (*)"},
      // A preselection past the end changes nothing.
      {"A|*.a|B|*.b", 5, "A (*.a);;B (*.b)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qtFilter(QString::fromLatin1(c.pipe), c.preselect), QString::fromLatin1(c.qt)) << c.pipe;
}

TEST(FileFilter, ThePictureEntryOffersEveryReadableFormatAfterItsOwn) {
  const QString listed = QStringLiteral("*.jpg *.gif *.dib *.bmp *.wmf *.emf *.ico *.cur");
  const QString filter = qtFilter(QStringLiteral("All Images|*.jpg;*.gif;*.dib;*.bmp;*.wmf;*.emf;*.ico;*.cur"));
  ASSERT_TRUE(filter.startsWith(QStringLiteral("All Images (") + listed + QLatin1Char(' '))) << qPrintable(filter);
  const QStringList patterns = QRegularExpression(QStringLiteral("\\((.*)\\)")).match(filter).captured(1).split(
      QLatin1Char(' '));
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    EXPECT_TRUE(patterns.contains(QStringLiteral("*.") + QString::fromLatin1(format))) << format.constData();
  EXPECT_TRUE(patterns.contains(QStringLiteral("*.png")));
  EXPECT_TRUE(patterns.contains(QStringLiteral("*.jpeg")));
  EXPECT_EQ(patterns.size(), QSet<QString>(patterns.begin(), patterns.end()).size());  // no repeats
}

TEST(FileFilter, EveryPickerOfTheAddDialogAndTheSetUpModeShowsExtensionlessFiles) {
  // "PC" games are often programs without an ending; no "All Files" entry
  // may hide them.
  QStringList filters;
  for (const auto& field : maintenance::setupFields())
    if (field.filter) filters << qtFilter(QString::fromUtf8(field.filter), field.filterIndex);
  for (const std::string& format : maintenance::formats())
    if (const char* filter = maintenance::gameFileFilter(format)) filters << qtFilter(QString::fromUtf8(filter), 2);
  ASSERT_FALSE(filters.isEmpty());
  for (const QString& f : filters) {
    EXPECT_FALSE(f.contains(QStringLiteral("*.*"))) << qPrintable(f);
    EXPECT_FALSE(f.contains(QStringLiteral(") ("))) << qPrintable(f);
  }
}

}  // namespace
}  // namespace vantor
