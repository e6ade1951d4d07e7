#pragma once
// Keeping the collection: how the pieces of this area fit together.
//
//  - Sort.h      orders the whole database by name and swaps it in through
//                "vtrtemp.ini", logging every game read and written.
//  - Delete.h    finds a game by name and rewrites the database without it
//                through "vtrdeleted.ini".
//  - AddGame.h   the add dialog's lists, pickers, checks and the append.
//  - SetupMode.h the main window's per-game set-up mode: its fields and the
//                write-back of the seven file and description values.
//  - Menu.h      the texts of the maintenance menu.
//
// The rewrites report through Progress: one log line per event and one step
// per game read, so a window can show a log and a progress bar while the
// work runs, and tests can collect the lines in a LineLog.
#include <cstdint>
#include <string_view>

namespace vantor::maintenance {

class Progress {
 public:
  virtual ~Progress() = default;
  // The number of games the run will go through (the progress bar's range).
  virtual void start(int64_t total) { (void)total; }
  virtual void line(std::string_view text) = 0;
  // One game read that advances the progress bar.
  virtual void step() {}
};

}  // namespace vantor::maintenance
