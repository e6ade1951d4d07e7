#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include "collection/Readers.h"

namespace vantor::collection {
namespace {

// One "key: value" entry with the lines that continue it.
struct Entry {
  QString key;  // lower case
  QStringList values;
  int64_t line = 0;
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
    const QString line = QString::fromUtf8(raw);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.front().isSpace()) {
      if (entries.empty()) {
        problem = {source, lineNo, "an indented line continues no entry"};
        return false;
      }
      entries.back().values << line.trimmed();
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

}  // namespace

bool readPegasus(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                 FileProblem& problem) {
  const std::string source = utf8(file);
  std::vector<Entry> entries;
  if (!parseEntries(bytes, source, entries, problem)) return false;

  const QDir dir = QFileInfo(file).absoluteDir();
  QString collection, shortName, collectionLaunch;
  std::vector<GameDraft> drafts;
  bool inGame = false;
  for (const Entry& e : entries) {
    const QString first = e.values.isEmpty() ? QString() : e.values.first();
    if (e.key == QLatin1String("collection")) {
      collection = first;
      shortName.clear();
      collectionLaunch.clear();
      inGame = false;
    } else if (e.key == QLatin1String("game")) {
      GameDraft d;
      d.game.source = source;
      d.game.line = e.line;
      d.game.name = utf8(first);
      d.game.system = utf8(collection.isEmpty() ? dir.dirName() : collection);
      if (!shortName.isEmpty()) d.game.systemHints.push_back(utf8(shortName));
      d.game.systemHints.push_back(utf8(dir.dirName()));
      d.launch = collectionLaunch;
      drafts.push_back(std::move(d));
      inGame = true;
    } else if (!inGame) {
      if (e.key == QLatin1String("shortname")) shortName = first;
      if (e.key == QLatin1String("launch") || e.key == QLatin1String("command")) collectionLaunch = e.values.join(QLatin1Char(' '));
    } else {
      GameDraft& d = drafts.back();
      if ((e.key == QLatin1String("file") || e.key == QLatin1String("files")) && d.file.isEmpty()) d.file = first;
      else if (e.key == QLatin1String("description")) d.description = mergedText(e.values);
      else if (e.key == QLatin1String("summary")) d.summary = mergedText(e.values);
      else if (e.key == QLatin1String("launch") || e.key == QLatin1String("command")) d.launch = e.values.join(QLatin1Char(' '));
      else if (e.key.startsWith(QLatin1String("assets.")) && !first.isEmpty()) d.assets.insert(assetKind(e.key), first);
    }
  }

  auto asset = [&dir](const GameDraft& d, const QStringList& kinds) {
    for (const QString& k : kinds)
      if (d.assets.contains(k)) return absolutePath(d.assets.value(k), dir);
    return std::string();
  };
  for (GameDraft& d : drafts) {
    ForeignGame& g = d.game;
    g.path = absolutePath(d.file, dir);
    g.description = utf8(d.description.isEmpty() ? d.summary : d.description);
    g.launch = utf8(d.launch);
    g.titlePicture = asset(d, kTitleAssets);
    g.inGamePicture = asset(d, kInGameAssets);
    g.music = asset(d, {QStringLiteral("music")});
    games.push_back(std::move(g));
  }
  return true;
}

}  // namespace vantor::collection
