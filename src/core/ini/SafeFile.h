#pragma once
// Whole-file replacement that never leaves a half-written file: the new
// content goes to a temporary file in the same folder, is flushed to disk and
// is renamed over the target. On any failure the old file stays as it was.
#include <functional>
#include <string>
#include <string_view>

namespace vantor::safefile {

enum class Step { Create, Write, Flush, Rename };

bool readWhole(const std::string& path, std::string& out, std::string& error);
bool replace(const std::string& path, std::string_view bytes, std::string& error);
// Copies `from` over `to` through the same safe replacement.
bool copyOver(const std::string& from, const std::string& to, std::string& error);

// Test seam: called before each step of `replace`; returning false makes the
// step fail as if the disk had refused it.
using FaultHook = std::function<bool(Step, const std::string& path)>;
void setFaultHook(FaultHook hook);

}  // namespace vantor::safefile
