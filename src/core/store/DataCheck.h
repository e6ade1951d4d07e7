#pragma once
// The start-up check of the data directory. Before anything is read or
// written, the folder is tried once: that it is a folder, that a file can be
// created, written, flushed to disk and removed in it, and that the settings
// file and the games database, where they exist, can be read. One problem
// gives one message that names the file or folder, says what is wrong and
// what the user can do; the program then runs read-only (it can show the
// collection but save nothing) or, when there is nothing it could show,
// stops.
#include <optional>
#include <string>

namespace vantor::datacheck {

enum class Consequence {
  ReadOnly,  // the collection can be shown; nothing can be saved
  Stop,      // nothing can be shown: the program ends after the message
};

struct Problem {
  Consequence consequence;
  std::string message;
};

// Checks `dir` (the data directory, which need not exist yet; it is created
// when it can be). No value: everything is usable.
std::optional<Problem> check(const std::string& dir);

// The message's last sentence for each consequence.
inline constexpr const char* kReadOnly =
    "Vantor will show your games, but nothing you change can be saved until this is put right.";
inline constexpr const char* kStops = "Vantor cannot start without it and will now close.";

}  // namespace vantor::datacheck
