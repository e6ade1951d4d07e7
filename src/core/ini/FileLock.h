#pragma once
// An advisory lock (flock) held for the whole of a read-modify-write of one
// file, so two writers, in this process or in another one, never work from
// the same old content and one of them loses its change.
//
// Files are replaced by renaming a new file over them, so the lock is taken
// on the file as it is now and then checked to still be the file at that
// path: a writer that waited while another one replaced the file locks the
// new file instead. A file that does not exist yet is created under a lock
// on its folder.
#include <string>

#include "common/Error.h"

namespace vantor {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits for the lock on `path`. Fails when the file is not a regular file
  // or cannot be opened.
  Status acquire(const std::string& path);
  // Takes the lock only if nobody holds it now; false otherwise.
  bool tryAcquire(const std::string& path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  Status take(const std::string& path, bool wait);
  int fd_ = -1;
};

}  // namespace vantor
