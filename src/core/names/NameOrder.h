#pragma once
// The order of game names as people expect it: letters are first compared
// without their case and accents ("Élite" beside "elite", "Ōkami" among the
// O's), then accents decide, then case; other scripts take their place in
// the Unicode collation order. Names that come out equal keep their order.
//
// Case counts only where the games file tells names apart: section names
// match without regard to ASCII letter case, so "Zeta" and "zeta" are one
// section there, and the order treats them as equal too.
//
//   NameCollator   sort keys and comparisons of single names
//   orderByName    the stable order of many names (one sort key per name)
//   NameFilter     the game list's filter: the names holding the typed text,
//                  case and accents ignored, listed in name order
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "names/NameList.h"

namespace vantor::names {

class NameCollator {
 public:
  NameCollator();
  ~NameCollator();
  NameCollator(const NameCollator&) = delete;
  NameCollator& operator=(const NameCollator&) = delete;

  // Appends the sort key of a UTF-8 name to `out`. Keys order as their names
  // do under plain byte comparison.
  void appendKey(std::string_view name, std::string& out);
  std::string key(std::string_view name);
  // <0, 0 or >0.
  int compare(std::string_view a, std::string_view b);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The positions 0 .. count-1 in the order of the names that `nameAt` gives
// for them; positions of equal names keep their relative order.
std::vector<uint32_t> orderByName(size_t count, const std::function<std::string_view(size_t)>& nameAt);

// The text a name is searched in: letter case folded and accents removed.
std::u16string searchForm(std::string_view text);

class NameFilter {
 public:
  using Names = std::shared_ptr<const NameList>;
  // The names to filter, as the list holds them. Preparing a million names
  // takes a moment (their sort keys), so a caller may do it on a thread of
  // its own and hand the filter over when it is done.
  void setNames(const std::vector<std::string>& names);
  void setNames(Names names);
  const NameList& names() const { return *names_; }
  const Names& sharedNames() const { return names_; }
  // The positions of the names that hold `typed` anywhere, case and accents
  // ignored, in name order; every name for blank text. Text that extends the
  // text asked for before is looked for only among that text's matches, and
  // the same text again gives the same matches without a search.
  std::vector<uint32_t> matches(std::string_view typed) const;

 private:
  Names names_ = std::make_shared<const NameList>();
  // The searched forms (UTF-8) of all names in name order, one after the
  // other, each ended by a line feed (which no name holds); starts_[r] is
  // where the form of the name of rank r begins.
  std::string forms_;
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> order_;  // rank -> position in names()
  mutable std::string lastWanted_;
  mutable std::vector<uint32_t> lastRanks_;
  mutable std::vector<uint32_t> spareRanks_;  // reused: a million matches cost no fresh pages
};

}  // namespace vantor::names
