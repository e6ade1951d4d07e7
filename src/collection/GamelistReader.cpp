#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <pugixml.hpp>

#include "collection/Readers.h"
#include "ini/Text.h"

namespace vantor::collection {
namespace {

// Counts lines forward through the file: the games come in the file's order,
// so each line number costs only the bytes since the previous game.
class LineCounter {
 public:
  explicit LineCounter(const QByteArray& bytes) : bytes_(bytes) {}
  int64_t at(ptrdiff_t offset) {
    const qsizetype to = std::clamp<qsizetype>(offset, 0, bytes_.size());
    if (to < done_) {
      done_ = 0;
      line_ = 1;
    }
    line_ += QByteArrayView(bytes_).sliced(done_, to - done_).count('\n');
    done_ = to;
    return line_;
  }

 private:
  const QByteArray& bytes_;
  qsizetype done_ = 0;
  int64_t line_ = 1;
};

// The value of a <string name="..." value="..."/> setting of an
// es_settings.xml (EmulationStation and ES-DE write their settings as a
// list of such elements with no root around them).
QString setting(const QString& file, const char* name) {
  pugi::xml_document doc;
  if (!QFileInfo(file).isFile() || !doc.load_file(QFile::encodeName(file).constData())) return {};
  for (pugi::xml_node n : doc.children("string"))
    if (std::strcmp(n.attribute("name").value(), name) == 0) return QString::fromUtf8(n.attribute("value").value());
  return {};
}

// The <path> of a system in an es_systems.cfg (RetroPie's own copy).
QString systemPath(const QString& file, const QString& system) {
  pugi::xml_document doc;
  if (!QFileInfo(file).isFile() || !doc.load_file(QFile::encodeName(file).constData())) return {};
  const QByteArray name = system.toUtf8();
  for (pugi::xml_node s : doc.child("systemList").children("system"))
    if (name == s.child("name").text().get()) return QString::fromUtf8(s.child("path").text().get()).trimmed();
  return {};
}

QString tilde(QString path, const QString& home) {
  path = path.trimmed();
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) path = home + path.sliced(1);
  return QDir::cleanPath(path);
}

// Where a game list's "./" paths start, and where its front-end keeps the
// pictures it does not name.
struct Layout {
  QDir romDir;       // the system's game folder
  QString home;      // what "~" stands for
  QString romRoot;   // what "%ROMPATH%" stands for
  QString mediaDir;  // ES-DE's downloaded_media/<system> (empty: none)
  QString missing;   // why romDir is not there (empty: it is)
};

// A list beside its games starts there. EmulationStation (RetroPie) and
// ES-DE keep lists in <home>/.emulationstation/gamelists/<system>/ or
// <home>/ES-DE/gamelists/<system>/ instead, away from the games: then the
// folder is ES-DE's ROMDirectory setting (by default <home>/ROMs) plus the
// system, or the system's path in RetroPie's es_systems.cfg (by default
// <home>/RetroPie/roms/<system>).
Layout layoutOf(const QFileInfo& list) {
  Layout l;
  const QDir systemDir = list.absoluteDir();
  const QString system = systemDir.dirName();
  const QString parent = QFileInfo(systemDir.absolutePath()).absolutePath();
  if (QFileInfo(parent).fileName() != QLatin1String("gamelists")) {
    l.romDir = systemDir;
    l.home = QDir::homePath();
    l.romRoot = QFileInfo(systemDir.absolutePath()).absolutePath();
    return l;
  }
  const QString root = QFileInfo(parent).absolutePath();  // .emulationstation or ES-DE
  l.home = QFileInfo(root).absolutePath();
  QString settings = root + QStringLiteral("/settings/es_settings.xml");
  if (!QFileInfo(settings).isFile()) settings = root + QStringLiteral("/es_settings.xml");
  const QString romDirectory = setting(settings, "ROMDirectory");
  const bool retroPie = QFileInfo(l.home + QStringLiteral("/RetroPie")).isDir() ||
                        QFileInfo(root + QStringLiteral("/es_systems.cfg")).isFile();
  l.romRoot = !romDirectory.trimmed().isEmpty() ? tilde(romDirectory, l.home)
              : retroPie                         ? l.home + QStringLiteral("/RetroPie/roms")
                                                 : l.home + QStringLiteral("/ROMs");
  QString folder, how;
  if (!romDirectory.trimmed().isEmpty()) {
    folder = l.romRoot + QLatin1Char('/') + system;
    how = QStringLiteral("the ROMDirectory setting in %1").arg(settings);
  } else if (const QString p = systemPath(root + QStringLiteral("/es_systems.cfg"), system); !p.isEmpty()) {
    folder = tilde(QString(p).replace(QLatin1String("%ROMPATH%"), l.romRoot), l.home);
    how = QStringLiteral("the system's path in %1").arg(root + QStringLiteral("/es_systems.cfg"));
  } else {
    folder = l.romRoot + QLatin1Char('/') + system;
    how = retroPie ? QStringLiteral("where RetroPie keeps a system's games") : QStringLiteral("where ES-DE keeps a system's games by default");
  }
  l.romDir = QDir(folder);
  if (!l.romDir.exists())
    l.missing = QStringLiteral("The game list %1 gives its games' paths from their system's folder, %2 (%3), which is not there.")
                    .arg(list.absoluteFilePath(), folder, how);
  QString media = setting(settings, "MediaDirectory");
  media = media.trimmed().isEmpty() ? root + QStringLiteral("/downloaded_media") : tilde(media, l.home);
  if (QFileInfo(media + QLatin1Char('/') + system).isDir()) l.mediaDir = media + QLatin1Char('/') + system;
  return l;
}

// ES-DE keeps a game's pictures as <media>/<kind>/<path under the system
// folder, without extension>.png or .jpg; the first kind that has one wins.
std::string mediaPicture(const Layout& l, const std::string& gamePath, std::initializer_list<const char*> kinds) {
  const QString path = QString::fromUtf8(gamePath);
  QString relative = l.romDir.relativeFilePath(path);
  if (relative.startsWith(QLatin1String("../"))) relative = QFileInfo(path).fileName();
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = relative.lastIndexOf(QLatin1Char('.'));
  if (dot > slash + 1) relative.truncate(dot);
  for (const char* kind : kinds)
    for (const char* ext : {".png", ".jpg"}) {
      const QString candidate =
          l.mediaDir + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') + relative + QLatin1String(ext);
      if (QFileInfo(candidate).isFile()) return utf8(candidate);
    }
  return {};
}

}  // namespace

bool readGamelist(const QString& file, QByteArray bytes, std::vector<ForeignGame>& games, FileProblem& problem) {
  const std::string source = utf8(file);
  const Layout layout = layoutOf(QFileInfo(file));
  const std::string system = utf8(QFileInfo(file).absoluteDir().dirName());

  // EmulationStation and ES-DE read their lists with pugixml's default
  // rules, which let a bare "&", control characters, "--" in comments and
  // more than one element at the top pass; so do we. Entities a DOCTYPE
  // declares are not expanded: "&name;" stays as written, as there.
  // Parsed in place: what pugixml changes (ends of names and values, line
  // ends in text) leaves the line breaks before each element where they were.
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer_inplace(bytes.data(), static_cast<size_t>(bytes.size()));
  LineCounter lines(bytes);
  if (!parsed) {
    problem = {source, lines.at(parsed.offset), parsed.description()};
    return false;
  }
  const pugi::xml_node list = doc.child("gameList");
  if (!list) {
    pugi::xml_node first = doc.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    problem = {source, first ? lines.at(first.offset_debug()) : 1, "this is not a game list (<gameList>)"};
    return false;
  }
  const auto paths = [&layout](const std::string& value) {
    QString v = QString::fromUtf8(value);
    v.replace(QLatin1String("%ROMPATH%"), layout.romRoot);
    return absolutePath(v, layout.romDir, layout.home);
  };
  const std::string romDir = utf8(layout.romDir.absolutePath());
  for (pugi::xml_node node : list.children("game")) {  // <folder> entries are no games
    ForeignGame& g = games.emplace_back();
    g.source = source;
    g.line = lines.at(node.offset_debug());
    g.system = system;
    const std::string path = field(node.child("path").text().get(), g, "path");
    g.name = field(node.child("name").text().get(), g, "name");
    g.description = field(node.child("desc").text().get(), g, "description");
    std::string inGame = node.child("thumbnail").text().get();
    if (text::trim(inGame).empty()) inGame = node.child("marquee").text().get();
    g.path = paths(path);
    g.titlePicture = paths(field(node.child("image").text().get(), g, "picture"));
    g.inGamePicture = paths(field(inGame.c_str(), g, "picture"));
    if (isAddress(QString::fromUtf8(path))) g.notAGame = "it names an address, not a file";
    if (!layout.missing.isEmpty()) {
      g.missingBase = romDir;
      g.missingBaseReason = utf8(layout.missing);
    }
    if (!layout.mediaDir.isEmpty() && !g.path.empty()) {
      if (g.titlePicture.empty()) g.titlePicture = mediaPicture(layout, g.path, {"titlescreens", "covers", "miximages"});
      if (g.inGamePicture.empty())
        g.inGamePicture = mediaPicture(layout, g.path, {"screenshots", "fanart", "miximages"});
    }
  }
  return true;
}

}  // namespace vantor::collection
