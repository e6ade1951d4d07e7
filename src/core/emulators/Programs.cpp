#include "emulators/Programs.h"

#include <sys/stat.h>

#include <cstdlib>

namespace vantor::emulators::programs {

bool isCommandName(const std::string& location) {
  return !location.empty() && location.find('/') == std::string::npos;
}

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

std::optional<std::string> findOnPath(const std::string& name, const std::string& searchPath) {
  if (!isCommandName(name) || name == "." || name == "..") return std::nullopt;
  const std::string folders = searchPath + ":/usr/local/games:/usr/games";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry means the current folder to a shell; a program started
    // from a front-end should not depend on that, so it is passed over.
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && folder.front() == '/') {
      const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  return findOnPath(name, path ? path : "");
}

std::optional<std::string> locate(const std::string& location) {
  if (isCommandName(location)) return findOnPath(location);
  return location;
}

}  // namespace vantor::emulators::programs
