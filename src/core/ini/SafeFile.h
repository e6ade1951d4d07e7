#pragma once
// Whole-file replacement that never leaves a half-written file: the new
// content goes to a temporary file in the same folder, is flushed to disk and
// is renamed over the target. On any failure the old file stays as it was.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"

namespace vantor::safefile {

enum class Step { Create, Write, Flush, Rename };

// The most an INI file may hold (a database of 1,000,000 games is about
// 500 MB, with long paths twice that).
inline constexpr size_t kIniLimit = size_t{2} << 30;

// Reads a regular file whole. Anything else (a FIFO, a device, a folder, or a
// link to one) is refused without waiting on it, and so is a file larger than
// `limit`.
Expected<std::string> readWhole(const std::string& path, size_t limit = kIniLimit);
// "<path> is not a regular file ...", the refusal of readWhole and replace.
std::string notRegularMessage(const std::string& path);
// Replaces a regular file (or creates it). A path naming something else is
// refused: it is not ours to replace.
Status replace(const std::string& path, std::string_view bytes);
// The same for content made piece by piece (a whole database need not be held
// in memory): `produce` hands each piece to the sink it gets, in order; a
// false result from either (the sink fails on a write error) leaves the old
// file as it was. Errors carry the system's errno.
using Sink = std::function<bool(std::string_view)>;
Status replace(const std::string& path, const std::function<bool(const Sink&)>& produce);
// Copies `from` over `to` through the same safe replacement.
Status copyOver(const std::string& from, const std::string& to);

// The temporary files replace() makes for `path` are named path + this and
// six more characters; the writer holds a lock on its temporary file while
// it lives.
inline constexpr const char* kTempInfix = ".tmp-";
// Removes the temporary files of the named files in `folder` that no live
// writer holds (left behind by a program that was stopped). Returns how many.
int removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

// Test seam: called before each step of `replace`; returning false makes the
// step fail as if the disk had refused it.
using FaultHook = std::function<bool(Step, const std::string& path)>;
void setFaultHook(FaultHook hook);

}  // namespace vantor::safefile
