#include "presentation/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vantor::files {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string mebibytes(std::uintmax_t bytes) { return std::to_string(bytes / (1024u * 1024u)) + " MiB"; }

// Opens `path` without blocking (a FIFO with no writer would block a plain
// open) and checks what it is; -1 with the reason otherwise.
int openRegular(const std::string& path, std::uintmax_t limit, struct stat& st, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno == ENOENT ? "the file does not exist" : std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "not a regular file (" + kindOf(st.st_mode) + ")";
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    error = "too large (more than " + mebibytes(limit) + ")";
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

bool readRegular(const std::string& path, std::uintmax_t limit, std::string& out, std::string& error) {
  struct stat st {};
  const int fd = openRegular(path, limit, st, error);
  if (fd < 0) return false;
  std::string data(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  for (;;) {
    // At the size the file had: one byte tells whether it has grown, so a
    // file read to its end never costs a larger buffer. A file that grows
    // while it is read is still held to the limit.
    if (got == data.size()) {
      char probe;
      const ssize_t more = ::read(fd, &probe, 1);
      if (more == 0) break;
      if (more < 0) {
        if (errno == EINTR) continue;
        error = std::strerror(errno);
        ::close(fd);
        return false;
      }
      if (data.size() >= limit) {
        error = "too large (more than " + mebibytes(limit) + ")";
        ::close(fd);
        return false;
      }
      data.resize(std::min<std::uintmax_t>(data.size() + 65536, limit));
      data[got++] = probe;
      continue;
    }
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  out = std::move(data);
  return true;
}

bool isRegular(const std::string& path, std::string& error, std::uintmax_t limit) {
  struct stat st {};
  const int fd = openRegular(path, limit, st, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace vantor::files
