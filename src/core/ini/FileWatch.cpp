#include "ini/FileWatch.h"

#include <linux/io_uring.h>
#include <poll.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vantor::inistore {

namespace {
// The file itself: its bytes, its attributes (also a new hard link or one
// removed), and its end under this inode.
constexpr uint32_t kFileMask = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;
// Its folder: names appearing, disappearing or renamed, and the folder's own end.
constexpr uint32_t kFolderMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Events that end a watch or say it no longer holds.
constexpr uint32_t kWatchGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// A child made by fork() shares the parent's queue: reading it would take
// the parent's notifications, removing a watch would remove the parent's.
// The child checks files by their signature instead.
bool forkedChild = false;
void markForkedChild() { forkedChild = true; }

// The ring's completions are run by the thread that placed the request, so
// only a thread that lives as long as the process may own it: the main
// thread (in the program, the user-interface thread).
bool onMainThread() {
  static thread_local const bool main = ::syscall(SYS_gettid) == ::getpid();
  return main;
}
}  // namespace

// One POLL_ADD request on the notification queue. COOP_TASKRUN with
// TASKRUN_FLAG: when the queue becomes readable, the kernel sets
// IORING_SQ_TASKRUN in the shared ring (in the waking writer's system call)
// and posts the completion when the owning thread next leaves the kernel,
// clearing the flag. So to the owning thread, the flag or a completion is
// there from the moment a notification is queued until it reaps them.
struct FileWatch::Ring {
  int fd = -1;
  void* sqRing = MAP_FAILED;
  void* cqRing = MAP_FAILED;
  void* sqeArea = MAP_FAILED;
  size_t sqRingSize = 0, cqRingSize = 0, sqeAreaSize = 0;
  unsigned *sqTail = nullptr, *sqMask = nullptr, *sqArray = nullptr, *sqFlags = nullptr;
  unsigned *cqHead = nullptr, *cqTail = nullptr, *cqMask = nullptr;
  struct io_uring_cqe* cqes = nullptr;
  bool armed = false;

  ~Ring() {
    if (sqeArea != MAP_FAILED) ::munmap(sqeArea, sqeAreaSize);
    if (cqRing != MAP_FAILED && cqRing != sqRing) ::munmap(cqRing, cqRingSize);
    if (sqRing != MAP_FAILED) ::munmap(sqRing, sqRingSize);
    if (fd >= 0) ::close(fd);
  }

  bool open() {
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    return false;  // poll32_events would need its halves swapped
#else
    struct io_uring_params p {};
    p.flags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_TASKRUN_FLAG;
    fd = static_cast<int>(::syscall(__NR_io_uring_setup, 2, &p));
    if (fd < 0) return false;  // an older kernel, or io_uring forbidden here
    sqRingSize = p.sq_off.array + p.sq_entries * sizeof(unsigned);
    cqRingSize = p.cq_off.cqes + p.cq_entries * sizeof(struct io_uring_cqe);
    const bool single = p.features & IORING_FEAT_SINGLE_MMAP;
    if (single) sqRingSize = cqRingSize = std::max(sqRingSize, cqRingSize);
    sqRing = ::mmap(nullptr, sqRingSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, IORING_OFF_SQ_RING);
    if (sqRing == MAP_FAILED) return false;
    cqRing = single ? sqRing
                    : ::mmap(nullptr, cqRingSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, IORING_OFF_CQ_RING);
    if (cqRing == MAP_FAILED) return false;
    sqeAreaSize = p.sq_entries * sizeof(struct io_uring_sqe);
    sqeArea = ::mmap(nullptr, sqeAreaSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, IORING_OFF_SQES);
    if (sqeArea == MAP_FAILED) return false;
    char* sq = static_cast<char*>(sqRing);
    char* cq = static_cast<char*>(cqRing);
    sqTail = reinterpret_cast<unsigned*>(sq + p.sq_off.tail);
    sqMask = reinterpret_cast<unsigned*>(sq + p.sq_off.ring_mask);
    sqArray = reinterpret_cast<unsigned*>(sq + p.sq_off.array);
    sqFlags = reinterpret_cast<unsigned*>(sq + p.sq_off.flags);
    cqHead = reinterpret_cast<unsigned*>(cq + p.cq_off.head);
    cqTail = reinterpret_cast<unsigned*>(cq + p.cq_off.tail);
    cqMask = reinterpret_cast<unsigned*>(cq + p.cq_off.ring_mask);
    cqes = reinterpret_cast<struct io_uring_cqe*>(cq + p.cq_off.cqes);
    return true;
#endif
  }

  // Something happened since the request was placed (or it is not placed).
  bool rung() const {
    return !armed || (__atomic_load_n(sqFlags, __ATOMIC_ACQUIRE) & IORING_SQ_TASKRUN) ||
           __atomic_load_n(cqTail, __ATOMIC_ACQUIRE) != *cqHead;
  }

  // Runs the pending completion work and takes the completions. False when
  // the request failed: the ring is then no longer to be trusted.
  bool reap() {
    if (!armed) return true;
    if (::syscall(__NR_io_uring_enter, fd, 0, 0, IORING_ENTER_GETEVENTS, nullptr, 0) < 0 && errno != EINTR)
      return false;
    unsigned head = *cqHead;
    const unsigned tail = __atomic_load_n(cqTail, __ATOMIC_ACQUIRE);
    bool ok = true;
    for (; head != tail; ++head) {
      armed = false;
      if (cqes[head & *cqMask].res < 0) ok = false;
    }
    __atomic_store_n(cqHead, head, __ATOMIC_RELEASE);
    return ok;
  }

  bool arm(int queueFd) {
    if (armed) return true;
    const unsigned tail = *sqTail;
    const unsigned index = tail & *sqMask;
    auto* sqe = static_cast<struct io_uring_sqe*>(sqeArea) + index;
    std::memset(sqe, 0, sizeof *sqe);
    sqe->opcode = IORING_OP_POLL_ADD;
    sqe->fd = queueFd;
    sqe->poll32_events = POLLIN;
    sqe->user_data = 1;
    sqArray[index] = index;
    __atomic_store_n(sqTail, tail + 1, __ATOMIC_RELEASE);
    if (::syscall(__NR_io_uring_enter, fd, 1, 0, 0, nullptr, 0) != 1) return false;
    armed = true;
    return true;
  }
};

bool notificationsTrusted(long filesystemType) {
  switch (static_cast<unsigned long>(filesystemType) & 0xFFFFFFFFul) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE (sshfs, virtiofs, rclone, ...)
    case 0x00C36400:  // Ceph
    case 0x01021997:  // 9p
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
    case 0x7461636F:  // OCFS2
    case 0x01161970:  // GFS2
    case 0x0BD00BD0:  // Lustre
    case 0x47504653:  // GPFS
    case 0x13661366:  // OrangeFS
      return false;
    default:
      return true;
  }
}

FileWatch::FileWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  static const bool registered = ::pthread_atfork(nullptr, nullptr, markForkedChild) == 0;
  (void)registered;
}

FileWatch::~FileWatch() {
  if (fd_ >= 0) ::close(fd_);
}

int FileWatch::add(const std::string& path) {
  if (fd_ < 0 || forkedChild || path.empty()) return -1;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  struct statfs fs {};
  if (name.empty() || ::statfs(folder.c_str(), &fs) != 0 || !notificationsTrusted(fs.f_type)) return -1;
  // The folder first: a replacement made before the file's own watch is
  // placed is then still reported.
  const int folderWd = ::inotify_add_watch(fd_, folder.c_str(), kFolderMask);
  if (folderWd < 0) return -1;
  ++users_[folderWd];
  const int fileWd = ::inotify_add_watch(fd_, path.c_str(), kFileMask);
  if (fileWd < 0) {
    release(folderWd);
    return -1;
  }
  ++users_[fileWd];
  Watch w{fileWd, folderWd, name, false, true};
  for (size_t i = 0; i < watches_.size(); ++i) {
    if (!watches_[i].used) {
      watches_[i] = std::move(w);
      return static_cast<int>(i);
    }
  }
  watches_.push_back(std::move(w));
  return static_cast<int>(watches_.size() - 1);
}

void FileWatch::remove(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= watches_.size() || !watches_[handle].used) return;
  Watch& w = watches_[handle];
  release(w.fileWd);
  release(w.folderWd);
  w = Watch{};
}

void FileWatch::release(int wd) {
  auto it = users_.find(wd);
  if (it == users_.end() || --it->second > 0) return;
  users_.erase(it);
  if (!forkedChild) ::inotify_rm_watch(fd_, wd);  // fails harmlessly when the kernel has already ended it
}

bool FileWatch::changed(int handle) const {
  return forkedChild || handle < 0 || static_cast<size_t>(handle) >= watches_.size() || !watches_[handle].used ||
         watches_[handle].changed;
}

bool FileWatch::takeClosedAfterWrite(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= watches_.size()) return false;
  return std::exchange(watches_[handle].closedAfterWrite, false);
}

void FileWatch::poll() {
  if (fd_ < 0 || forkedChild) return;
  const bool mainThread = onMainThread();
  if (mainThread && ring_ && !ring_->rung()) return;  // nothing was queued: no system call at all
  if (mainThread && !ringTried_) {
    ringTried_ = true;
    ring_ = std::make_unique<Ring>();
    if (!ring_->open()) ring_.reset();
  }
  const bool ringHere = mainThread && ring_;
  if (ringHere && !ring_->reap()) ring_.reset();
  drain();
  // Placed after the queue was emptied: a notification queued in between
  // makes the new request complete at once.
  if (ringHere && ring_ && !ring_->arm(fd_)) ring_.reset();
}

void FileWatch::drain() {
  alignas(struct inotify_event) char buf[4096];
  for (;;) {
    const ssize_t got = ::read(fd_, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    if (got <= 0) {  // the queue cannot be read: nothing it held can be trusted
      note(-1, IN_Q_OVERFLOW, nullptr);
      return;
    }
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(struct inotify_event)) <= got;) {
      struct inotify_event ev;
      std::memcpy(&ev, buf + at, sizeof ev);
      const char* name = ev.len > 0 ? buf + at + sizeof ev : nullptr;
      note(ev.wd, ev.mask, name);
      at += static_cast<ssize_t>(sizeof ev + ev.len);
    }
  }
}

void FileWatch::note(int wd, unsigned mask, const char* name) {
  for (Watch& w : watches_) {
    if (!w.used) continue;
    if (mask & IN_Q_OVERFLOW) w.changed = true;
    else if (wd == w.fileWd && (mask & ~unsigned(IN_CLOSE_WRITE)) == 0) w.closedAfterWrite = true;
    else if (wd == w.fileWd) w.changed = true;
    else if (wd == w.folderWd && ((mask & kWatchGone) || (name && w.name == name))) w.changed = true;
  }
}

}  // namespace vantor::inistore
