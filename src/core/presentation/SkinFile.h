#pragma once
// Writing a skin file, as the skin editor saves it: [General] with the name,
// author and date, the eight colours and the twelve pictures, every item
// that was not chosen written as "Empty" so it leaves the window unchanged.
#include <string>

#include "presentation/Skin.h"

namespace vantor::skin {

// The whole file as it is stored.
std::string skinFileText(const Skinrec& rec);

// Writes the file in one safe replacement. Refuses values holding line
// breaks (they would break the file apart) and a blank path.
bool writeSkinFile(const std::string& path, const Skinrec& rec, std::string& error);

// "dd/mm/yyyy", the form the Options dialog shows dates in.
std::string dateText(int day, int month, int year);

}  // namespace vantor::skin
