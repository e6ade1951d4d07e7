#include "store/DataCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor::datacheck {

namespace {

// What the user can do about a system error.
std::string advice(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT: return "Free some space on that disk, then start Vantor again.";
    case EROFS: return "The disk is mounted read-only; mount it writable or choose another folder with --data-dir.";
    case EACCES:
    case EPERM: return "Give your user the right to write there, or choose another folder with --data-dir.";
    case ENOTDIR:
    case EEXIST: return "Move that file away, or choose another folder with --data-dir.";
    default: return "Choose another folder with --data-dir, or put the disk right and start Vantor again.";
  }
}

std::string sentence(const std::string& subject, int code) {
  return subject + ": " + std::strerror(code) + ". " + advice(code) + " ";
}

// Creates, writes, flushes and removes a small file: the steps every save
// goes through. 0, or the error of the first step that failed.
int probeWrite(const std::string& dir) {
  const std::string probe = dir + "/.vantor-write-test-" + std::to_string(::getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  // A full disk often still lets an empty file be created; only the data
  // and the flush tell.
  static constexpr char kBlock[4096] = {};
  int code = 0;
  if (::write(fd, kBlock, sizeof kBlock) != static_cast<ssize_t>(sizeof kBlock)) code = errno != 0 ? errno : ENOSPC;
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return code;
}

// 0 when `path` is missing or a readable regular file; otherwise the reason.
int readable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  char byte;
  const int code = ::read(fd, &byte, 1) < 0 ? errno : 0;
  ::close(fd);
  return code;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void makeFolders(const std::string& dir) {
  for (size_t pos = 1; pos <= dir.size(); ++pos)
    if (pos == dir.size() || dir[pos] == '/') ::mkdir(dir.substr(0, pos).c_str(), 0755);
}

}  // namespace

std::optional<Problem> check(const std::string& dir) {
  makeFolders(dir);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) {
    const int code = errno;
    return Problem{Consequence::Stop, sentence("The data folder " + dir + " cannot be created", code) + kStops};
  }
  if (!S_ISDIR(st.st_mode))
    return Problem{Consequence::Stop, sentence("The data folder " + dir + " is not a folder", ENOTDIR) + kStops};

  const std::pair<const char*, std::string> files[] = {
      {"The settings file ", dir + "/" + settings::kFile},
      {"The games database ", dir + "/" + gamesdb::kFile},
  };
  for (const auto& [what, path] : files) {
    if (const int code = readable(path)) {
      const std::string reason =
          code == EINVAL ? "is not a regular file" : std::string("cannot be read: ") + std::strerror(code);
      return Problem{Consequence::Stop, std::string(what) + path + " " + reason + ". " +
                                            "Move it away or give your user the right to read it, then start "
                                            "Vantor again. " + kStops};
    }
  }

  if (const int code = probeWrite(dir)) {
    // Without the two files there is nothing to show, and they cannot be made.
    const bool haveFiles = exists(files[0].second) && exists(files[1].second);
    return Problem{haveFiles ? Consequence::ReadOnly : Consequence::Stop,
                   sentence("Nothing can be saved in the data folder " + dir, code) + (haveFiles ? kReadOnly : kStops)};
  }
  return std::nullopt;
}

}  // namespace vantor::datacheck
