#include "ini/SafeFile.h"

#include <fcntl.h>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "ini/HugePages.h"

namespace vantor::safefile {

namespace {
std::mutex hookMutex;
FaultHook faultHook;

bool stepAllowed(Step step, const std::string& path) {
  std::lock_guard lock(hookMutex);
  if (faultHook && !faultHook(step, path)) {
    errno = EIO;
    return false;
  }
  return true;
}

std::string describe(int err) { return std::strerror(err); }

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
}  // namespace

void setFaultHook(FaultHook hook) {
  std::lock_guard lock(hookMutex);
  faultHook = std::move(hook);
}

std::string notRegularMessage(const std::string& path) {
  return path + " is not a regular file (it is a folder, a FIFO, a device or a link to one), so it is not read or written";
}

bool readWhole(const std::string& path, std::string& out, std::string& error, size_t limit) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = describe(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = describe(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = notRegularMessage(path);
    ::close(fd);
    return false;
  }
  auto tooLarge = [&] {
    error = path + " is larger than " + std::to_string(limit >> 20) + " MiB, too large to be one of our files";
    ::close(fd);
    return false;
  };
  if (static_cast<uint64_t>(st.st_size) > limit) return tooLarge();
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
    ssize_t n = ::read(fd, chunk.get(), kChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = describe(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(chunk.get(), static_cast<size_t>(n));
    if (data.size() > limit) return tooLarge();  // the file has grown while being read
  }
  ::close(fd);
  out = std::move(data);
  return true;
}

bool replace(const std::string& path, std::string_view bytes, std::string& error) {
  return replace(path, [bytes](const Sink& write) { return write(bytes); }, error);
}

bool replace(const std::string& pathIn, const std::function<bool(const Sink&)>& produce, std::string& error) {
  std::string path = pathIn;
  mode_t mode = 0644;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {  // replace the file the link points at, keep the link
      char resolved[PATH_MAX];
      if (::realpath(path.c_str(), resolved)) path = resolved;
      if (::stat(path.c_str(), &st) != 0) st.st_mode = S_IFREG | 0644;
    }
    if (!S_ISREG(st.st_mode)) {
      error = notRegularMessage(pathIn);
      return false;
    }
    // A file marked read-only stays untouched, even for a user (root) whom
    // the system would let write it.
    if ((st.st_mode & S_IWUSR) == 0) {
      error = describe(EACCES);
      return false;
    }
    if (::access(path.c_str(), W_OK) != 0) {
      error = describe(errno);
      return false;
    }
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  const std::string folder = folderOf(path);
  std::string tmpl = path + kTempInfix + "XXXXXX";
  int fd = -1;
  if (stepAllowed(Step::Create, path)) fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    error = describe(errno);
    return false;
  }
  // Held until the file is closed: a start-up clean-up leaves it alone meanwhile.
  ::flock(fd, LOCK_EX);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    error = describe(err);
    return false;
  };
  if (!stepAllowed(Step::Write, path)) return fail(errno);
  int writeError = 0;
  const Sink write = [&](std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        writeError = errno;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  };
  if (!produce(write)) return fail(writeError ? writeError : ECANCELED);
  ::fchmod(fd, mode);
  if (!stepAllowed(Step::Flush, path) || ::fsync(fd) != 0) return fail(errno);
  if (!stepAllowed(Step::Rename, path) || ::rename(tmpl.c_str(), path.c_str()) != 0) return fail(errno);
  // Closed only now, so the temporary file stays locked for as long as it has its temporary name.
  if (::close(fd) != 0) {
    error = describe(errno);
    return false;
  }
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

int removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view entry(e->d_name);
    for (const std::string& name : names) {
      const std::string prefix = name + kTempInfix;
      // mkstemp's six characters, nothing more: only names we make.
      if (entry.size() != prefix.size() + 6 || entry.substr(0, prefix.size()) != prefix) continue;
      const std::string path = folder + "/" + std::string(entry);
      int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
      if (fd < 0) break;
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
          ::unlink(path.c_str()) == 0)
        ++removed;
      ::close(fd);
      break;
    }
  }
  ::closedir(dir);
  return removed;
}

bool copyOver(const std::string& from, const std::string& to, std::string& error) {
  std::string bytes;
  if (!readWhole(from, bytes, error)) return false;
  return replace(to, bytes, error);
}

}  // namespace vantor::safefile
