#include "store/GamesList.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <vector>

#include "common/TwoHalves.h"
#include "ini/DataDirectory.h"
#include "ini/HugePages.h"
#include "ini/IniStore.h"
#include "ini/Text.h"
#include "store/Backups.h"
#include "store/GamesDatabase.h"

namespace vantor::gamesdb {

namespace {
// The game number a [main] key names ("1", "2", ... as written, no leading zero).
int64_t entryNumber(std::string_view key) {
  if (key.empty() || key.size() > 18 || key[0] == '0') return 0;
  int64_t k = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
  return ec == std::errc() && end == key.data() + key.size() ? k : 0;
}

std::vector<std::string> gameSections(const IniDocument& doc) {
  std::vector<std::string> names;
  const std::vector<char> game = gameSectionFlags(doc);
  for (size_t i = 0; i < game.size(); ++i)
    if (game[i]) names.push_back(doc.sectionNameAt(i));
  return names;
}

std::string plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Whether the games list numbers 1..count in order and its k-th entry names
// the k-th game section of the file, which are all of them: what a sort or a
// rebuild writes, and so nearly every file. One pass answers it without the
// tables the full check builds; false means only "look closer". At a million
// games the two halves of the list are walked on two processors.
bool listsGamesInFileOrder(const IniDocument& doc, int64_t count, const std::vector<size_t>& gameAt) {
  if (doc.isCp1252() || count != static_cast<int64_t>(gameAt.size())) return false;
  const int64_t main = doc.sectionNumber(kMain);
  if (main < 0) return false;
  const auto m = static_cast<size_t>(main);
  struct Part {
    int64_t first = 0, last = 0, matched = 0;
    bool ok = true;
  };
  Part parts[2];
  auto walk = [&](size_t from, size_t to) {
    Part& p = parts[from == 0 ? 0 : 1];
    doc.forEachEntryAt(m, from, to, [&](std::string_view key, std::string_view name) {
      const int64_t k = entryNumber(key);
      if (k == 0 || !p.ok) return;  // not a numbered entry ("LG no")
      if (k <= p.last || k > count || name.empty() || !doc.sectionNameIs(gameAt[static_cast<size_t>(k - 1)], name)) {
        p.ok = false;
        return;
      }
      if (p.first == 0) p.first = k;
      p.last = k;
      ++p.matched;
    });
  };
  inTwoHalves(doc.sectionLinesAt(m), 100000, walk);
  // Rising numbers in each part, and the parts in order: no number twice.
  return parts[0].ok && parts[1].ok && parts[0].matched + parts[1].matched == count &&
         (parts[0].matched == 0 || parts[1].matched == 0 || parts[0].last < parts[1].first);
}

ListCheck examine(const IniDocument& doc) {
  ListCheck c;
  // Which sections are games, worked out once for the counts and checks below.
  const std::vector<char> game = gameSectionFlags(doc);
  for (const char g : game) c.games += g;
  if (!doc.hasSection(kMain)) {
    if (c.games > 0) {
      c.state = ListState::MainMissing;
      c.problem = "its games list, the section [main], is missing or damaged";
    }
    return c;
  }
  std::string countText;
  if (!doc.value(kMain, kCount, countText)) countText.clear();
  const std::string_view t = text::trim(countText);
  int64_t count = -1;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), count);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || count < 0 || t[0] == '+') {
    if (c.games == 0) return c;  // nothing to lose: the first add writes the count
    c.state = ListState::CountDamaged;
    c.problem = "the number of games in its list (\"LG no\") reads \"" + countText + "\", which is not a number";
    return c;
  }
  std::vector<size_t> gameAt;
  memory::reserveLarge(gameAt, static_cast<size_t>(c.games));
  for (size_t i = 0; i < game.size(); ++i)
    if (game[i]) gameAt.push_back(i);
  if (listsGamesInFileOrder(doc, count, gameAt)) return c;
  // Entries 1..count, each naming a game section; every game section named.
  int64_t beyond = 0;
  // Views into the text; a Windows-1252 file hands out decoded copies,
  // which are kept here.
  std::deque<std::string> decoded;
  std::vector<std::pair<int64_t, std::string_view>> entries;
  entries.reserve(doc.sectionLineCount(kMain));
  doc.forEachEntry(kMain, [&](std::string_view key, std::string_view value) {
    if (const int64_t k = entryNumber(key); k > 0)
      entries.emplace_back(k, doc.isCp1252() ? std::string_view(decoded.emplace_back(value)) : value);
  });
  const auto n = static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(entries.size()) + 1));
  std::vector<const std::string_view*> at(n, nullptr);
  for (const auto& [k, name] : entries) {
    if (k > count) ++beyond;
    else if (static_cast<size_t>(k) <= n && !at[static_cast<size_t>(k - 1)]) at[static_cast<size_t>(k - 1)] = &name;
  }
  int64_t unnamed = count > static_cast<int64_t>(n) ? count - static_cast<int64_t>(n) : 0;
  int64_t nowhere = 0;
  std::vector<char> named(doc.sectionCount(), 0);
  std::vector<std::string_view> listed;
  listed.reserve(at.size());
  for (const std::string_view* name : at) {
    if (!name || name->empty()) ++unnamed;
    else listed.push_back(*name);
  }
  // The list mostly names the game sections in their order in the file (a
  // sort writes them so): the k-th name is compared with the k-th game
  // section, and only names not found there are looked up by name. A game
  // section is the first of its name, so a match is the section a look-up
  // finds. At a million games the comparisons wait on memory, so the second
  // half of the list is compared on a second processor.
  std::vector<int64_t> found(listed.size(), -1);
  auto compare = [&](size_t from, size_t to) {
    for (size_t j = from; j < to && j < gameAt.size(); ++j)
      if (doc.sectionNameIs(gameAt[j], listed[j])) found[j] = static_cast<int64_t>(gameAt[j]);
  };
  inTwoHalves(listed.size(), 100000, compare);
  std::vector<std::string_view> rest;
  std::vector<size_t> restAt;
  for (size_t j = 0; j < listed.size(); ++j) {
    if (found[j] >= 0) continue;
    rest.push_back(listed[j]);
    restAt.push_back(j);
  }
  std::vector<int64_t> restFound(rest.size());
  doc.sectionNumbers(rest, restFound);
  for (size_t r = 0; r < rest.size(); ++r) found[restAt[r]] = restFound[r];
  for (const int64_t s : found) {
    if (s < 0 || !game[static_cast<size_t>(s)]) ++nowhere;
    else named[static_cast<size_t>(s)] = 1;
  }
  int64_t unlisted = 0;
  for (size_t i = 0; i < named.size(); ++i)
    if (!named[i] && game[i]) ++unlisted;
  if (unnamed + nowhere + beyond + unlisted == 0) return c;
  c.state = ListState::Disagrees;
  std::vector<std::string> parts;
  // Each fault once, in words, singular where it is one.
  if (unnamed) parts.push_back(plural(unnamed, "of its numbers names no game", "of its numbers name no game"));
  if (nowhere)
    parts.push_back(plural(nowhere, "entry names a game that is not in the file",
                           "entries name games that are not in the file"));
  if (beyond) parts.push_back(plural(beyond, "entry has a number past that count", "entries have numbers past that count"));
  if (unlisted)
    parts.push_back(plural(unlisted, "game in the file is missing from it", "games in the file are missing from it"));
  c.problem = "its games list should name " + plural(count, "game", "games") + ", but ";
  for (size_t i = 0; i < parts.size(); ++i)
    c.problem += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return c;
}
}  // namespace

ListCheck checkGamesList() {
  const Expected<inistore::Snapshot> now = inistore::snapshot(datadir::resolve(kFile));
  if (!now) {
    ListCheck c;
    c.state = ListState::Unreadable;
    c.problem = now.error().message;
    return c;
  }
  if (now->missing) return {};
  return examine(*now->doc);
}

bool canRebuild(const ListCheck& c) { return c.state != ListState::Ok && c.state != ListState::Unreadable; }

std::string listNotice(const ListCheck& c) {
  const std::string file = std::string("The games database ") + kFile;
  if (c.state == ListState::Unreadable)
    return file + " cannot be read: " + c.problem +
           ". Vantor goes on without games; put the games database back in place (or remove the item named " +
           kFile + " from the data folder to start a new one) and start Vantor again.";
  return file + " needs repair: " + c.problem + ". The file holds " + plural(c.games, "game", "games") +
         " in its own sections. Rebuild the games list from " + (c.games == 1 ? "it" : "them") +
         ", in the order they stand in the file? The games themselves stay as they are, and the file as it is "
         "now is kept in the backups folder first.";
}

std::string rebuiltNotice(int64_t games) {
  return "The games list was rebuilt and now names " + plural(games, "game", "games") + ".";
}

Expected<int64_t> rebuildGamesList() {
  const std::string path = datadir::resolve(kFile);
  int64_t games = 0;
  std::string copy;  // the file as it was, kept in the backups folder
  const Status rebuilt = inistore::update(path, [&](IniDocument& doc) -> Status {
    if (examine(doc).state == ListState::Ok) {  // mended meanwhile: nothing to do
      games = examine(doc).games;
      return {};
    }
    const std::vector<std::string> names = gameSections(doc);
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(names.size() + 1);
    entries.emplace_back(kCount, std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i) entries.emplace_back(std::to_string(i + 1), names[i]);
    Expected<std::string> kept = backups::keepDatedCopy(path, backups::Change::Rebuild,
                                                          static_cast<int64_t>(names.size()));
    if (!kept)
      return Error{"the file could not be kept in the backups folder first, so the list was not rebuilt (" +
                   kept.error().message + ")"};
    copy = std::move(*kept);
    doc.replaceSection(kMain, entries);
    games = static_cast<int64_t>(names.size());
    return {};
  });
  if (!rebuilt) {
    backups::dropDatedCopy(copy);
    return rebuilt.error();
  }
  if (!copy.empty()) backups::pruneDatedCopies(path, copy);
  return games;
}

}  // namespace vantor::gamesdb
