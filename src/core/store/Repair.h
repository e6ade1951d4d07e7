#pragma once
// Start-up check of the two files the program cannot work without. A file
// that is missing or empty is written anew: "vantor.ini" with the default
// settings, "vtrgames.ini" as an empty database. What the user is told goes
// through Host, so the main window shows it and tests record it.
#include <cstdint>
#include <string>

namespace vantor::repair {

inline constexpr const char* kAllRestored = "All ini files restored!";
inline constexpr const char* kMainRestored = "Main ini file restored!";
inline constexpr const char* kMainMissing = "Main ini file missing!";
inline constexpr const char* kGamesMissing = "Games ini file missing";
inline constexpr const char* kGamesCreating = "games ini File corrupt or missing, creating a new one...";

class Host {
 public:
  virtual ~Host() = default;
  virtual void notice(const std::string& text) = 0;  // a modal message with OK
  virtual std::string loadstateCaption() const = 0;
  virtual void setLoadstateCaption(const std::string& caption) = 0;
  virtual void showLoadstate() = 0;
  virtual void showEmulatorSetup() = 0;

  // Set when the data directory cannot be written (found at start-up, or
  // when a restore fails): nothing is restored any more, so the user hears
  // of it once instead of at every check.
  bool readOnly = false;
};

inline constexpr const char* kSettingsNotSaved = "The default settings could not be saved: ";
inline constexpr const char* kGamesNotSaved = "The empty games database could not be saved: ";

enum class Outcome { Nothing, Both, MainOnly, GamesOnly };

// Size of a data file, creating it empty when it does not exist; -1 when it
// cannot be opened at all.
int64_t touchAndSize(const std::string& path);

Outcome Checkinifiles(Host& host);
void Restoremainini(Host& host);
void Restoregamesini(Host& host);

}  // namespace vantor::repair
