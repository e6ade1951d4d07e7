#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "collection/Readers.h"
#include "ini/Text.h"

namespace vantor::collection {
namespace {

int64_t lineAt(const QByteArray& bytes, qsizetype offset) {
  return 1 + bytes.first(std::clamp<qsizetype>(offset, 0, bytes.size())).count('\n');
}

// RetroArch names a game's thumbnails after its label, with the characters
// a file name cannot hold replaced by "_".
QString thumbnailName(QString label) {
  for (QChar c : QStringLiteral("&*/:`<>?\\|")) label.replace(c, QLatin1Char('_'));
  return label + QStringLiteral(".png");
}

// A database name without the ".lpl" RetroArch sometimes leaves on it.
QString withoutLpl(QString name) {
  if (name.endsWith(QLatin1String(".lpl"), Qt::CaseInsensitive)) name.chop(4);
  return name;
}

// "DETECT" means the playlist has no core for the game.
QString noDetect(const QString& v) { return v == QLatin1String("DETECT") ? QString() : v; }

// The histories RetroArch keeps of the pictures, music and videos it showed
// or played: no games in them.
const char* notGames(const QString& playlist) {
  const QString name = playlist.toLower();
  if (name == QLatin1String("content_image_history") || name == QLatin1String("images_history"))
    return "RetroArch's history of viewed pictures holds no games";
  if (name == QLatin1String("content_music_history") || name == QLatin1String("music_history"))
    return "RetroArch's history of played music holds no games";
  if (name == QLatin1String("content_video_history") || name == QLatin1String("video_history"))
    return "RetroArch's history of played videos holds no games";
  return nullptr;
}

// One entry, its fields as the file holds them (UTF-8 or not).
struct Item {
  std::string path, label, corePath, coreName, database;
};

class Items {
 public:
  Items(const QString& file) : info_(file), dir_(info_.absoluteDir()), playlist_(info_.completeBaseName()) {
    // Thumbnails lie beside the playlists folder: thumbnails/<database>/Named_Titles/<label>.png.
    thumbnails_ = QDir(QDir::cleanPath(dir_.absoluteFilePath(QStringLiteral("../thumbnails"))));
  }

  void add(const Item& item, const std::string& source, int64_t line, const QString& defaultCore,
           std::vector<ForeignGame>& games) const {
    ForeignGame& g = games.emplace_back();
    g.source = source;
    g.line = line;
    const QString database = withoutLpl(QString::fromStdString(field(item.database, g, "database name")));
    g.system = utf8(database.isEmpty() ? playlist_ : database);
    g.systemHints.push_back(utf8(playlist_));
    const QString corePath = noDetect(QString::fromStdString(field(item.corePath, g, "core path")));
    g.launch = utf8(corePath.isEmpty() ? defaultCore : corePath);
    const QString coreName = noDetect(QString::fromStdString(field(item.coreName, g, "core name")));
    if (!coreName.isEmpty()) g.systemHints.push_back(utf8(coreName));
    // Pictures, music and videos RetroArch's own players opened.
    const QString core = coreName.toLower();
    if (core == QLatin1String("imageviewer") || core == QLatin1String("musicplayer") ||
        core == QLatin1String("movieplayer"))
      g.notAGame = "a picture, music or video RetroArch's own player opened";

    // "game.zip#game.sfc" names a file inside an archive; the archive is what
    // exists. Relative paths start at the playlist's folder.
    QString path = QString::fromStdString(field(item.path, g, "path"));
    const qsizetype hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash > 0) {
      const std::string whole = absolutePath(path, dir_);
      const std::string archive = absolutePath(path.first(hash), dir_);
      if (!whole.empty() && !QFileInfo::exists(QString::fromStdString(whole)) &&
          QFileInfo(QString::fromStdString(archive)).isFile())
        path.truncate(hash);
    }
    if (isAddress(path)) g.notAGame = "it names an address, not a file";
    g.path = absolutePath(path, dir_);

    const QString label = QString::fromStdString(field(item.label, g, "label")).trimmed();
    g.name = utf8(label);
    if (!label.isEmpty()) {
      const QDir named(thumbnails_.absoluteFilePath(database.isEmpty() ? playlist_ : database));
      g.titlePicture = utf8(named.absoluteFilePath(QStringLiteral("Named_Titles/") + thumbnailName(label)));
      g.inGamePicture = utf8(named.absoluteFilePath(QStringLiteral("Named_Snaps/") + thumbnailName(label)));
    }
  }

  const QString& playlist() const { return playlist_; }

 private:
  QFileInfo info_;
  QDir dir_;
  QString playlist_;
  QDir thumbnails_;
};

std::string text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString().toStdString(); }

// Before version 1.7.6, RetroArch wrote six lines per game: path, label,
// core path, core name, CRC and database name.
void readSixLines(const QByteArray& bytes, const std::string& source, const Items& items,
                  std::vector<ForeignGame>& games) {
  std::vector<std::string_view> lines;
  std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  for (size_t at = 0; at < lines.size(); at += 6) {
    auto line = [&](size_t i) { return at + i < lines.size() ? std::string(lines[at + i]) : std::string(); };
    if (text::trim(lines[at]).empty()) continue;  // a blank line at the end
    items.add({line(0), line(1), line(2), line(3), line(5)}, source, static_cast<int64_t>(at + 1), {}, games);
  }
}

}  // namespace

bool readPlaylist(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                  FileProblem& problem) {
  const std::string source = utf8(file);
  const Items items(file);
  if (const char* why = notGames(items.playlist())) {
    problem = {source, 0, why, true};
    return false;
  }
  // The JSON playlists begin with "{"; anything else is the older format.
  QByteArrayView head = QByteArrayView(bytes).trimmed();
  if (head.startsWith("\xEF\xBB\xBF")) head = head.sliced(3).trimmed();
  if (!head.startsWith('{')) {
    readSixLines(bytes, source, items, games);
    return true;
  }

  // RetroArch writes bytes that are not UTF-8 into some playlists and reads
  // them back with those bytes replaced; Qt's JSON reader refuses them, so
  // they are replaced first and only the fields that held them are marked.
  const bool clean = text::isValidUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  const QByteArray json = clean ? bytes : QString::fromUtf8(bytes).toUtf8();
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    problem = {source, lineAt(json, error.offset), utf8(error.errorString())};
    return false;
  }
  const QJsonValue list = doc.object().value(QLatin1String("items"));
  if (!doc.isObject() || !list.isArray()) {
    problem = {source, 1, "this is not a playlist (no \"items\" list)"};
    return false;
  }
  const QString defaultCore = noDetect(doc.object().value(QLatin1String("default_core_path")).toString());
  const std::string replaced = "\xEF\xBF\xBD";
  for (const QJsonValue& v : list.toArray()) {
    const QJsonObject o = v.toObject();
    Item item{text(o, "path"), text(o, "label"), text(o, "core_path"), text(o, "core_name"), text(o, "db_name")};
    const size_t at = games.size();
    items.add(item, source, 0, defaultCore, games);
    if (clean) continue;
    // The replaced bytes came through as U+FFFD: note the fields that hold one.
    ForeignGame& g = games[at];
    const std::pair<const std::string*, const char*> fields[] = {
        {&item.path, "path"}, {&item.label, "label"}, {&item.corePath, "core path"}, {&item.database, "database name"}};
    for (const auto& [value, what] : fields)
      if (value->find(replaced) != std::string::npos)
        addNote(g, std::string("the ") + what + " held bytes that are not text, shown as " + replaced);
  }
  return true;
}

}  // namespace vantor::collection
