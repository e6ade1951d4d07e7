/*
 * Writes a file by creating a uniquely named temporary beside it, filling it through a caller's
 * producer, syncing it and renaming it over the target, so a reader of the target sees either the
 * old bytes or the complete new ones. A test hook can fail the create, write, flush or rename step
 * with EIO before it runs. The temporary holds an exclusive flock until it is closed, and
 * removeStaleTemporaries removes only leftovers it can lock, so a write still in progress is
 * spared. Reads go through the regular-file reader, with refusals worded for INI files.
 */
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
#include <mutex>

#include "ini/ReadRegular.h"

namespace vantor::safefile {

namespace {
std::mutex hookMutex;
FaultHook faultHook;

// A refused step sets errno to EIO and returns false, so callers report it through errno like a
// real system failure.
bool stepAllowed(Step step, const std::string& path) {
  std::lock_guard lock(hookMutex);
  if (faultHook && !faultHook(step, path)) {
    errno = EIO;
    return false;
  }
  return true;
}

Error systemError(int code) { return Error{std::strerror(code), code}; }

// Gives the folder whose entry the rename changes: "a.ini" gives ".", "/a.ini" gives "/",
// "x/a.ini" gives "x".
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

namespace {
// Refusals of INI files name the file: the message stands alone.
const regularfile::Wording kIniWording{
    [](const std::string& path, mode_t) { return notRegularMessage(path); },
    [](const std::string& path, std::uintmax_t limit) {
      // The limit is shown in whole MiB, rounded down: 64 MiB plus one byte still reads as 64.
      return path + " is larger than " + std::to_string(limit >> 20) + " MiB, too large to be one of our files";
    },
};
}  // namespace

Expected<std::string> readWhole(const std::string& path, size_t limit) {
  return regularfile::read(path, limit, kIniWording);
}

Status replace(const std::string& path, std::string_view bytes) {
  return replace(path, [bytes](const Sink& write) { return write(bytes); });
}

Status replace(const std::string& pathIn, const std::function<bool(const Sink&)>& produce) {
  std::string path = pathIn;
  mode_t mode = 0644;
  struct stat st {};
  // lstat sees the link itself; the resolved path then takes the rename, so the link stays and its
  // target gets the new bytes.
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {  // replace the file the link points at, keep the link
      char resolved[PATH_MAX];
      if (::realpath(path.c_str(), resolved)) path = resolved;
      if (::stat(path.c_str(), &st) != 0) st.st_mode = S_IFREG | 0644;
    }
    if (!S_ISREG(st.st_mode)) return Error{notRegularMessage(pathIn)};
    // A file marked read-only stays untouched, even for a user (root) whom
    // the system would let write it.
    if ((st.st_mode & S_IWUSR) == 0) return systemError(EACCES);
    if (::access(path.c_str(), W_OK) != 0) return systemError(errno);
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of
    // 022 gives a new file 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  const std::string folder = folderOf(path);
  // mkostemp replaces the six X's; the name begins with the target's name and kTempInfix, which
  // removeStaleTemporaries matches.
  std::string tmpl = path + kTempInfix + "XXXXXX";
  int fd = -1;
  if (stepAllowed(Step::Create, path)) fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return systemError(errno);
  // Held until the file is closed: a start-up clean-up leaves it alone meanwhile.
  ::flock(fd, LOCK_EX);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return Status(systemError(err));
  };
  if (!stepAllowed(Step::Write, path)) return fail(errno);
  int writeError = 0;
  // Short writes are continued and EINTR retried; any other errno is kept in writeError for
  // fail().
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
  // A producer that refuses without a write error is reported as ECANCELED.
  if (!produce(write)) return fail(writeError ? writeError : ECANCELED);
  ::fchmod(fd, mode);
  // The bytes reach the disk before the rename, so the new name never points at content still only
  // in memory.
  if (!stepAllowed(Step::Flush, path) || ::fsync(fd) != 0) return fail(errno);
  if (!stepAllowed(Step::Rename, path) || ::rename(tmpl.c_str(), path.c_str()) != 0) return fail(errno);
  // Closed only now, so the temporary file stays locked for as long as it has its temporary name.
  if (::close(fd) != 0) return systemError(errno);
  // Syncing the folder makes the rename itself durable; its failure is ignored, since the new
  // content is already in place.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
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
      // Once an entry matches a name, no further name is tried, whether or not the file could be
      // removed.
      if (fd < 0) break;
      struct stat st {};
      // A temporary still locked by a write in progress fails LOCK_NB and is kept; O_NOFOLLOW
      // keeps a link of that name from being opened.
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

// The source is read whole within readWhole's limit and then written through replace, so the
// target changes in one step.
Status copyOver(const std::string& from, const std::string& to) {
  const Expected<std::string> bytes = readWhole(from);
  if (!bytes) return bytes.error();
  return replace(to, *bytes);
}

}  // namespace vantor::safefile
