#include "ini/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vantor::datadir {

namespace {
std::mutex dirMutex;
std::atomic<uint64_t> changes{1};
std::string chosen;
std::string created;  // the directory last made sure of, so reads do not ask the disk each time

std::string defaultDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/vantor";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/vantor";
}

void makeDirs(const std::string& dir) {
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos == dir.size() || dir[pos] == '/') ::mkdir(dir.substr(0, pos).c_str(), 0755);
  }
}

std::string stripSlash(std::string d) {
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}
}  // namespace

void set(const std::string& dir) {
  std::lock_guard lock(dirMutex);
  chosen = stripSlash(dir);
  changes.fetch_add(1, std::memory_order_release);
}

uint64_t generation() { return changes.load(std::memory_order_acquire); }

std::string get() {
  std::lock_guard lock(dirMutex);
  if (chosen.empty()) chosen = stripSlash(defaultDir());
  if (created != chosen) {
    makeDirs(chosen);
    created = chosen;
  }
  return chosen;
}

std::string resolve(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  if (name.find('\\') != std::string::npos) {
    std::string p = name;
    for (char& c : p)
      if (c == '\\') c = '/';
    return p;
  }
  return get() + "/" + name;
}

Claim claim() {
  static int held = -1;  // kept open, and so locked, until the program ends
  static std::string heldPath;
  const std::string path = get() + "/" + kLockFile;
  if (held >= 0 && heldPath == path) return {};
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A lock needs no write access: a file this program may only read locks too.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {Claim::State::Failed, path + ": " + std::strerror(errno)};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {Claim::State::Taken, {}};
    return {Claim::State::Failed, path + ": " + std::strerror(error)};
  }
  if (held >= 0) ::close(held);  // another folder was chosen since (tests)
  held = fd;
  heldPath = path;
  return {};
}

}  // namespace vantor::datadir
