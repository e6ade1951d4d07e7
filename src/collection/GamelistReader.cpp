#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstring>
#include <pugixml.hpp>

#include "collection/CollectionReader.h"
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
  for (pugi::xml_node n : doc.children())  // <string>, <bool>, <int>
    if (std::strcmp(n.attribute("name").value(), name) == 0) return QString::fromUtf8(n.attribute("value").value());
  return {};
}

// The <path> of a system in an es_systems.cfg or ES-DE's es_systems.xml;
// `loaded` tells whether the file was there and held a <systemList>.
QString systemPath(const QString& file, const QString& system, bool* loaded = nullptr) {
  if (loaded) *loaded = false;
  pugi::xml_document doc;
  if (!QFileInfo(file).isFile() || !doc.load_file(QFile::encodeName(file).constData())) return {};
  const pugi::xml_node list = doc.child("systemList");
  if (loaded) *loaded = bool(list);
  const QByteArray name = system.toUtf8();
  for (pugi::xml_node s : list.children("system"))
    if (name == QByteArray(s.child("name").text().get()).trimmed())
      return QString::fromUtf8(s.child("path").text().get()).trimmed();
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

// ES-DE keeps its settings in settings/es_settings.xml (before 3.0: beside
// the lists' folder); EmulationStation as RetroPie ships it has none of these.
QString esdeSettings(const QString& root) {
  for (const char* name : {"/settings/es_settings.xml", "/es_settings.xml"})
    if (QFileInfo(root + QLatin1String(name)).isFile()) return root + QLatin1String(name);
  return {};
}

// A list beside its games starts there. EmulationStation (RetroPie) and
// ES-DE keep lists in <home>/.emulationstation/gamelists/<system>/ or
// <home>/ES-DE/gamelists/<system>/ instead, away from the games: then the
// folder is, as each front-end finds it,
// - ES-DE: the system's <path> in custom_systems/es_systems.xml (which
//   replaces the bundled system of that name), else its ROMDirectory
//   setting (by default <home>/ROMs) plus the system;
// - EmulationStation: the system's <path> in the first es_systems.cfg that
//   loads, <home>/.emulationstation/ then /etc/emulationstation/, else
//   RetroPie's <home>/RetroPie/roms/<system>.
Layout layoutOf(const QFileInfo& list, const QString& systemRoot) {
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
  const QString etc = QDir::cleanPath(systemRoot + QStringLiteral("/etc/emulationstation"));
  // /etc/emulationstation/gamelists belongs to no one's home.
  l.home = root == etc ? QDir::homePath() : QFileInfo(root).absolutePath();
  const QString settings = esdeSettings(root);
  const bool esde = !settings.isEmpty() || QFileInfo(root + QStringLiteral("/custom_systems")).isDir() ||
                    QFileInfo(root).fileName() == QLatin1String("ES-DE");
  const QString romDirectory = esde ? setting(settings, "ROMDirectory").trimmed() : QString();
  l.romRoot = !romDirectory.isEmpty() ? tilde(romDirectory, l.home)
              : esde                  ? l.home + QStringLiteral("/ROMs")
                                      : l.home + QStringLiteral("/RetroPie/roms");
  auto expanded = [&l](QString p) { return tilde(p.replace(QLatin1String("%ROMPATH%"), l.romRoot), l.home); };
  QString folder, how;
  if (esde) {
    const QString custom = root + QStringLiteral("/custom_systems/es_systems.xml");
    if (const QString p = systemPath(custom, system); !p.isEmpty()) {
      folder = expanded(p);
      how = QStringLiteral("the system's path in %1").arg(custom);
    } else if (!romDirectory.isEmpty()) {
      folder = l.romRoot + QLatin1Char('/') + system;
      how = QStringLiteral("the ROMDirectory setting in %1").arg(settings);
    } else {
      folder = l.romRoot + QLatin1Char('/') + system;
      how = QStringLiteral("where ES-DE keeps a system's games by default");
    }
  } else {
    for (const QString& config : {root + QStringLiteral("/es_systems.cfg"), etc + QStringLiteral("/es_systems.cfg")}) {
      bool loaded = false;
      const QString p = systemPath(config, system, &loaded);
      if (!loaded) continue;  // EmulationStation goes on to the next file
      if (!p.isEmpty()) {
        folder = expanded(p);
        how = QStringLiteral("the system's path in %1").arg(config);
      }
      break;
    }
    if (folder.isEmpty()) {
      folder = l.romRoot + QLatin1Char('/') + system;
      how = QStringLiteral("where RetroPie keeps a system's games");
    }
  }
  l.romDir = QDir(folder);
  if (!l.romDir.exists())
    l.missing = QStringLiteral("The game list %1 gives its games' paths from their system's folder, %2 (%3), which is not there.")
                    .arg(list.absoluteFilePath(), folder, how);
  QString media = esde ? setting(settings, "MediaDirectory") : QString();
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

QStringList gamelistsEsdeReads(const QStringList& files, const Places& places, std::vector<FileProblem>& passedOver) {
  QStringList out;
  QSet<QString> roots;  // ES-DE folders whose game folders were looked through
  for (const QString& file : files) {
    const QFileInfo list(file);
    const QString parent = QFileInfo(list.absolutePath()).absolutePath();
    const QString root = QFileInfo(parent).absolutePath();
    const QString settings = QFileInfo(parent).fileName() == QLatin1String("gamelists") && kindOf(list.fileName()) == FileKind::Gamelist
                                 ? esdeSettings(root)
                                 : QString();
    if (settings.isEmpty() || setting(settings, "LegacyGamelistFileLocation").trimmed() != QLatin1String("true")) {
      out << file;
      continue;
    }
    const Layout layout = layoutOf(list, places.systemRoot);
    const QString inGameFolder = layout.romDir.absoluteFilePath(QStringLiteral("gamelist.xml"));
    if (QFileInfo(inGameFolder).isFile()) {
      out << inGameFolder;
      passedOver.push_back({utf8(file), 0,
                            "ES-DE reads " + utf8(inGameFolder) +
                                " in its place (its LegacyGamelistFileLocation setting is on)",
                            true});
    } else {
      out << file;
    }
    // The systems with a list only in their game folder.
    if (roots.contains(root)) continue;
    roots.insert(root);
    for (const QString& system : QDir(layout.romRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (const QString l = layout.romRoot + QLatin1Char('/') + system + QStringLiteral("/gamelist.xml"); QFileInfo(l).isFile())
        out << l;
  }
  out.sort();
  out.removeDuplicates();
  return out;
}

bool readGamelist(const QString& file, QByteArray bytes, std::vector<ForeignGame>& games, FileProblem& problem,
                  const Places& places) {
  const std::string source = utf8(file);
  const Layout layout = layoutOf(QFileInfo(file), places.systemRoot);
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
  // Room for every game at once: growing the list by doubling would hold
  // the old and the new copy of 200,000 games together.
  size_t count = 0;
  for (pugi::xml_node node = list.child("game"); node; node = node.next_sibling("game")) ++count;
  games.reserve(games.size() + count);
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
    // A list copied from another machine: its absolute paths name files there.
    if (layout.missing.isEmpty() && !path.empty() && path.front() == '/') moveHere(g, romDir);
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
