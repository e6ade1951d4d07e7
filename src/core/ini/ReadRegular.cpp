#include "ini/ReadRegular.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "ini/HugePages.h"

namespace vantor::regularfile {

namespace {

Error systemError(int code) { return Error{std::strerror(code), code}; }

// Opens `path` without blocking (opening a FIFO with no writer would wait for
// one) and checks what it is; the open descriptor, or why not.
Expected<int> openRegular(const std::string& path, std::uintmax_t limit, const Wording& say, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return systemError(errno);
  Error error;
  if (::fstat(fd, &st) != 0) {
    error = systemError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = Error{say.notRegular(path, st.st_mode)};
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    error = Error{say.tooLarge(path, limit)};
  } else {
    return fd;
  }
  ::close(fd);
  return error;
}

}  // namespace

Expected<std::string> read(const std::string& path, std::uintmax_t limit, const Wording& say) {
  struct stat st {};
  const Expected<int> opened = openRegular(path, limit, say, st);
  if (!opened) return opened.error();
  const int fd = *opened;
  auto fail = [&](Error error) {
    ::close(fd);
    return error;
  };
  std::string data;
  // One byte more than the size, so reaching the end needs no reallocation.
  data.reserve(static_cast<size_t>(st.st_size) + 1);
  memory::preferHugePages(data.data(), data.capacity());
  // Read through a small buffer and appended, so the new memory is written
  // once: sizing the string first would fill it with zeros before the read
  // writes it again, which at hundreds of megabytes costs twice the read.
  constexpr size_t kChunk = size_t{256} << 10;
  const std::unique_ptr<char[]> chunk(new char[kChunk]);
  for (;;) {
    const ssize_t n = ::read(fd, chunk.get(), kChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(systemError(errno));
    }
    if (n == 0) break;
    data.append(chunk.get(), static_cast<size_t>(n));
    // The file has grown while being read.
    if (data.size() > limit) return fail(Error{say.tooLarge(path, limit)});
  }
  ::close(fd);
  return data;
}

Status check(const std::string& path, std::uintmax_t limit, const Wording& say) {
  struct stat st {};
  const Expected<int> opened = openRegular(path, limit, say, st);
  if (!opened) return opened.error();
  ::close(*opened);
  return {};
}

}  // namespace vantor::regularfile
