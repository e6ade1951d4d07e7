#include "ini/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ini/SafeFile.h"

namespace vantor {

namespace {
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

Error systemError(int code) { return Error{std::strerror(code), code}; }

// Closes `fd` and returns `error` (taken before the close could change errno).
Error closeWith(int fd, Error error) {
  ::close(fd);
  return error;
}

bool lockFd(int fd, bool wait) {
  for (;;) {
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
    if (errno != EINTR) return false;
  }
}
}  // namespace

Status FileLock::acquire(const std::string& path) { return take(path, true); }

bool FileLock::tryAcquire(const std::string& path) { return take(path, false).ok(); }

Status FileLock::take(const std::string& path, bool wait) {
  release();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno != ENOENT) return systemError(errno);
    if (fd < 0) {
      // Nothing to lock yet: the folder stands in while the file is created.
      fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return systemError(errno);
      if (!lockFd(fd, wait)) return closeWith(fd, systemError(errno));
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0) {  // created meanwhile: lock the file itself
        ::close(fd);
        continue;
      }
      fd_ = fd;
      return {};
    }
    struct stat mine {};
    if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode))
      return closeWith(fd, Error{safefile::notRegularMessage(path)});
    if (!lockFd(fd, wait)) return closeWith(fd, systemError(errno));
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && now.st_ino == mine.st_ino && now.st_dev == mine.st_dev) {
      fd_ = fd;
      return {};
    }
    ::close(fd);  // replaced while we waited: lock the new file
  }
  return Error{"The file keeps being replaced by another program"};
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace vantor
