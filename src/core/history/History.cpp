#include "history/History.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "ini/IniDocument.h"
#include "ini/IniStore.h"
#include "ini/Text.h"
#include "names/NameOrder.h"
#include "store/GamesDatabase.h"

namespace vantor::history {

namespace {

// A whole decimal number (blanks around it allowed); false for anything else.
bool parseCount(const std::string& text, int64_t& n) {
  const std::string t(text::trim(text));
  if (t.empty()) return false;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && p == t.data() + t.size();
}

// A history write goes only into a game section that is there: setting a
// value in a missing one would add a section the games list does not name.
Status gameSectionThere(const IniDocument& doc, const std::string& section) {
  const int64_t no = section.empty() || text::equalsNoCase(section, gamesdb::kMain) ? -1 : doc.sectionNumber(section);
  if (no < 0 || !gamesdb::isGameSection(doc, static_cast<size_t>(no)))
    return Error{"The game \"" + section + "\" is no longer in the games list"};
  return {};
}

}  // namespace

std::string isoTimestamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char out[32];
  const size_t n = std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%S", &local);
  return std::string(out, n);
}

std::string nextPlayCount(const std::string& current) {
  int64_t n = 0;
  if (!parseCount(current, n) || n < 0) return "1";
  if (n == std::numeric_limits<int64_t>::max()) return current;
  return std::to_string(n + 1);
}

int64_t playCount(const std::string& value) {
  int64_t n = 0;
  return parseCount(value, n) && n > 0 ? n : 0;
}

bool isFavourite(const std::string& value) { return text::trim(value) == "1"; }

Status recordRun(CDS_CIni& games, const std::string& section, const std::string& now) {
  const bool ok = games.UpdateValues([&](const IniDocument& doc, std::vector<CDS_CIni::Write>& writes) {
    if (Status there = gameSectionThere(doc, section); !there) return there;
    std::string count;
    doc.value(section, kPlayCount, count);
    writes = {{section, kLastPlayed, now}, {section, kPlayCount, nextPlayCount(count)}};
    return Status();
  });
  if (!ok) return Error{games.LastErrorDescription()};
  return {};
}

Expected<bool> toggleFavourite(CDS_CIni& games, const std::string& section) {
  bool next = false;
  const bool ok = games.UpdateValues([&](const IniDocument& doc, std::vector<CDS_CIni::Write>& writes) {
    if (Status there = gameSectionThere(doc, section); !there) return there;
    std::string now;
    doc.value(section, kFavourite, now);
    next = !isFavourite(now);
    writes = {{section, kFavourite, next ? "1" : "0"}};
    return Status();
  });
  if (!ok) return Error{games.LastErrorDescription()};
  return next;
}

const std::vector<ViewChoice>& viewChoices() {
  static const std::vector<ViewChoice> choices = {
      {View::All, "All", "All games"},
      {View::Favourites, "Favourites", "Favourites"},
      {View::LastPlayed, "Last Played", "Last played"},
      {View::MostPlayed, "Most Played", "Most played"},
      {View::Name, "Name", "By name"},
  };
  return choices;
}

View viewFromKey(const std::string& key) {
  for (const ViewChoice& c : viewChoices())
    if (text::equalsNoCase(text::trim(key), c.key)) return c.view;
  return View::All;
}

const char* viewKey(View view) {
  for (const ViewChoice& c : viewChoices())
    if (c.view == view) return c.key;
  return viewChoices().front().key;
}

std::vector<ListedGame> listedGames(CDS_CIni& games) {
  std::vector<ListedGame> list;
  const Expected<inistore::Snapshot> now = inistore::snapshot(games.path());
  if (!now || now->missing) return list;
  const std::shared_ptr<const IniDocument>& doc = now->doc;
  std::string count;
  doc->value(gamesdb::kMain, gamesdb::kCount, count);
  const int64_t bound = gamesdb::listBound(gamesdb::toNumber(count), *doc);
  if (bound > 0) list.reserve(static_cast<size_t>(bound));
  std::string name;  // kept between rounds: a missing entry repeats the previous name
  for (int64_t pos = 1; pos <= bound; ++pos) {
    std::string entry;
    if (doc->value(gamesdb::kMain, std::to_string(pos), entry) && !entry.empty()) name = entry;
    ListedGame g;
    g.name = name;
    g.position = pos;
    if (!name.empty() && !text::equalsNoCase(name, gamesdb::kMain)) {
      std::string v;
      if (doc->value(name, kLastPlayed, v)) g.lastPlayed = text::trim(v);
      v.clear();
      if (doc->value(name, kPlayCount, v)) g.plays = playCount(v);
      v.clear();
      if (doc->value(name, kFavourite, v)) g.favourite = isFavourite(v);
    }
    list.push_back(std::move(g));
  }
  return list;
}

std::vector<ListedGame> applyView(std::vector<ListedGame> games, View view) {
  switch (view) {
    case View::All:
      break;
    case View::Favourites:
      std::erase_if(games, [](const ListedGame& g) { return !g.favourite; });
      break;
    case View::LastPlayed:
      // ISO date-times order as text; a never-played game has "" and goes last.
      std::stable_sort(games.begin(), games.end(),
                       [](const ListedGame& a, const ListedGame& b) { return a.lastPlayed > b.lastPlayed; });
      break;
    case View::MostPlayed:
      std::stable_sort(games.begin(), games.end(),
                       [](const ListedGame& a, const ListedGame& b) { return a.plays > b.plays; });
      break;
    case View::Name: {
      // The same order as the sort gives the file.
      const std::vector<uint32_t> order =
          names::orderByName(games.size(), [&](size_t i) { return std::string_view(games[i].name); });
      std::vector<ListedGame> ordered;
      ordered.reserve(games.size());
      for (uint32_t i : order) ordered.push_back(std::move(games[i]));
      games = std::move(ordered);
      break;
    }
  }
  return games;
}

}  // namespace vantor::history
