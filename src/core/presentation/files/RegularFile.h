#pragma once
// Reading the files a game or a skin names: pictures, the map, the
// walkthrough, the music. Such a name may point anywhere -- at a FIFO that
// would block the window for ever, at a device that never ends, at a folder.
// Only regular files are read; they are opened without blocking, checked
// before the first byte is read, and refused beyond a size that fits what
// they are for.
#include <cstdint>
#include <string>

#include "common/Error.h"

namespace vantor::files {

// Size limits, by what a file is for.
inline constexpr std::uintmax_t kMaxPictureBytes = 64u * 1024u * 1024u;   // a scanned map is large
inline constexpr std::uintmax_t kMaxDocumentBytes = 32u * 1024u * 1024u;  // a walkthrough

// The whole of `path` when it is a regular file of at most `limit` bytes;
// otherwise the error with a short reason ("not a regular file (a FIFO)",
// "too large (more than 64 MiB)", the system's reason with its errno).
Expected<std::string> readRegular(const std::string& path, std::uintmax_t limit);

// For a file another part opens itself (the music player), or one read
// later: succeeds when `path` is an existing regular file of at most `limit`
// bytes, checked the same way without reading it.
Status isRegular(const std::string& path, std::uintmax_t limit = UINTMAX_MAX);

}  // namespace vantor::files
