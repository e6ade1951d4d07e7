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

Error systemError(int code) { return Error{std::strerror(code), code}; }

Error tooLarge(std::uintmax_t limit) { return Error{"too large (more than " + mebibytes(limit) + ")"}; }

// Opens `path` without blocking (a FIFO with no writer would block a plain
// open) and checks what it is; the open descriptor, or why not.
Expected<int> openRegular(const std::string& path, std::uintmax_t limit, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT) return Error{"the file does not exist", code};
    return systemError(code);
  }
  Error error;
  if (::fstat(fd, &st) != 0) {
    error = systemError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = Error{"not a regular file (" + kindOf(st.st_mode) + ")"};
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    error = tooLarge(limit);
  } else {
    return fd;
  }
  ::close(fd);
  return error;
}

}  // namespace

Expected<std::string> readRegular(const std::string& path, std::uintmax_t limit) {
  struct stat st {};
  const Expected<int> opened = openRegular(path, limit, st);
  if (!opened) return opened.error();
  const int fd = *opened;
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
        const Error error = systemError(errno);
        ::close(fd);
        return error;
      }
      if (data.size() >= limit) {
        ::close(fd);
        return tooLarge(limit);
      }
      data.resize(std::min<std::uintmax_t>(data.size() + 65536, limit));
      data[got++] = probe;
      continue;
    }
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const Error error = systemError(errno);
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

Status isRegular(const std::string& path, std::uintmax_t limit) {
  struct stat st {};
  const Expected<int> opened = openRegular(path, limit, st);
  if (!opened) return opened.error();
  ::close(*opened);
  return {};
}

}  // namespace vantor::files
