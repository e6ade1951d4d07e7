#include "collection/CollectionReader.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>

#include "collection/Readers.h"
#include "ini/Text.h"

namespace vantor::collection {

std::string utf8(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

bool isAddress(const QString& value) {
  const QString v = value.trimmed();
  const qsizetype colon = v.indexOf(QLatin1Char(':'));
  if (colon < 2) return false;  // none, or a drive letter ("C:\\")
  for (qsizetype i = 0; i < colon; ++i) {
    const QChar c = v[i];
    const bool ok = c.isLetter() ? c.unicode() < 128 : (i > 0 && (c.isDigit() || c == u'+' || c == u'-' || c == u'.'));
    if (!ok) return false;
  }
  return !v.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

std::string absolutePath(const QString& value, const QDir& base, const QString& home) {
  QString v = value.trimmed();
  if (v.isEmpty()) return {};
  if (v.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    const QUrl url(v);
    if (!url.isLocalFile()) return {};
    v = url.toLocalFile();
  } else if (isAddress(v)) {
    return {};
  }
  if (v == QLatin1String("~") || v.startsWith(QLatin1String("~/"))) v = home + v.sliced(1);
  return utf8(QDir::cleanPath(base.absoluteFilePath(v)));
}

std::string field(std::string_view bytes, ForeignGame& game, const char* what) {
  if (text::isValidUtf8(bytes)) return std::string(bytes);
  addNote(game, std::string("the ") + what + " held bytes that are not text, shown as \xEF\xBF\xBD");
  return utf8(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

FileKind kindOf(const QString& fileName) {
  if (fileName.compare(QLatin1String("gamelist.xml"), Qt::CaseInsensitive) == 0) return FileKind::Gamelist;
  // Pegasus reads metadata.pegasus.txt and metadata.txt, alone or after a
  // name of the user's ("snes.metadata.txt").
  for (const QLatin1String pegasus : {QLatin1String("metadata.pegasus.txt"), QLatin1String("metadata.txt")}) {
    if (fileName.compare(pegasus, Qt::CaseInsensitive) == 0) return FileKind::Pegasus;
    if (fileName.size() > pegasus.size() + 1 && fileName.endsWith(pegasus, Qt::CaseInsensitive) &&
        fileName[fileName.size() - pegasus.size() - 1] == u'.')
      return FileKind::Pegasus;
  }
  if (fileName.endsWith(QLatin1String(".lpl"), Qt::CaseInsensitive) && fileName.size() > 4) return FileKind::Playlist;
  return FileKind::None;
}

QStringList collectionFiles(const QString& folder, const std::function<bool()>& keepGoing) {
  namespace fs = std::filesystem;
  QStringList files;
  int seen = 0;
  // std::filesystem learns each entry's kind from the folder listing, so the
  // walk costs no call per file: game folders hold thousands of games and
  // pictures beside the one list. Hidden folders are walked too
  // (EmulationStation and RetroArch keep theirs in ~/.something); links to
  // folders are not followed.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(fs::path(utf8(folder)), fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    if (keepGoing && ++seen % 256 == 0 && !keepGoing()) return {};
    const std::string name = it->path().filename().string();
    // Most entries are games and pictures: a look at the extension passes them over.
    const std::string ext = name.size() < 4 ? std::string() : text::foldCase(std::string_view(name).substr(name.size() - 4));
    if (ext != ".lpl" && ext != ".xml" && ext != ".txt") continue;
    const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    std::error_code dec;
    if (kindOf(qname) != FileKind::None && !it->is_directory(dec))
      files << QString::fromUtf8(it->path().string().c_str());
  }
  files.sort();
  return files;
}

bool readCollectionFile(const QString& file, std::vector<ForeignGame>& games, FileProblem& problem,
                        const Places& places) {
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
  // As large as the file: read(kMaxFileBytes) would take 256 MB first.
  QByteArray bytes = f.readAll();
  const auto size = static_cast<size_t>(bytes.size());
  const size_t first = games.size();
  bool read = false;
  switch (kindOf(QFileInfo(file).fileName())) {
    case FileKind::Gamelist:
      read = readGamelist(file, std::move(bytes), games, problem, places);
      break;
    case FileKind::Pegasus:
      read = readPegasus(file, bytes, games, problem);
      break;
    case FileKind::Playlist:
      read = readPlaylist(file, bytes, games, problem);
      break;
    case FileKind::None:
      problem = {source, 0, "not a collection file"};
      break;
  }
  if (!read) {
    games.resize(first);
    return false;
  }
  // No reader expands text beyond a few times the file's size; a file that
  // did would fill the database with what its author repeated.
  if (!withinGrowth(games, first, size + 4096)) {
    games.resize(first);
    problem = {source, 0,
               "its games would hold more than " + std::to_string(kMaxGrowth) +
                   " times the file's own size in text; it is not read"};
    return false;
  }
  for (size_t i = first; i < games.size(); ++i) boundGame(games[i]);
  return true;
}

namespace {

// Passes the game check's reports on with the label the reading shows.
class CheckingFiles final : public Progress {
 public:
  explicit CheckingFiles(Progress& out) : out_(out) {}
  void report(int64_t done, int64_t total, std::string_view name) override {
    if (name.empty()) {
      out_.report(done, total, {});
      return;
    }
    label_.assign("Checking the files of ").append(name);
    label_.append(" (").append(std::to_string(done + 1)).append(" of ").append(std::to_string(total)).append(")");
    out_.report(done, total, label_);
  }
  bool cancelled() const override { return out_.cancelled(); }

 private:
  Progress& out_;
  std::string label_;
};

}  // namespace

ReadResult readCollection(const QString& folder, Progress& progress, const Places& places) {
  ReadResult result;
  bool stopped = false;
  QStringList files = collectionFiles(folder, [&] {
    stopped = progress.cancelled();
    return !stopped;
  });
  if (stopped) {
    result.cancelled = true;
    return result;
  }
  files = gamelistsEsdeReads(files, places, result.problems);
  result.files = files.size();
  for (qsizetype i = 0; i < files.size(); ++i) {
    progress.report(i, files.size(),
                    "Reading " + utf8(QFileInfo(files[i]).fileName()) + " (" + std::to_string(i + 1) + " of " +
                        std::to_string(files.size()) + ")");
    if (progress.cancelled()) {
      result.cancelled = true;
      return result;
    }
    FileProblem problem;
    if (!readCollectionFile(files[i], result.games, problem, places)) result.problems.push_back(std::move(problem));
  }
  CheckingFiles checking(progress);
  result.cancelled = !checkFiles(result.games, checking);
  return result;
}

}  // namespace vantor::collection
