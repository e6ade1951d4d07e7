#include "presentation/files/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "ini/ReadRegular.h"

namespace vantor::files {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string mebibytes(std::uintmax_t bytes) { return std::to_string(bytes / (1024u * 1024u)) + " MiB"; }

// The short reasons the viewers show after the file's name.
const regularfile::Wording kWording{
    [](const std::string&, mode_t mode) { return "not a regular file (" + kindOf(mode) + ")"; },
    [](const std::string&, std::uintmax_t limit) { return "too large (more than " + mebibytes(limit) + ")"; },
};

template <class T>
Expected<T> worded(Expected<T> result) {
  if (!result && result.error().code == ENOENT) return Error{"the file does not exist", ENOENT};
  return result;
}

}  // namespace

Expected<std::string> readRegular(const std::string& path, std::uintmax_t limit) {
  return worded(regularfile::read(path, limit, kWording));
}

Status isRegular(const std::string& path, std::uintmax_t limit) {
  return worded(regularfile::check(path, limit, kWording));
}

}  // namespace vantor::files
