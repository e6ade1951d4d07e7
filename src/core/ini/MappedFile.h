#pragma once
// A large data file's bytes mapped into memory instead of copied: a database
// of hundreds of megabytes is then read at start-up without first filling as
// much new memory. A mapping alone would not be safe: a file another program
// cuts while it is mapped kills the reader at its next look, and one it
// rewrites in place changes the text under the index built over it. So a file
// is mapped only while this program holds a read lease on it. Before anyone
// may open the file for writing or cut it, the kernel tells us and waits; the
// bytes are then moved into memory of our own, at the same addresses, and
// only then is the lease given back. Replacing the file by renaming another
// over it (as this program writes) leaves the mapped file as it was.
//
// Where no lease can be had (the file is open for writing somewhere, belongs
// to another user, lies on a filesystem without leases), nothing is mapped and
// the caller reads the file as before.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vantor {

class MappedFile {
 public:
  // The file at `path`, mapped under a lease; null when it is smaller than
  // `from` bytes, larger than `limit`, not a regular file, or cannot be
  // mapped safely.
  static std::shared_ptr<const MappedFile> open(const std::string& path, std::uintmax_t from, std::uintmax_t limit);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const { return {base_, size_}; }
  // Whether the bytes are still the file's own pages (false once they were
  // moved to memory of our own because someone was about to change the file).
  bool mapsTheFile() const;

 private:
  MappedFile(int fd, const char* base, size_t size) : fd_(fd), base_(base), size_(size) {}
  friend struct LeaseBreaks;
  int fd_;  // holds the lease; -1 once it was given back
  const char* base_;
  size_t size_;
};

}  // namespace vantor
