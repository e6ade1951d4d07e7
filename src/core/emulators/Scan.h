#pragma once
// The disk scan: walks the folder tree under a start folder looking for an
// emulator's executable, and the texts of the scan window. The walk knows
// nothing of windows or threads: it reports through the core's Progress,
// which can also ask it to stop, so the window runs it on a worker thread.
//
// On this platform an executable usually has no ".exe": a file matches the
// search name with or without that ending, letter case ignored, and a file
// whose name does not end in ".exe" matches only when it is an executable
// regular file. The walk
// does not enter /proc, /sys, /dev or /run, does not follow links to folders,
// and skips folders it may not read without a word.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Error.h"
#include "common/Progress.h"
#include "ini/CDS_CIni.h"

namespace vantor::emulators::scan {

inline constexpr const char* kCaption = "Scan For Emulators";
inline constexpr const char* kManyMatches = "More than one match found please choose from list";
inline constexpr const char* kNotSearched = "You Havent Searched! Push cancel to exit";
inline constexpr const char* kSaving = "Saving Info to INI File";
inline constexpr const char* kUnexpectedErrorTitle = "Unexpected Error";
// Where the walk starts when no emulator folder is set.
inline constexpr const char* kRootFolder = "/";

struct Match {
  std::string folder;  // with its trailing "/"
  std::string name;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
  std::string path() const { return folder + name; }
};

// "Error: <code> - <message>", one line of the walk's error list.
std::string errorText(const Error& error);

struct Result {
  std::string folder;  // the start folder, with a trailing "/"
  std::vector<Match> matches;
  uint64_t fileCount = 0;
  uint64_t directoryCount = 0;  // sub-folders found, the start folder not counted
  uint64_t totalSize = 0;
  std::string lastMatchFolder;
  std::vector<Error> errors;  // each with the system's error number
  bool cancelled = false;
};

// True when the file name `entry` is the executable `searchName`: equal
// without regard to case, or equal to it without its ".exe".
bool nameMatches(std::string_view entry, std::string_view searchName);

// Errors the walk passes over without a word: no permission to look, or an
// entry that went away while it looked.
bool skippedSilently(const std::error_code& ec);

// Walks `folder` and everything under it. Entries of a folder are taken in
// name order: first its sub-folders are collected, then its matches, then
// the sub-folders are walked. An error abandons the folder it happened in
// and is kept in the result; the walk goes on with the next folder.
// After each folder read it reports the folders read so far (the total is
// not known) with progressText() as the label; it stops, with `cancelled`
// set, as soon as `progress` asks.
Result findFiles(const std::string& folder, const std::string& searchName, Progress& progress = Progress::none());

// "Folders searched: <folders>    Matches: <matches>", beside the bar.
std::string progressText(uint64_t folders, uint64_t matches);

// The folder the scan starts in: [Options] EmDir, or "/" when that is
// missing, empty or "Empty".
std::string startFolder(CDS_CIni& ini);

std::string readyText(const std::string& searchName, const std::string& folder);
std::string lookingText(const std::string& searchName);
std::string doneText(uint64_t fileCount);
std::string countText(const Result& r);  // "<n> Files found in <dirs + 1> Directories"
std::string sizeText(const Result& r, const std::string& thousandsSeparator);
// Digits in groups of three: 1234567 -> "1,234,567"; 0 -> "0".
std::string groupDigits(uint64_t n, const std::string& separator);

// The walk's errors as the lines of one message, at most `shown` of them.
std::string errorsText(const std::vector<Error>& errors, size_t shown = 20);
// Save after a finished search that found nothing.
std::string nothingFoundText(const std::string& searchName, const std::string& folder);

// A list entry is the match's path, a tab and its modification time; the
// path is what Save stores.
std::string listEntry(const Match& m, const std::string& modifiedText);
std::string entryPath(const std::string& entry);

}  // namespace vantor::emulators::scan
