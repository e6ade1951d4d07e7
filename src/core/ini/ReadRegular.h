#pragma once
// Reading a whole file by a name that may point at anything: a FIFO that
// would block the reader for ever, a device that never ends, a folder. Only a
// regular file is read. It is opened without blocking, checked before its
// first byte is read, and refused beyond a size limit, also when it grows
// while it is read. The INI files and the files a game or a skin names
// (pictures, walkthroughs) are read here; each reader words the refusals for
// its own users.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "common/Error.h"

namespace vantor::regularfile {

// The words of our two refusals. Where the system refuses, the error is the
// system's message with its errno.
struct Wording {
  // `path` is not a regular file; `mode` is its st_mode.
  std::string (*notRegular)(const std::string& path, mode_t mode);
  // `path` holds more than `limit` bytes.
  std::string (*tooLarge)(const std::string& path, std::uintmax_t limit);
};

// The whole of `path` when it is a regular file of at most `limit` bytes.
Expected<std::string> read(const std::string& path, std::uintmax_t limit, const Wording& say);

// The same checks without reading, for a file another part opens itself.
Status check(const std::string& path, std::uintmax_t limit, const Wording& say);

}  // namespace vantor::regularfile
