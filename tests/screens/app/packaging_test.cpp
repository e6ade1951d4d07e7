// What software centres and application menus read: the AppStream metainfo
// and the desktop entry shipped in packaging/, checked by the desktop's own
// validators (appstreamcli from the "appstream" package, desktop-file-validate
// from "desktop-file-utils"; scripts/deps.sh installs both).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

const QString kPackaging = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/packaging");
const QString kMetainfo = kPackaging + QStringLiteral("/org.vantor.vantor.metainfo.xml");

struct ToolRun {
  int code = -1;
  QString output;
};

ToolRun run(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(tool, arguments);
  if (!p.waitForFinished(60000)) return {};
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

TEST(Packaging, TheMetainfoPassesAppstreamValidation) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
  if (tool.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
  // --pedantic: not even a remark is left.
  const ToolRun r = run(tool, {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"), kMetainfo});
  EXPECT_EQ(r.code, 0) << r.output.toStdString();
  EXPECT_FALSE(r.output.contains(QStringLiteral("P:"))) << r.output.toStdString();
}

TEST(Packaging, TheDesktopEntryPassesDesktopFileValidation) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (tool.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  const ToolRun r = run(tool, {kPackaging + QStringLiteral("/vantor.desktop")});
  EXPECT_EQ(r.code, 0) << r.output.toStdString();
  EXPECT_TRUE(r.output.trimmed().isEmpty()) << r.output.toStdString();  // no hints either
}

// The metainfo names the desktop entry that is installed, and a screenshot
// of each shipped skin, each present in packaging/screenshots.
TEST(Packaging, TheMetainfoLaunchesTheDesktopEntryAndShowsEveryShippedSkin) {
  QFile file(kMetainfo);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList launchables, categories, shown;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("launchable")) launchables << xml.readElementText();
    else if (name == QLatin1String("category")) categories << xml.readElementText();
    else if (name == QLatin1String("image")) shown << xml.readElementText().section(QLatin1Char('/'), -1);
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(launchables, QStringList{QStringLiteral("vantor.desktop")});
  EXPECT_TRUE(QFile::exists(kPackaging + QStringLiteral("/vantor.desktop")));
  EXPECT_EQ(categories, (QStringList{QStringLiteral("Game"), QStringLiteral("Emulator")}));

  const QDir skins(kPackaging + QStringLiteral("/../resources/skins"));
  ASSERT_FALSE(skins.entryList({QStringLiteral("*.vtr")}, QDir::Files).isEmpty());
  for (const QString& vtr : skins.entryList({QStringLiteral("*.vtr")}, QDir::Files)) {
    const QString picture = QFileInfo(vtr).completeBaseName() + QStringLiteral(".png");
    EXPECT_TRUE(shown.contains(picture)) << picture.toStdString();
    EXPECT_TRUE(QFile::exists(kPackaging + QStringLiteral("/screenshots/") + picture)) << picture.toStdString();
  }
}

}  // namespace
