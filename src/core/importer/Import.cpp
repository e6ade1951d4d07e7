#include "importer/Import.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "ini/Text.h"
#include "maintenance/AddGame.h"
#include "maintenance/Sort.h"
#include "store/GamesDatabase.h"

namespace fs = std::filesystem;

namespace vantor::importer {
namespace {

const std::unordered_set<std::string> kPictureExtensions{"jpg", "jpeg", "gif", "bmp", "dib", "png",
                                                         "ico", "cur", "wmf", "emf", "webp"};
const std::unordered_set<std::string> kMusicExtensions{"wav", "mp3", "mid", "midi", "mdi", "ogg", "flac"};

std::string extensionOf(const fs::path& p) {
  std::string ext = p.extension().string();
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  return text::foldCase(ext);
}

// The extension of the last part of a plain path (what path::extension
// gives, without the dot): none for ".", "..", a name starting with its only
// dot, or a name without one.
std::string_view extensionIn(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
  return name.substr(dot + 1);
}

std::vector<std::string> splitPatterns(const std::string& patterns) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p(text::trim(std::string_view(patterns).substr(start, end - start)));
    if (p.rfind("*.", 0) == 0 && p.size() > 2 && p != "*.*") out.push_back(text::foldCase(p.substr(2)));
    start = end + 1;
  }
  return out;
}

// Base name -> file, for the pictures (title and in-game) and music found in a folder.
struct MediaIndex {
  std::unordered_map<std::string, std::string> title, inGame, music;

  void add(const fs::path& p) {
    const std::string ext = extensionOf(p);
    std::string base = text::foldCase(p.stem().string());
    if (kMusicExtensions.count(ext)) {
      music.try_emplace(base, p.string());
    } else if (kPictureExtensions.count(ext)) {
      for (const char* tag : {"-title", "_title"}) {
        const std::string t(tag);
        if (base.size() > t.size() && base.compare(base.size() - t.size(), t.size(), t) == 0) {
          title.try_emplace(base.substr(0, base.size() - t.size()), p.string());
          return;
        }
      }
      inGame.try_emplace(base, p.string());
    }
  }

  bool any() const { return !title.empty() || !inGame.empty() || !music.empty(); }

  // `folded`: the base name, letter case folded.
  static std::string find(const std::unordered_map<std::string, std::string>& m, const std::string& folded) {
    if (m.empty()) return {};
    auto it = m.find(folded);
    return it == m.end() ? std::string() : it->second;
  }
};

void indexFolder(const std::string& dir, MediaIndex& index) {
  if (dir.empty() || dir == "Empty") return;
  std::error_code ec;
  for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fec;
    if (it->is_regular_file(fec)) index.add(it->path());
  }
}

// Game names, letter case aside.
using NameSet = std::unordered_set<std::string_view, text::NoCaseHash, text::NoCaseEqual>;

// The same for a number of names known in advance, without a node per name:
// views in a table of twice that many cells, probed one after the other.
class NameTable {
 public:
  explicit NameTable(size_t most) {
    size_t cells = 16;
    while (cells < 2 * most) cells *= 2;
    cells_.resize(cells);
  }
  // False when the name is there already (and then nothing is added).
  bool insert(std::string_view name) {
    const size_t mask = cells_.size() - 1;
    for (size_t i = text::NoCaseHash{}(name) & mask;; i = (i + 1) & mask) {
      Cell& c = cells_[i];
      if (!c.used) {
        c = {name, true};
        return true;
      }
      if (text::equalsNoCase(c.name, name)) return false;
    }
  }
  bool contains(std::string_view name) const {
    const size_t mask = cells_.size() - 1;
    for (size_t i = text::NoCaseHash{}(name) & mask;; i = (i + 1) & mask) {
      const Cell& c = cells_[i];
      if (!c.used) return false;
      if (text::equalsNoCase(c.name, name)) return true;
    }
  }

 private:
  struct Cell {
    std::string_view name;
    bool used = false;
  };
  std::vector<Cell> cells_;
};

// A file found by the folder walk: its kind comes with the folder listing
// (links are followed), so only the read check needs a call of its own.
struct Found {
  std::string path;
  bool regular = false;
};

// The read check of each file, made relative to its folder, which stays open
// while the files of one folder follow each other (they do, in path order):
// the folder's path is not looked up again for every file.
class ReadCheck {
 public:
  ReadCheck() = default;
  ReadCheck(const ReadCheck&) = delete;
  ReadCheck& operator=(const ReadCheck&) = delete;
  ~ReadCheck() {
    if (dir_ >= 0) ::close(dir_);
  }
  bool readable(const Found& f) {
    if (!f.regular) return false;
    const std::string& path = f.path;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return ::access(path.c_str(), R_OK) == 0;
    const std::string_view folder(path.data(), slash);
    if (dir_ < 0 || folder != folder_) {
      if (dir_ >= 0) ::close(dir_);
      folder_.assign(folder);
      dir_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (dir_ < 0) return ::access(path.c_str(), R_OK) == 0;
    return ::faccessat(dir_, path.c_str() + slash + 1, R_OK, 0) == 0;
  }

 private:
  int dir_ = -1;
  std::string folder_;
};

// Every file under `folder` and its subfolders whose extension `wanted`
// accepts, as a recursive directory iterator that passes over folders it may
// not open would list them: links are followed to see what they name, but
// never into a folder, and anything but a folder counts (a broken link or a
// device with a game's extension is reported as unreadable rather than passed
// over). The kind of most entries comes with the listing itself, so only
// links and entries of unknown kind cost a call of their own. A folder that
// cannot be opened for another reason than its permissions ends the walk.
template <class Wanted>
void collectFiles(const std::string& folder, const Wanted& wanted, std::vector<Found>& out) {
  std::vector<std::string> pending{folder};
  bool top = true;
  while (!pending.empty()) {
    const std::string dir = std::move(pending.back());
    pending.pop_back();
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) {
      if (top || errno != EACCES) return;
      continue;
    }
    top = false;
    const int fd = ::dirfd(listing);
    std::string path = dir;
    if (path.empty() || path.back() != '/') path += '/';
    const size_t base = path.size();
    while (const dirent* entry = ::readdir(listing)) {
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      path.resize(base);
      path += name;
      unsigned char type = entry->d_type;
      struct stat st {};
      if (type == DT_UNKNOWN) {
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : S_ISREG(st.st_mode) ? DT_REG : DT_FIFO;
      }
      if (type == DT_DIR) {
        pending.push_back(path);
        continue;
      }
      if (!wanted(extensionIn(path))) continue;
      bool regular = type == DT_REG;
      if (type == DT_LNK) {
        // What the link names; a broken link is a file that cannot be read.
        const bool resolved = ::fstatat(fd, name, &st, 0) == 0;
        if (resolved && S_ISDIR(st.st_mode)) continue;
        regular = resolved && S_ISREG(st.st_mode);
      }
      out.push_back({path, regular});
    }
    ::closedir(listing);
  }
}

// Every file's read check (a call into the system each), shared on a large
// folder between the loop that makes the games and a thread of its own: the
// loop checks from the first file on, the thread from the last one down, and
// where they meet the loop takes the thread's answers. Neither waits for the
// other, and the loop still reports each file and can be called off at any one.
class ReadChecks {
 public:
  explicit ReadChecks(const std::vector<Found>& files) : files_(files), checkedFrom_(files.size()) {
    if (files.size() < kSharedFrom) return;
    readable_.resize(files.size());
    worker_ = std::thread([this] { checkFromTheEnd(); });
  }
  ReadChecks(const ReadChecks&) = delete;
  ReadChecks& operator=(const ReadChecks&) = delete;
  ~ReadChecks() {
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
  }

  // Whether file i can be read; files are asked for in order.
  bool readable(size_t i) {
    if (i >= checkedFrom_.load(std::memory_order_acquire)) return readable_[i] != 0;
    reached_.store(i + 1, std::memory_order_relaxed);
    return check_.readable(files_[i]);
  }

 private:
  static constexpr size_t kSharedFrom = 1024;

  void checkFromTheEnd() {
    ReadCheck check;
    for (size_t i = files_.size(); i-- > 0;) {
      if (i < reached_.load(std::memory_order_relaxed) || stop_.load(std::memory_order_relaxed)) return;
      readable_[i] = check.readable(files_[i]) ? 1 : 0;
      checkedFrom_.store(i, std::memory_order_release);
    }
  }

  const std::vector<Found>& files_;
  ReadCheck check_;                  // the loop's own checks
  std::vector<char> readable_;       // the thread's answers, from checkedFrom_ on
  std::atomic<size_t> checkedFrom_;  // the first file the thread has answered for
  std::atomic<size_t> reached_{0};   // the files the loop has checked itself
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace

std::vector<std::string> extensionsFor(const std::string& format) {
  std::vector<std::string> exts;
  if (const char* filter = maintenance::gameFileFilter(format)) {
    // Entries alternate name and patterns; the format's own entry is the second.
    std::vector<std::string> parts;
    std::string f(filter);
    size_t start = 0;
    while (start <= f.size()) {
      size_t end = f.find('|', start);
      if (end == std::string::npos) end = f.size();
      parts.push_back(f.substr(start, end - start));
      start = end + 1;
    }
    if (parts.size() >= 4) exts = splitPatterns(parts[3]);
  }
  if (std::find(exts.begin(), exts.end(), "zip") == exts.end()) exts.push_back("zip");
  return exts;
}

std::string tidyName(std::string_view baseName) {
  std::string out;
  out.reserve(baseName.size());
  for (char c : baseName) {
    const char b = c == '_' ? ' ' : c;
    if (b == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += b;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return std::string(text::withoutQuotes(out));
}

std::vector<Gamerec> planImport(const Request& request, const std::vector<std::string>& existingNames,
                                Summary& summary, Progress& progress) {
  const std::vector<std::string> wanted = extensionsFor(request.format);
  auto isWanted = [&](std::string_view ext) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return text::equalsNoCase(w, ext); });
  };

  // Collect the matching files first, in a stable order.
  std::vector<Found> files;
  collectFiles(request.folder, isWanted, files);
  // The order of paths compared part by part: for the plain paths a folder
  // walk gives (no NUL in them), that is their text compared with "/" below
  // every other character, which needs no splitting into parts. The paths
  // are sorted in that form, then given their slashes back.
  for (Found& f : files) std::replace(f.path.begin(), f.path.end(), '/', '\0');
  std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
  for (Found& f : files) std::replace(f.path.begin(), f.path.end(), '\0', '/');

  MediaIndex media;
  indexFolder(request.picturesDir, media);
  if (request.musicDir != request.picturesDir) indexFolder(request.musicDir, media);

  // Names are compared without regard to letter case; the set holds views
  // into the names it was given and into the games planned so far (their
  // vector has its room reserved, so they never move).
  NameTable taken(existingNames.size() + files.size() + 1);
  for (const std::string& n : existingNames) taken.insert(text::trim(n));
  taken.insert(gamesdb::kMain);

  ReadChecks checks(files);
  std::vector<Gamerec> games;
  games.reserve(files.size());
  const auto total = static_cast<int64_t>(files.size());
  for (int64_t i = 0; i < total; ++i) {
    const std::string& path = files[static_cast<size_t>(i)].path;
    // The base name: the file's name without its extension (it has one,
    // since the extension picked it).
    const std::string_view fileName = std::string_view(path).substr(path.rfind('/') + 1);
    const std::string_view stem = fileName.substr(0, fileName.rfind('.'));
    std::string name = tidyName(stem);
    progress.report(i, total, name);
    if (progress.cancelled()) {
      summary.cancelled = true;
      return {};
    }
    if (!checks.readable(static_cast<size_t>(i)) || name.empty() || text::hasLineBreakOrNul(path) ||
        name[0] == '[' || name[0] == ';') {
      ++summary.unreadable;
      continue;
    }
    if (taken.contains(name)) {
      ++summary.duplicates;
      continue;
    }
    Gamerec& g = games.emplace_back();
    g.Gamedesc = name + " - " + request.format;
    g.Gamename = name;
    g.Section = std::move(name);
    taken.insert(g.Section);
    g.Format = request.format;
    g.Filename = path;
    if (media.any()) {
      const std::string folded = text::foldCase(stem);
      g.PicT = MediaIndex::find(media.title, folded);
      g.PicU = MediaIndex::find(media.inGame, folded);
      g.Music = MediaIndex::find(media.music, folded);
    }
    g.Map = "Empty";
    g.Walkthrough = "Empty";
    if (request.format == gamesdb::kArcade) g.ArcadeType = request.arcadeType;
  }
  progress.report(total, total, {});
  if (progress.cancelled()) {
    summary.cancelled = true;
    return {};
  }
  summary.added = static_cast<int64_t>(games.size());
  return games;
}

Expected<Summary> importFolder(const Request& request, Progress& progress) {
  Summary summary;
  std::error_code ec;
  if (!fs::is_directory(request.folder, ec)) return Error{"The folder " + request.folder + " cannot be read"};
  // Names already in the database are left out when the games are added,
  // under the database's lock; reading it here as well would only read the
  // whole file twice.
  std::vector<Gamerec> added = planImport(request, {}, summary, progress);
  if (summary.cancelled || added.empty()) {
    summary.added = 0;
    return summary;
  }
  Expected<Added> result = addGamesSorted(added);
  if (!result) return result.error();
  summary.added = result->added;
  summary.duplicates += result->duplicates;
  return summary;
}

Expected<Added> addGamesSorted(const std::vector<Gamerec>& added, Progress& progress) {
  Added result;
  // The games were planned without the lock; the database is read again
  // under it, and a name another program added meanwhile counts as a
  // duplicate.
  bool nothingToWrite = false;
  const Status written = gamesdb::rewriteDatabase(
      gamesdb::kSortScratch,
      [&](GameTable& current, gamesdb::Rewrite& out) -> Status {
        result = Added{};
        std::vector<GameView>& games = current.rows();
        // A name is taken when the file has a section of that name, whether
        // its list names it or not ([main] and a section the list lost
        // included: a game written there would overwrite it), or when the
        // list names it without a section. The file's own index answers the
        // first; the second are few.
        NameSet listedOnly;
        for (const GameView& g : games)
          if (g.SectionNo < 0 && !g.Section.empty()) listedOnly.insert(text::trim(g.Section));
        std::vector<std::string_view> names;
        names.reserve(added.size());
        for (const Gamerec& g : added) names.push_back(text::trim(g.Section));
        std::vector<int64_t> sections(names.size());
        current.document().sectionNumbers(names, sections);
        games.reserve(games.size() + added.size());
        for (size_t i = 0; i < added.size(); ++i) {
          if (sections[i] >= 0 || listedOnly.count(names[i])) {
            ++result.duplicates;
            continue;
          }
          games.push_back(viewOf(added[i]));
          ++result.added;
        }
        if (result.added == 0) {
          nothingToWrite = true;
          return Error{};
        }
        maintenance::orderGames(games);
        if (progress.cancelled()) {
          result.cancelled = true;
          nothingToWrite = true;
          return Error{};
        }
        out.games = std::move(games);
        return {};
      },
      {}, nullptr, backups::Change::Import);
  if (written) return result;
  result.added = 0;
  if (nothingToWrite) return result;
  return written.error();
}

std::string summaryText(const Summary& s) {
  if (s.cancelled) return "The import was cancelled; no game was added.";
  return "Added: " + std::to_string(s.added) + "\nSkipped as duplicates: " + std::to_string(s.duplicates) +
         "\nSkipped as unreadable: " + std::to_string(s.unreadable);
}

}  // namespace vantor::importer
