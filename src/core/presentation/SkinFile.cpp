/*
 * Builds and writes skin files in the skin editor's layout. skinFileText sets the three [General]
 * values and then every item, in skinItems order, into an IniDocument and returns its text.
 * writeSkinFile rejects a blank path or any value holding a line break or NUL before handing that
 * text to safefile::replace. editorStart prepares a Skinrec for editing, and dateText formats
 * dates for display.
 */
#include "presentation/SkinFile.h"

#include <cstdio>

#include "ini/IniDocument.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"

namespace vantor::skin {

namespace {
std::string orEmpty(const std::string& v) { return v.empty() ? std::string(kEmpty) : v; }
}  // namespace

std::string skinFileText(const Skinrec& rec, BlankItems blanks) {
  IniDocument doc;
  doc.setValue(kGeneral, kSkinName, rec.SkinName);
  doc.setValue(kGeneral, kAuthor, rec.Author);
  doc.setValue(kGeneral, kDateCreated, rec.DateCreated);
  for (const Item& it : skinItems()) {
    const std::string& value = rec.*(it.field);
    doc.setValue(it.section, it.key, blanks == BlankItems::KeepBlank ? value : orEmpty(value));
  }
  return std::string(doc.text());
}

Skinrec editorStart(const Skinrec& rec) {
  Skinrec start = rec;
  // A Skinrec equal to a default one has every field blank, which marks a new skin.
  const bool fresh = rec == Skinrec{};
  for (const Item& it : skinItems()) {
    std::string& value = start.*(it.field);
    // In a skin being changed, only blank colours turn "Empty"; a blank Minbut stays blank and
    // keeps removing the picture.
    if (value.empty() && (fresh || it.kind == Kind::Colour)) value = kEmpty;
  }
  return start;
}

Status writeSkinFile(const std::string& path, const Skinrec& rec, BlankItems blanks) {
  if (path.empty()) return Error{"No filename specified"};
  bool broken = text::hasLineBreakOrNul(rec.SkinName) || text::hasLineBreakOrNul(rec.Author) ||
                text::hasLineBreakOrNul(rec.DateCreated);
  for (const Item& it : skinItems()) broken = broken || text::hasLineBreakOrNul(rec.*(it.field));
  if (broken) return Error{"Skin values cannot contain line breaks"};
  return safefile::replace(path, skinFileText(rec, blanks));
}

std::string dateText(int day, int month, int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
  return buf;
}

}  // namespace vantor::skin
