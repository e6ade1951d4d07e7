#pragma once
// The whole database read into memory for the sort and the delete (the
// games database's own reader: a missing or empty key gives an empty field,
// the first of two equal keys wins, "Arcade Type" only for "Arcade" games).
#include "common/Error.h"
#include "store/GameTable.h"

namespace vantor::maintenance {

Expected<GameTable> readTable();

}  // namespace vantor::maintenance
