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

bool lockFd(int fd, bool wait) {
  for (;;) {
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
    if (errno != EINTR) return false;
  }
}
}  // namespace

bool FileLock::acquire(const std::string& path, std::string& error) { return take(path, true, error); }

bool FileLock::tryAcquire(const std::string& path) {
  std::string error;
  return take(path, false, error);
}

bool FileLock::take(const std::string& path, bool wait, std::string& error) {
  release();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno != ENOENT) {
      error = std::strerror(errno);
      return false;
    }
    if (fd < 0) {
      // Nothing to lock yet: the folder stands in while the file is created.
      fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) {
        error = std::strerror(errno);
        return false;
      }
      if (!lockFd(fd, wait)) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
      }
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0) {  // created meanwhile: lock the file itself
        ::close(fd);
        continue;
      }
      fd_ = fd;
      return true;
    }
    struct stat mine {};
    if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
      error = safefile::notRegularMessage(path);
      ::close(fd);
      return false;
    }
    if (!lockFd(fd, wait)) {
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && now.st_ino == mine.st_ino && now.st_dev == mine.st_dev) {
      fd_ = fd;
      return true;
    }
    ::close(fd);  // replaced while we waited: lock the new file
  }
  error = "The file keeps being replaced by another program";
  return false;
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace vantor
