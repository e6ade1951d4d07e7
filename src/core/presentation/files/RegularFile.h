#pragma once
// Reading the files a game or a skin names: pictures, the map, the
// walkthrough, the music. Such a name may point anywhere -- at a FIFO that
// would block the window for ever, at a device that never ends, at a folder.
// Only regular files are read; they are opened without blocking, checked
// before the first byte is read, and refused beyond a size that fits what
// they are for.
#include <cstdint>
#include <string>

namespace vantor::files {

// Size limits, by what a file is for.
inline constexpr std::uintmax_t kMaxPictureBytes = 64u * 1024u * 1024u;   // a scanned map is large
inline constexpr std::uintmax_t kMaxDocumentBytes = 32u * 1024u * 1024u;  // a walkthrough

// Reads the whole of `path` when it is a regular file of at most `limit`
// bytes; otherwise false with a short reason in `error` ("not a regular
// file (a FIFO)", "too large (more than 64 MiB)", the system's reason).
bool readRegular(const std::string& path, std::uintmax_t limit, std::string& out, std::string& error);

// For a file another part opens itself (the music player), or one read
// later: true when `path` is an existing regular file of at most `limit`
// bytes, checked the same way without reading it.
bool isRegular(const std::string& path, std::string& error, std::uintmax_t limit = UINTMAX_MAX);

}  // namespace vantor::files
