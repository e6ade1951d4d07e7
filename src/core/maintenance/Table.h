#pragma once
// The whole database read into memory for the sort and the delete, with the
// same rules as reading one game at a time (a missing or empty key gives an
// empty field, the first of two equal keys wins, "Arcade Type" only for
// "Arcade" games) but one pass over each game's section, so a database of
// 100,000 games reads in a fraction of the time.
#include <string>
#include <vector>

#include "store/Gamerec.h"

namespace vantor::maintenance {

bool readTable(std::vector<Gamerec>& games, std::string& error);

// Only the names listed in [main], 1 to "LG no".
bool readNames(std::vector<std::string>& names, std::string& error);

}  // namespace vantor::maintenance
