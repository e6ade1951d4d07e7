#include "collection/CollectionReader.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>

#include "collection/Readers.h"

namespace vantor::collection {

std::string utf8(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::string absolutePath(const QString& value, const QDir& base) {
  QString v = value.trimmed();
  if (v.isEmpty()) return {};
  if (v.contains(QLatin1String("://"))) {
    const QUrl url(v);
    if (!url.isLocalFile()) return {};
    v = url.toLocalFile();
  }
  if (v == QLatin1String("~") || v.startsWith(QLatin1String("~/"))) v = QDir::homePath() + v.sliced(1);
  return utf8(QDir::cleanPath(base.absoluteFilePath(v)));
}

FileKind kindOf(const QString& fileName) {
  if (fileName.compare(QLatin1String("gamelist.xml"), Qt::CaseInsensitive) == 0) return FileKind::Gamelist;
  if (fileName.compare(QLatin1String("metadata.pegasus.txt"), Qt::CaseInsensitive) == 0) return FileKind::Pegasus;
  if (fileName.endsWith(QLatin1String(".lpl"), Qt::CaseInsensitive) && fileName.size() > 4) return FileKind::Playlist;
  return FileKind::None;
}

QStringList collectionFiles(const QString& folder, const std::function<bool()>& keepGoing) {
  QStringList files;
  int seen = 0;
  // Hidden folders too: EmulationStation and RetroArch keep theirs in ~/.something.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (keepGoing && ++seen % 256 == 0 && !keepGoing()) return {};
    if (kindOf(it.fileName()) != FileKind::None) files << it.filePath();
  }
  files.sort();
  return files;
}

bool readCollectionFile(const QString& file, std::vector<ForeignGame>& games, FileProblem& problem) {
  const std::string source = utf8(file);
  std::error_code ec;
  // Only regular files: a FIFO or a device would block or never end.
  if (!std::filesystem::is_regular_file(std::filesystem::path(source), ec)) {
    problem = {source, 0, "not a regular file"};
    return false;
  }
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    problem = {source, 0, utf8(f.errorString())};
    return false;
  }
  if (f.size() > kMaxFileBytes) {
    problem = {source, 0, "the file is larger than 256 MB"};
    return false;
  }
  const QByteArray bytes = f.read(kMaxFileBytes);
  switch (kindOf(QFileInfo(file).fileName())) {
    case FileKind::Gamelist:
      return readGamelist(file, bytes, games, problem);
    case FileKind::Pegasus:
      return readPegasus(file, bytes, games, problem);
    case FileKind::Playlist:
      return readPlaylist(file, bytes, games, problem);
    case FileKind::None:
      break;
  }
  problem = {source, 0, "not a collection file"};
  return false;
}

ReadResult readCollection(const QString& folder, const ReadProgress& progress) {
  ReadResult result;
  bool stopped = false;
  const QStringList files = collectionFiles(folder, [&] {
    stopped = progress && !progress(ReadStep::Files, 0, 0, std::string());
    return !stopped;
  });
  if (stopped) {
    result.cancelled = true;
    return result;
  }
  result.files = files.size();
  for (qsizetype i = 0; i < files.size(); ++i) {
    if (progress && !progress(ReadStep::Files, i, files.size(), utf8(QFileInfo(files[i]).fileName()))) {
      result.cancelled = true;
      return result;
    }
    FileProblem problem;
    if (!readCollectionFile(files[i], result.games, problem)) result.problems.push_back(std::move(problem));
  }
  const bool checked = checkFiles(result.games, [&progress](int64_t done, int64_t total, const std::string& name) {
    return !progress || progress(ReadStep::Games, done, total, name);
  });
  result.cancelled = !checked;
  return result;
}

}  // namespace vantor::collection
