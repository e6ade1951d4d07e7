#include "ini/MappedFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vantor {

// The lease breaks: the kernel signals the lease's holder, the handler
// passes the descriptor on through a pipe, and a thread of its own moves the
// file's bytes out of the file before giving the lease back. That thread does
// not depend on the main thread, which may be busy for seconds.
struct LeaseBreaks {
  std::mutex mutex;
  std::unordered_map<int, MappedFile*> byDescriptor;
  int pipe[2] = {-1, -1};
  int signal = 0;

  static LeaseBreaks& get() {
    static LeaseBreaks* breaks = new LeaseBreaks;  // never destroyed: the thread outlives main
    return *breaks;
  }

  static void onSignal(int, siginfo_t* info, void*) {
    const int saved = errno;
    const int fd = info->si_fd;
    [[maybe_unused]] const ssize_t n = ::write(get().pipe[1], &fd, sizeof fd);
    errno = saved;
  }

  // Sets up the signal and the thread once; false when that failed.
  bool ready() {
    static const bool ok = [this] {
      if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
      signal = SIGRTMAX - 3;
      struct sigaction action {};
      action.sa_sigaction = &LeaseBreaks::onSignal;
      action.sa_flags = SA_SIGINFO | SA_RESTART;
      sigemptyset(&action.sa_mask);
      if (::sigaction(signal, &action, nullptr) != 0) return false;
      std::thread([this] { serve(); }).detach();
      return true;
    }();
    return ok;
  }

  void serve() {
    for (;;) {
      int fd = -1;
      const ssize_t n = ::read(pipe[0], &fd, sizeof fd);
      if (n < 0 && errno == EINTR) continue;
      if (n != sizeof fd) return;
      std::lock_guard lock(mutex);
      auto it = byDescriptor.find(fd);
      if (it == byDescriptor.end()) continue;
      detach(*it->second);
      byDescriptor.erase(it);
    }
  }

  // Moves the bytes of `m` into memory of our own at the same addresses and
  // gives the lease back. Readers on other threads see the same bytes all
  // along: the copy replaces the mapping in one step.
  static void detach(MappedFile& m) {
    void* copy = ::mmap(nullptr, m.size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy != MAP_FAILED) {
      std::memcpy(copy, m.base_, m.size_);
      ::mprotect(copy, m.size_, PROT_READ);
      if (::mremap(copy, m.size_, m.size_, MREMAP_MAYMOVE | MREMAP_FIXED, const_cast<char*>(m.base_)) ==
          MAP_FAILED) {
        std::fprintf(stderr, "vantor: a data file changed by another program could not be kept apart: %s\n",
                     std::strerror(errno));
        ::munmap(copy, m.size_);
      }
    } else {
      std::fprintf(stderr, "vantor: no memory to keep a data file apart from another program's change\n");
    }
    release(m);
  }

  static void release(MappedFile& m) {
    if (m.fd_ < 0) return;
    ::fcntl(m.fd_, F_SETLEASE, F_UNLCK);
    ::close(m.fd_);
    m.fd_ = -1;
  }
};

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, std::uintmax_t from,
                                                   std::uintmax_t limit) {
  LeaseBreaks& breaks = LeaseBreaks::get();
  if (!breaks.ready()) return nullptr;
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  auto fail = [fd] {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ::close(fd);
    return nullptr;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) < from ||
      static_cast<std::uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    return nullptr;
  }
  // The lease first, the size after it: from now on nobody changes the file
  // before we let go. A break reported meanwhile waits for this lock, so it
  // finds the file registered.
  std::lock_guard lock(breaks.mutex);
  if (::fcntl(fd, F_SETSIG, breaks.signal) != 0 || ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) return fail();
  if (::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) < from ||
      static_cast<std::uintmax_t>(st.st_size) > limit)
    return fail();
  const auto size = static_cast<size_t>(st.st_size);
  void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (base == MAP_FAILED) return fail();
  std::shared_ptr<MappedFile> file(new MappedFile(fd, static_cast<const char*>(base), size));
  breaks.byDescriptor[fd] = file.get();
  return file;
}

MappedFile::~MappedFile() {
  LeaseBreaks& breaks = LeaseBreaks::get();
  {
    std::lock_guard lock(breaks.mutex);
    if (fd_ >= 0) breaks.byDescriptor.erase(fd_);
    LeaseBreaks::release(*this);
  }
  ::munmap(const_cast<char*>(base_), size_);
}

bool MappedFile::mapsTheFile() const {
  std::lock_guard lock(LeaseBreaks::get().mutex);
  return fd_ >= 0;
}

}  // namespace vantor
