#include "store/Backups.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "ini/DataDirectory.h"
#include "ini/SafeFile.h"

namespace vantor::backups {

namespace {
constexpr std::string_view kPrefix = "vtrgames-";
constexpr std::string_view kSuffix = ".ini";
constexpr size_t kOldStampSize = 19;  // YYYYMMDD-HHMMSS-mmm
constexpr size_t kUtcStampSize = 16;  // YYYYMMDDTHHMMSSZ

struct Named {
  std::string name;
  bool numbered = false;
  int64_t number = 0;
  Change change = Change::Unknown;
  int64_t games = -1;
  std::tm time{};  // UTC for numbered names, local time for the old ones
};

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int num(std::string_view s) {
  int n = 0;
  std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

// YYYYMMDD and HHMMSS into `t`.
void readStamp(std::string_view date, std::string_view time, std::tm& t) {
  t.tm_year = num(date.substr(0, 4)) - 1900;
  t.tm_mon = num(date.substr(4, 2)) - 1;
  t.tm_mday = num(date.substr(6, 2));
  t.tm_hour = num(time.substr(0, 2));
  t.tm_min = num(time.substr(2, 2));
  t.tm_sec = num(time.substr(4, 2));
}

Change changeOf(std::string_view word) {
  for (Change c : {Change::Sort, Change::Delete, Change::Import, Change::Restore, Change::Rebuild})
    if (word == changeWord(c)) return c;
  return Change::Unknown;
}

// Reads a copy's name; false for any other file.
bool readName(const std::string& name, Named& out) {
  std::string_view n = name;
  if (!n.starts_with(kPrefix) || !n.ends_with(kSuffix)) return false;
  n = n.substr(kPrefix.size(), n.size() - kPrefix.size() - kSuffix.size());
  out = Named{};
  out.name = name;
  if (n.size() == kOldStampSize && n[8] == '-' && n[15] == '-' && digits(n.substr(0, 8)) &&
      digits(n.substr(9, 6)) && digits(n.substr(16, 3))) {
    readStamp(n.substr(0, 8), n.substr(9, 6), out.time);
    return true;
  }
  // n<number>-<YYYYMMDDTHHMMSSZ>-<change>-<games>
  if (!n.starts_with('n')) return false;
  std::vector<std::string_view> parts;
  for (size_t from = 1;;) {
    const size_t dash = n.find('-', from);
    parts.push_back(n.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from));
    if (dash == std::string_view::npos) break;
    from = dash + 1;
  }
  if (parts.size() != 4 || !digits(parts[0]) || parts[0].size() > 18 || parts[1].size() != kUtcStampSize ||
      parts[1][8] != 'T' || parts[1][15] != 'Z' || !digits(parts[1].substr(0, 8)) ||
      !digits(parts[1].substr(9, 6)) || !digits(parts[3]) || parts[3].size() > 18)
    return false;
  out.numbered = true;
  std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), out.number);
  readStamp(parts[1].substr(0, 8), parts[1].substr(9, 6), out.time);
  out.change = changeOf(parts[2]);
  std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), out.games);
  return true;
}

// The copies in the folder, oldest first: the old names by their time (as
// they always sorted), then the numbered ones by their number.
std::vector<Named> copiesIn(const std::string& folder) {
  std::vector<Named> copies;
  if (DIR* dir = ::opendir(folder.c_str())) {
    Named n;
    while (const dirent* e = ::readdir(dir))
      if (readName(e->d_name, n)) copies.push_back(n);
    ::closedir(dir);
  }
  std::sort(copies.begin(), copies.end(), [](const Named& a, const Named& b) {
    if (a.numbered != b.numbered) return b.numbered;
    if (a.numbered && a.number != b.number) return a.number < b.number;
    return a.name < b.name;
  });
  return copies;
}

std::string utcStampNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buf;
}

Error notKept(int code) {
  return Error{std::string("the copy of the database could not be kept in ") + kFolder + "/: " + std::strerror(code),
               code};
}
}  // namespace

const char* changeWord(Change change) {
  switch (change) {
    case Change::Sort: return "sort";
    case Change::Delete: return "delete";
    case Change::Import: return "import";
    case Change::Restore: return "restore";
    case Change::Rebuild: return "rebuild";
    case Change::Unknown: break;
  }
  return "change";
}

Expected<std::string> keepDatedCopy(const std::string& database, Change change, int64_t games) {
  const std::string folder = folderOf(database) + "/" + kFolder;
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return notKept(errno);
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return notKept(errno);
  if (!S_ISDIR(dir.st_mode)) return notKept(ENOTDIR);
  const std::vector<Named> existing = copiesIn(folder);
  int64_t next = 1;
  for (const Named& n : existing)
    if (n.numbered) next = std::max(next, n.number + 1);
  struct stat st {};
  const bool plainFile = ::lstat(database.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  const std::string tail =
      "-" + utcStampNow() + "-" + changeWord(change) + "-" + std::to_string(std::max<int64_t>(games, 0)) +
      std::string(kSuffix);
  // A number another program took meanwhile is skipped.
  for (int tries = 0; tries < 1000; ++tries, ++next) {
    char number[32];
    std::snprintf(number, sizeof number, "n%06lld", static_cast<long long>(next));
    const std::string target = folder + "/" + std::string(kPrefix) + number + tail;
    if (plainFile && ::link(database.c_str(), target.c_str()) == 0) return target;
    const int linkError = plainFile ? errno : 0;
    if (linkError == EEXIST) continue;
    // Where the folder itself refuses, a copy would fail the same way.
    if (linkError == EACCES || linkError == EROFS || linkError == ENOSPC || linkError == EDQUOT ||
        linkError == ENOTDIR || linkError == ENOENT)
      return notKept(linkError);
    if (::lstat(target.c_str(), &st) == 0) continue;
    const Status copied = safefile::copyOver(database, target);
    if (copied) return target;
    if (copied.error().code != 0) return notKept(copied.error().code);
    return Error{std::string("the copy of the database could not be kept in ") + kFolder +
                 "/: " + copied.error().message};
  }
  return notKept(EEXIST);
}

void dropDatedCopy(const std::string& copy) {
  if (!copy.empty()) ::unlink(copy.c_str());
}

void pruneDatedCopies(const std::string& database, const std::string& justMade) {
  const std::string folder = folderOf(database) + "/" + kFolder;
  const std::vector<Named> copies = copiesIn(folder);
  size_t left = copies.size();
  for (size_t i = 0; i < copies.size() && left > static_cast<size_t>(kKept); ++i) {
    const std::string path = folder + "/" + copies[i].name;
    if (path == justMade) continue;
    if (::unlink(path.c_str()) == 0) --left;
  }
}

std::vector<Copy> datedCopies() {
  const std::string folder = datadir::get() + "/" + kFolder;
  std::vector<Copy> copies;
  const std::vector<Named> names = copiesIn(folder);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    std::tm t = it->time;
    Copy c;
    c.path = folder + "/" + it->name;
    c.change = it->change;
    c.games = it->games;
    c.made = it->numbered ? ::timegm(&t) : (t.tm_isdst = -1, std::mktime(&t));
    copies.push_back(std::move(c));
  }
  return copies;
}

}  // namespace vantor::backups
