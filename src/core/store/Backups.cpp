#include "store/Backups.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "ini/DataDirectory.h"
#include "ini/SafeFile.h"

namespace vantor::backups {

namespace {
constexpr const char* kPrefix = "vtrgames-";
constexpr const char* kSuffix = ".ini";
constexpr size_t kStampSize = 19;  // YYYYMMDD-HHMMSS-mmm

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool isCopyName(const std::string& name) {
  const std::string prefix = kPrefix, suffix = kSuffix;
  if (name.size() != prefix.size() + kStampSize + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(name.size() - suffix.size(), suffix.size(), suffix))
    return false;
  const std::string stamp = name.substr(prefix.size(), kStampSize);
  for (size_t i = 0; i < stamp.size(); ++i) {
    const bool dash = i == 8 || i == 15;
    if (dash ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) return false;
  }
  return true;
}

// Copy names in the folder, oldest first (the names sort by time).
std::vector<std::string> copyNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir))
      if (isCopyName(e->d_name)) names.emplace_back(e->d_name);
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string stampNow(int64_t extraMs) {
  using namespace std::chrono;
  const auto now = system_clock::now() + milliseconds(extraMs);
  const std::time_t secs = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  ::localtime_r(&secs, &local);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%03d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
  return buf;
}
}  // namespace

bool keepDatedCopy(const std::string& database) {
  const std::string folder = folderOf(database) + "/" + kFolder;
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  std::string target;
  for (int64_t bump = 0; bump < 1000; ++bump) {  // a free name, even for rewrites in the same millisecond
    target = folder + "/" + kPrefix + stampNow(bump) + kSuffix;
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) break;
  }
  struct stat st {};
  const bool plainFile = ::lstat(database.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  bool made = plainFile && ::link(database.c_str(), target.c_str()) == 0;
  if (!made) made = safefile::copyOver(database, target).ok();
  const std::vector<std::string> names = copyNames(folder);
  for (size_t i = 0; i + kKept < names.size(); ++i) ::unlink((folder + "/" + names[i]).c_str());
  return made;
}

std::vector<Copy> datedCopies() {
  const std::string folder = datadir::get() + "/" + kFolder;
  std::vector<Copy> copies;
  const std::vector<std::string> names = copyNames(folder);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const std::string s = it->substr(std::string(kPrefix).size(), kStampSize);
    copies.push_back({folder + "/" + *it, s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " +
                                              s.substr(9, 2) + ":" + s.substr(11, 2) + ":" + s.substr(13, 2)});
  }
  return copies;
}

}  // namespace vantor::backups
