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
//  - LineLog.h   the compact list of log lines a rewrite leaves.
//
// The rewrites report through the core's one Progress (common/Progress.h):
// one log line per event and one report per game read, so a window can show
// a log and a progress bar while the work runs, and tests can collect the
// lines in a LineLog. They fail with the core's one Error (common/Error.h).
#include "common/Error.h"
#include "common/Progress.h"
