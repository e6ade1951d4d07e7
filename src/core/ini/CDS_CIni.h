#pragma once
// CDS_CIni: the one gateway to INI files. Every screen keeps one per file,
// sets `filename` once and reads and writes single values. Every call is a
// complete access to the file as it is on disk now (see IniStore), so two
// accessors on one file always see each other's writes.
//
// Failures return false and leave the reason in LastErrorDescription(),
// which a later success does not clear. ReadValue leaves its out-argument
// untouched when it fails, and callers rely on that: a missing key keeps the
// caller's previous value. An entry with an empty value reads as missing.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/Error.h"

namespace vantor {

class IniDocument;

class CDS_CIni {
 public:
  CDS_CIni() = default;
  explicit CDS_CIni(std::string file) : filename(std::move(file)) {}

  std::string filename;
  const std::string& LastErrorDescription() const { return lastError_; }

  bool ReadValue(const std::string& section, const std::string& key, std::string& value);
  bool ReadSection(const std::string& section, std::vector<std::string>& keys,
                   std::vector<std::string>& values);
  bool WriteValue(const std::string& section, const std::string& key, const std::string& value);
  bool WriteSection(const std::string& section, const std::vector<std::string>& keys,
                    const std::vector<std::string>& values);
  bool Enum_SectionNames(std::vector<std::string>& names);

  // Several writes stored as one replacement of the file (one flush instead
  // of one per value). Same rules and checks as WriteValue; nothing is
  // written when one of them is refused.
  struct Write {
    std::string section, key, value;
  };
  bool WriteValues(const std::vector<Write>& writes);
  // A read-modify-write: `plan` sees the file as it is now, under the file's
  // lock, and fills the writes to make, or returns an error (its message
  // becomes LastErrorDescription) to write nothing. Nobody else changes the
  // file in between.
  using Plan = std::function<Status(const IniDocument& current, std::vector<Write>& writes)>;
  bool UpdateValues(const Plan& plan);

  // The full path this accessor works on (bare names resolve in the data
  // directory).
  const std::string& path() const;

 private:
  bool CheckFilename();
  void StoreLastError(int code);
  bool checkWrite(const std::string& section, const std::string& key, const std::string& value);

  std::string lastError_;
  // path() as last resolved: for `filename` in the data directory of that
  // generation (reads one value at a time, so this is asked very often).
  mutable std::string resolved_, resolvedName_;
  mutable uint64_t resolvedIn_ = 0;
};

// Messages of our own, kept with the class that produces them.
inline constexpr const char* kNoFilename = "No filename specified";
inline constexpr const char* kUnknownError = "An unknown error has occured";
inline constexpr const char* kArraySizeMismatch = "Key array and Value array must be of the same size";

}  // namespace vantor
