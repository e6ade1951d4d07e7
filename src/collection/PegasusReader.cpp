#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "collection/Readers.h"
#include "ini/Text.h"

namespace vantor::collection {
namespace {

// One "key: value" entry with the lines that continue it.
struct Entry {
  QString key;  // lower case
  QStringList values;
  int64_t line = 0;
  bool badBytes = false;  // some line of it was not UTF-8
};

bool parseEntries(const QByteArray& bytes, const std::string& source, std::vector<Entry>& entries,
                  FileProblem& problem) {
  QByteArrayView rest(bytes);
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  int64_t lineNo = 0;
  while (!rest.isEmpty()) {
    ++lineNo;
    qsizetype end = rest.indexOf('\n');
    if (end < 0) end = rest.size();
    QByteArrayView raw = rest.first(end);
    rest = end < rest.size() ? rest.sliced(end + 1) : QByteArrayView();
    if (raw.endsWith('\r')) raw.chop(1);
    const bool bad = !text::isValidUtf8(std::string_view(raw.data(), static_cast<size_t>(raw.size())));
    // "\n" in a value is a line break.
    const QString line = QString::fromUtf8(raw).replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.front().isSpace()) {
      if (entries.empty()) {
        problem = {source, lineNo, "an indented line continues no entry"};
        return false;
      }
      entries.back().values << line.trimmed();
      entries.back().badBytes = entries.back().badBytes || bad;
      continue;
    }
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    const QString key = colon < 0 ? QString() : line.first(colon).trimmed();
    if (key.isEmpty()) {
      problem = {source, lineNo, "expected \"key: value\""};
      return false;
    }
    Entry e;
    e.key = key.toLower();
    e.line = lineNo;
    e.badBytes = bad;
    const QString value = line.sliced(colon + 1).trimmed();
    if (!value.isEmpty()) e.values << value;
    entries.push_back(std::move(e));
  }
  return true;
}

// A text spread over lines is one line for us; a line holding only "."
// marks a paragraph break.
QString mergedText(const QStringList& lines) {
  QStringList kept;
  for (const QString& l : lines)
    if (l != QLatin1String(".")) kept << l;
  return kept.join(QLatin1Char(' '));
}

// "assets.box_front", "assets.boxFront" -> "boxfront".
QString assetKind(const QString& key) {
  QString kind = key.sliced(7);  // after "assets."
  kind.remove(QLatin1Char('_')).remove(QLatin1Char('-'));
  return kind;
}

// The asset kinds that give each of our pictures, most fitting first.
const QStringList kTitleAssets = {QStringLiteral("titlescreen"), QStringLiteral("boxfront"),
                                  QStringLiteral("poster"), QStringLiteral("logo")};
const QStringList kInGameAssets = {QStringLiteral("screenshot"), QStringLiteral("screenshots"),
                                   QStringLiteral("marquee"), QStringLiteral("background")};

struct GameDraft {
  ForeignGame game;
  QString file, description, summary, launch;
  QHash<QString, QString> assets;  // kind -> first value
};

// Pegasus finds a game's pictures in media/<game>/ beside its metadata
// file, named by kind ("boxFront.png", "screenshot.jpg"), where <game> is
// the game file's name without extension or the game's title.
class MediaFolder {
 public:
  explicit MediaFolder(const QDir& dir) : root_(dir.absoluteFilePath(QStringLiteral("media"))) {
    // One listing of media/ tells which games have a folder there, so that a
    // game without one costs no look at the disk.
    for (const QString& name : QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) folders_.insert(name);
  }
  // The first of `kinds` the game's folder holds.
  std::string picture(const QStringList& folders, const QStringList& kinds) const {
    for (const QString& folder : folders) {
      if (folder.isEmpty() || !folders_.contains(folder)) continue;
      const QFileInfoList files = QDir(root_ + QLatin1Char('/') + folder).entryInfoList(QDir::Files);
      for (const QString& kind : kinds)
        for (const QFileInfo& f : files)
          if (f.completeBaseName().compare(kind, Qt::CaseInsensitive) == 0) return utf8(f.absoluteFilePath());
    }
    return {};
  }

 private:
  QString root_;
  QSet<QString> folders_;
};

}  // namespace

bool readPegasus(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                 FileProblem& problem) {
  const std::string source = utf8(file);
  std::vector<Entry> entries;
  if (!parseEntries(bytes, source, entries, problem)) return false;

  const QDir dir = QFileInfo(file).absoluteDir();
  std::vector<GameDraft> drafts;
  QSet<QString> gameFiles;  // the files game entries name, made absolute
  auto fileOf = [&dir](const QString& v) { return QString::fromStdString(absolutePath(v, dir)); };
  auto draft = [&](int64_t line, const QString& name, const QString& system, const QString& shortName,
                   const QString& launch) -> GameDraft& {
    GameDraft& d = drafts.emplace_back();
    d.game.source = source;
    d.game.line = line;
    d.game.name = utf8(name);
    d.game.system = utf8(system.isEmpty() ? dir.dirName() : system);
    if (!shortName.isEmpty()) d.game.systemHints.push_back(utf8(shortName));
    d.game.systemHints.push_back(utf8(dir.dirName()));
    d.launch = launch;
    return d;
  };
  // A collection's own files are games of it too, named after the file,
  // unless a game entry describes the same file: those its "files:" lists,
  // and those with one of its "extensions:" under the metadata file's folder
  // and its "directories:". They are taken once every entry is read, so that
  // a game entry after them still counts.
  struct Collection {
    QString name, shortName, launch;
    int64_t line = 0;
    std::vector<std::pair<QString, bool>> files;  // as written, with bytes that were not text
    QStringList extensions, directories;
  };
  std::vector<Collection> collections(1);
  QSet<QString> ignored;
  bool inGame = false;
  for (const Entry& e : entries) {
    const QString first = e.values.isEmpty() ? QString() : e.values.first();
    Collection& c = collections.back();
    if (e.key == QLatin1String("collection")) {
      collections.push_back({first, {}, {}, e.line, {}, {}, {}});
      inGame = false;
    } else if (e.key == QLatin1String("game")) {
      GameDraft& d = draft(e.line, first, c.name, c.shortName, c.launch);
      if (e.badBytes) addNote(d.game, "the name held bytes that are not text, shown as \xEF\xBF\xBD");
      inGame = true;
    } else if (!inGame) {
      if (e.key == QLatin1String("shortname")) c.shortName = first;
      if (e.key == QLatin1String("launch") || e.key == QLatin1String("command")) c.launch = e.values.join(QLatin1Char(' '));
      if (e.key == QLatin1String("files") || e.key == QLatin1String("file"))
        for (const QString& f : e.values) c.files.emplace_back(f, e.badBytes);
      if (e.key == QLatin1String("extension") || e.key == QLatin1String("extensions"))
        for (const QString& v : e.values)
          for (const QString& x : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) c.extensions << x.trimmed().toLower();
      if (e.key == QLatin1String("directory") || e.key == QLatin1String("directories")) c.directories << e.values;
      if (e.key == QLatin1String("ignore-file") || e.key == QLatin1String("ignore-files"))
        for (const QString& f : e.values) ignored.insert(fileOf(f));
    } else {
      GameDraft& d = drafts.back();
      if ((e.key == QLatin1String("file") || e.key == QLatin1String("files")) && d.file.isEmpty()) {
        d.file = first;
        for (const QString& f : e.values) gameFiles.insert(fileOf(f));
        if (e.badBytes) addNote(d.game, "the file held bytes that are not text, shown as \xEF\xBF\xBD");
      } else if (e.key == QLatin1String("description")) {
        d.description = mergedText(e.values);
      } else if (e.key == QLatin1String("summary")) {
        d.summary = mergedText(e.values);
      } else if (e.key == QLatin1String("launch") || e.key == QLatin1String("command")) {
        d.launch = e.values.join(QLatin1Char(' '));
      } else if (e.key.startsWith(QLatin1String("assets.")) && !first.isEmpty()) {
        d.assets.insert(assetKind(e.key), first);
      }
      if (e.badBytes && (e.key == QLatin1String("description") || e.key == QLatin1String("summary")))
        addNote(d.game, "the description held bytes that are not text, shown as \xEF\xBF\xBD");
    }
  }
  const QString self = QFileInfo(file).absoluteFilePath();
  // A game entry that names no file takes the collection's file whose name
  // without extension is the game's title (letter case aside): Pegasus lists
  // the file once, with the entry's title and description.
  QHash<QString, size_t> untitled;  // folded title -> draft
  for (size_t i = 0; i < drafts.size(); ++i)
    if (drafts[i].file.isEmpty() && !drafts[i].game.name.empty())
      untitled.insert(QString::fromStdString(drafts[i].game.name).toCaseFolded(), i);
  for (const Collection& c : collections) {
    auto take = [&](const QString& written, const QString& absolute, bool badBytes) {
      if (absolute.isEmpty() ? false : (gameFiles.contains(absolute) || ignored.contains(absolute))) return;
      if (!absolute.isEmpty()) gameFiles.insert(absolute);
      if (!untitled.isEmpty()) {
        const auto named = untitled.constFind(QFileInfo(written).completeBaseName().toCaseFolded());
        if (named != untitled.cend()) {
          GameDraft& d = drafts[*named];
          untitled.erase(named);
          d.file = written;
          addNote(d.game, "its entry names no file; the collection's file of the same name is taken");
          if (badBytes) addNote(d.game, "the file held bytes that are not text, shown as \xEF\xBF\xBD");
          return;
        }
      }
      GameDraft& d = draft(c.line, QString(), c.name, c.shortName, c.launch);
      d.file = written;
      if (badBytes) addNote(d.game, "the file held bytes that are not text, shown as \xEF\xBF\xBD");
    };
    for (const auto& [f, bad] : c.files) take(f, fileOf(f), bad);
    if (c.extensions.isEmpty()) continue;
    QStringList roots = {dir.absolutePath()};
    for (const QString& d : c.directories) roots << fileOf(d);
    QStringList found;
    for (const QString& root : roots) {
      QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        if (path != self && c.extensions.contains(it.fileInfo().suffix().toLower())) found << QDir::cleanPath(path);
      }
    }
    found.sort();
    for (const QString& path : found) take(path, path, false);
  }

  const MediaFolder media(dir);
  auto asset = [&dir](const GameDraft& d, const QStringList& kinds) {
    for (const QString& k : kinds)
      if (d.assets.contains(k)) return absolutePath(d.assets.value(k), dir);
    return std::string();
  };
  for (GameDraft& d : drafts) {
    ForeignGame& g = d.game;
    if (isAddress(d.file)) g.notAGame = "it names an address, not a file";
    g.path = absolutePath(d.file, dir);
    g.description = utf8(d.description.isEmpty() ? d.summary : d.description);
    g.launch = utf8(d.launch);
    g.titlePicture = asset(d, kTitleAssets);
    g.inGamePicture = asset(d, kInGameAssets);
    g.music = asset(d, {QStringLiteral("music")});
    const QStringList folders = {QFileInfo(d.file).completeBaseName(), QString::fromStdString(g.name)};
    if (g.titlePicture.empty()) g.titlePicture = media.picture(folders, {QStringLiteral("titlescreen"), QStringLiteral("boxFront")});
    if (g.inGamePicture.empty()) g.inGamePicture = media.picture(folders, {QStringLiteral("screenshot")});
    games.push_back(std::move(g));
  }
  return true;
}

}  // namespace vantor::collection
