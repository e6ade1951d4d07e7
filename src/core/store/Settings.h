#pragma once
// The main settings file "vantor.ini": its name, the default content written
// when it is missing, and the "Empty" sentinel every section uses for a value
// that is not set.
#include <string>
#include <vector>

#include "ini/CDS_CIni.h"

namespace vantor::settings {

inline constexpr const char* kFile = "vantor.ini";
inline constexpr const char* kEmpty = "Empty";

struct Entry {
  const char* section;
  const char* key;
  const char* value;
};

// The default content, in the order it is written (59 entries, 14 sections).
const std::vector<Entry>& defaults();

// Writes the default content through `ini` (whose filename must be set); the
// result of the write is returned but the program does not depend on it.
bool writeDefaults(CDS_CIni& ini);

// When "vantor.ini" is there but cannot be read (a FIFO, a device, a folder,
// too large, no permission): the notice for the user; "" otherwise.
std::string unreadableNotice();

}  // namespace vantor::settings
