#include "emulators/Scan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "emulators/Catalogue.h"
#include "ini/Text.h"
#include "store/Settings.h"

namespace fs = std::filesystem;

namespace vantor::emulators::scan {

namespace {

// Virtual file systems: endless or meaningless for an executable search.
bool isVirtualFolder(const std::string& folder) {
  return folder == "/proc/" || folder == "/sys/" || folder == "/dev/" || folder == "/run/";
}

Error errorOf(const std::error_code& ec) { return Error{ec.message(), ec.value()}; }

bool endsWithExe(std::string_view name) {
  constexpr std::string_view exe = ".exe";
  return name.size() >= exe.size() && text::equalsNoCase(name.substr(name.size() - exe.size()), exe);
}

struct Walker {
  const std::string& searchName;
  Progress& progress;
  Result& result;
  uint64_t visited = 0;

  bool stopped() {
    if (progress.cancelled()) result.cancelled = true;
    return result.cancelled;
  }

  void walk(const std::string& folder) {
    if (stopped()) return;
    std::error_code ec;
    std::vector<std::string> subFolders;
    std::vector<std::string> files;
    fs::directory_iterator it(folder, ec);
    if (ec) {
      if (!skippedSilently(ec)) result.errors.push_back(errorOf(ec));
      return;
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
      if (stopped()) return;
      const std::string& path = it->path().native();
      const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
      // The listing already tells each entry's own type on most file
      // systems; the disk is asked only when it does not.
      std::error_code sec;
      const bool folderEntry = !it->is_symlink(sec) && !sec && it->is_directory(sec);
      if (sec) {
        if (skippedSilently(sec)) continue;
        result.errors.push_back(errorOf(sec));
        return;
      }
      if (folderEntry) {
        subFolders.emplace_back(name);
        ++result.directoryCount;
      } else if (nameMatches(name, searchName)) {
        files.emplace_back(name);
      }
    }
    if (ec) {
      if (!skippedSilently(ec)) {
        result.errors.push_back(errorOf(ec));
        return;
      }
    }
    std::sort(subFolders.begin(), subFolders.end());
    std::sort(files.begin(), files.end());

    bool found = false;
    for (const std::string& name : files) {
      // A link is followed to see what it names: a link to a program is a
      // program, a link to a folder is neither matched nor entered.
      struct stat info {};
      if (::stat((folder + name).c_str(), &info) != 0) {
        const std::error_code sec(errno, std::generic_category());
        if (skippedSilently(sec)) continue;
        result.errors.push_back(errorOf(sec));
        return;
      }
      if (S_ISDIR(info.st_mode)) continue;
      // Without ".exe" only a program counts: a data file or a script
      // without its execute bit that bears the name is no emulator.
      if (!endsWithExe(name) && !(S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0)) continue;
      Match m{folder, name, static_cast<uint64_t>(info.st_size), static_cast<int64_t>(info.st_mtime)};
      result.totalSize += m.size;
      ++result.fileCount;
      result.matches.push_back(std::move(m));
      found = true;
    }
    if (found) result.lastMatchFolder = folder;
    ++visited;
    progress.report(static_cast<int64_t>(visited), 0, progressText(visited, result.fileCount));

    for (const std::string& sub : subFolders) {
      const std::string path = folder + sub + "/";
      if (isVirtualFolder(path)) continue;
      walk(path);
      if (result.cancelled) return;
    }
  }
};

std::string withSlash(std::string folder) {
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder;
}

}  // namespace

bool skippedSilently(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
         ec == std::errc::no_such_file_or_directory;
}

std::string errorText(const Error& error) { return "Error: " + std::to_string(error.code) + " - " + error.message; }

bool nameMatches(std::string_view entry, std::string_view searchName) {
  if (text::equalsNoCase(entry, searchName)) return true;
  constexpr std::string_view exe = ".exe";
  if (searchName.size() > exe.size() && text::equalsNoCase(searchName.substr(searchName.size() - exe.size()), exe))
    return text::equalsNoCase(entry, searchName.substr(0, searchName.size() - exe.size()));
  return false;
}

Result findFiles(const std::string& folder, const std::string& searchName, Progress& progress) {
  Result result;
  result.folder = withSlash(folder);
  Walker walker{searchName, progress, result};
  walker.walk(result.folder);
  return result;
}

std::string startFolder(CDS_CIni& ini) {
  return settings::folder(ini, settings::kEmDir).value_or(kRootFolder);
}

std::string readyText(const std::string& searchName, const std::string& folder) {
  return "Ready to search for " + searchName + " In " + folder;
}

std::string progressText(uint64_t folders, uint64_t matches) {
  return "Folders searched: " + std::to_string(folders) + "    Matches: " + std::to_string(matches);
}

std::string lookingText(const std::string& searchName) { return "Looking for : " + searchName + " ... Please Wait!"; }

std::string doneText(uint64_t fileCount) { return "Done. " + std::to_string(fileCount) + " Files Found"; }

std::string countText(const Result& r) {
  return std::to_string(r.fileCount) + " Files found in " + std::to_string(r.directoryCount + 1) + " Directories";
}

std::string sizeText(const Result& r, const std::string& thousandsSeparator) {
  return "Size of files found under " + r.folder + " = " + groupDigits(r.totalSize, thousandsSeparator) + " Bytes";
}

std::string groupDigits(uint64_t n, const std::string& separator) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string errorsText(const std::vector<Error>& errors, size_t shown) {
  std::string out;
  for (size_t i = 0; i < errors.size() && i < shown; ++i) {
    if (!out.empty()) out += "\n";
    out += errorText(errors[i]);
  }
  if (errors.size() > shown) out += "\n... and " + std::to_string(errors.size() - shown) + " more";
  return out;
}

std::string nothingFoundText(const std::string& searchName, const std::string& folder) {
  return "Nothing was found: there is no " + searchName + " under " + folder +
         ". Choose another emulator folder in Options, or push cancel to exit";
}

std::string listEntry(const Match& m, const std::string& modifiedText) { return m.path() + "\t" + modifiedText; }

std::string entryPath(const std::string& entry) { return entry.substr(0, entry.find('\t')); }

}  // namespace vantor::emulators::scan
