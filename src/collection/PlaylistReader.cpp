#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "collection/Readers.h"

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
QString core(const QJsonObject& o, const char* key) {
  const QString v = o.value(QLatin1String(key)).toString();
  return v == QLatin1String("DETECT") ? QString() : v;
}

}  // namespace

bool readPlaylist(const QString& file, const QByteArray& bytes, std::vector<ForeignGame>& games,
                  FileProblem& problem) {
  const std::string source = utf8(file);
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    problem = {source, lineAt(bytes, error.offset), utf8(error.errorString())};
    return false;
  }
  const QJsonValue items = doc.object().value(QLatin1String("items"));
  if (!doc.isObject() || !items.isArray()) {
    problem = {source, 1, "this is not a playlist (no \"items\" list)"};
    return false;
  }

  const QFileInfo info(file);
  const QDir dir = info.absoluteDir();
  const QString playlist = info.completeBaseName();
  // Thumbnails lie beside the playlists folder: thumbnails/<database>/Named_Titles/<label>.png.
  const QDir thumbnails(QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../thumbnails"))));
  const QString defaultCore = core(doc.object(), "default_core_path");
  for (const QJsonValue& v : items.toArray()) {
    const QJsonObject o = v.toObject();
    ForeignGame g;
    g.source = source;
    const QString database = withoutLpl(o.value(QLatin1String("db_name")).toString());
    g.system = utf8(database.isEmpty() ? playlist : database);
    g.systemHints.push_back(utf8(playlist));
    const QString corePath = core(o, "core_path");
    g.launch = utf8(corePath.isEmpty() ? defaultCore : corePath);
    if (const QString name = core(o, "core_name"); !name.isEmpty()) g.systemHints.push_back(utf8(name));

    // "game.zip#game.sfc" names a file inside an archive; the archive is what exists.
    QString path = o.value(QLatin1String("path")).toString();
    const qsizetype hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash > 0 && !QFile::exists(path) && QFileInfo(path.first(hash)).isFile()) path.truncate(hash);
    g.path = absolutePath(path, dir);

    const QString label = o.value(QLatin1String("label")).toString().trimmed();
    g.name = utf8(label);
    if (!label.isEmpty()) {
      const QDir named(thumbnails.absoluteFilePath(database.isEmpty() ? playlist : database));
      g.titlePicture = utf8(named.absoluteFilePath(QStringLiteral("Named_Titles/") + thumbnailName(label)));
      g.inGamePicture = utf8(named.absoluteFilePath(QStringLiteral("Named_Snaps/") + thumbnailName(label)));
    }
    games.push_back(std::move(g));
  }
  return true;
}

}  // namespace vantor::collection
