// The game list's filter: matches ignore case and accents, and list the
// names in the order the sort gives them.
#include <gtest/gtest.h>

#include "names/NameOrder.h"

namespace vantor {
namespace {

std::vector<std::string> shown(const names::NameFilter& filter, const std::string& typed) {
  std::vector<std::string> out;
  for (size_t i : filter.matches(typed)) out.emplace_back(filter.names()[i]);
  return out;
}

TEST(NameFilter, MatchesIgnoreCaseAndAccentsAndFollowTheNameOrder) {
  names::NameFilter filter;
  // The list as the games file holds it, not sorted.
  filter.setNames({"Zelda", "Pok\u00e9mon Stadium", "\u014ckami", "Stra\u00dfe Racer", "\u00c9lite", "elite force",
                   "Okami Den", "\u30bc\u30eb\u30c0"});
  const struct {
    const char* typed;
    std::vector<std::string> expected;
  } cases[] = {
      {"pokemon", {"Pok\u00e9mon Stadium"}},
      {"POK\u00c9MON", {"Pok\u00e9mon Stadium"}},
      {"okami", {"\u014ckami", "Okami Den"}},
      {"\u014d", {"elite force", "\u014ckami", "Okami Den", "Pok\u00e9mon Stadium"}},
      {"ELITE", {"\u00c9lite", "elite force"}},
      {"strasse", {"Stra\u00dfe Racer"}},
      {"\u30bc\u30eb", {"\u30bc\u30eb\u30c0"}},
      {"mario", {}},
      {"", {"\u00c9lite", "elite force", "\u014ckami", "Okami Den", "Pok\u00e9mon Stadium", "Stra\u00dfe Racer", "Zelda",
            "\u30bc\u30eb\u30c0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(filter, c.typed), c.expected) << c.typed;
}

TEST(NameFilter, NamesThatAreNotUtf8AreStillListed) {
  names::NameFilter filter;
  filter.setNames({"B\xff", "A"});
  EXPECT_EQ(shown(filter, "b"), std::vector<std::string>{"B\xff"});
  EXPECT_EQ(shown(filter, ""), (std::vector<std::string>{"A", "B\xff"}));
}

// Typing narrows the matches of the text before, asks again for the same
// text, goes back and starts over: each answer is what a filter that saw
// only that text gives.
TEST(NameFilter, EachTextTypedGivesWhatAFreshFilterGives) {
  const std::vector<std::string> names = {"Dragon Quest",  "Double Dragon", "Dragón Racer", "Mario Kart",
                                          "Dr. Mario",     "Odd World",     "Ordered Dreams",    "dd",
                                          "Candy Drop",    "Quest of Ra"};
  names::NameFilter typing;
  typing.setNames(names);
  for (const char* typed : {"d", "dr", "dra", "drag", "dragon", "dragon", "DRAGON", "drago", "r", "ra", "ara",
                            "o", "od", "odd", "d", "dd", "ddd", "q", "quest", "t ", "ó", "x", "xd", "", "a"}) {
    names::NameFilter fresh;
    fresh.setNames(names);
    EXPECT_EQ(shown(typing, typed), shown(fresh, typed)) << typed;
  }
}

}  // namespace
}  // namespace vantor
