#pragma once
// Change notifications (inotify) for the files the INI store holds parsed
// copies of, so that an unchanged file is proven unchanged by one look at
// the notification queue instead of a stat of its path.
//
// A file is watched twice: its inode (writes, also through another hard
// link, attribute changes, deletion) and its name in its folder (a file
// created, deleted or renamed onto that name, which is how our own writers
// and most editors replace a file). The kernel queues a notification while
// the writer's system call runs, so a write that has returned before poll()
// is always in the queue poll() reads.
//
// Looking at the queue is itself a system call, which costs several times
// the rest of a read of one value. So the main thread (in the program the
// user-interface thread, which reads most) also keeps an io_uring poll
// request on the queue: the kernel marks the ring's shared memory, in
// the writer's own system call, as soon as a notification is queued, and an
// unmarked ring proves an empty queue without entering the kernel. Other
// threads, and kernels without io_uring, read the queue each time.
//
// Where notifications cannot be trusted, add() refuses and the caller checks
// the file itself: no inotify, the watch limit reached, a path that is a
// symbolic link (its target's folder is not watched), and filesystems whose
// files other machines or user-space servers change behind the kernel's back
// (network and FUSE filesystems). A lost queue (overflow) counts as a change
// of every watched file.
//
// Not thread-safe: the store calls it under its own lock.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantor::inistore {

class FileWatch {
 public:
  FileWatch();
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Starts watching `path`; returns a handle, or -1 where changes to it
  // cannot be trusted to be reported.
  int add(const std::string& path);
  // Stops watching; the handle is free for reuse.
  void remove(int handle);
  // Reads every queued notification (one non-blocking read when none is).
  void poll();
  // True once anything may have changed the file since add(). Only what
  // poll() has read counts.
  bool changed(int handle) const;
  // True (once) when the file was closed after being opened for writing
  // with no other sign of a change: a lock taken on the file, or a write
  // through a shared mapping. Its signature tells which.
  bool takeClosedAfterWrite(int handle);

 private:
  struct Watch {
    int fileWd = -1, folderWd = -1;
    std::string name;
    bool changed = false, used = false, closedAfterWrite = false;
  };
  struct Ring;
  void release(int wd);
  void note(int wd, unsigned mask, const char* name);
  void drain();

  int fd_ = -1;
  std::unique_ptr<Ring> ring_;  // used by the main thread only
  bool ringTried_ = false;
  std::vector<Watch> watches_;
  std::unordered_map<int, int> users_;  // watch descriptor -> handles using it
};

// Whether the kernel sees every change of files on a filesystem of this
// type (statfs f_type): false for network and FUSE filesystems.
bool notificationsTrusted(long filesystemType);

}  // namespace vantor::inistore
