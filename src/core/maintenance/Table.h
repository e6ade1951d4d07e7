#pragma once
// The whole database read into memory for the sort and the delete (the
// games database's own reader: a missing or empty key gives an empty field,
// the first of two equal keys wins, "Arcade Type" only for "Arcade" games).
#include <string>

#include "store/GameTable.h"

namespace vantor::maintenance {

bool readTable(GameTable& games, std::string& error);

}  // namespace vantor::maintenance
