#include "store/GameTable.h"

#include <array>
#include <charconv>

#include "ini/HugePages.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"

namespace vantor {
namespace {

// The game number a [main] key names: only the plain spelling "1", "2", ...
// is the key a lookup of that number finds.
int64_t gameNumber(std::string_view key) {
  if (key.empty() || key.size() > 18 || key[0] == '0') return 0;
  int64_t k = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
  return ec == std::errc() && end == key.data() + key.size() ? k : 0;
}

}  // namespace

GameView viewOf(const Gamerec& g) {
  return {g.Section, g.Gamename, g.Format, g.Filename, g.PicT, g.PicU, g.Music, g.Gamedesc, g.Map, g.Walkthrough,
          g.ArcadeType, {}, false, nullptr, -1};
}

Gamerec recordOf(const GameView& v) {
  Gamerec g;
  g.Section = v.Section;
  g.Gamename = v.Gamename;
  g.Format = v.Format;
  g.Filename = v.Filename;
  g.PicT = v.PicT;
  g.PicU = v.PicU;
  g.Music = v.Music;
  g.Gamedesc = v.Gamedesc;
  g.Map = v.Map;
  g.Walkthrough = v.Walkthrough;
  g.ArcadeType = v.ArcadeType;
  return g;
}

GameTable::GameTable(std::shared_ptr<const IniDocument> doc) {
  // Views need the text as UTF-8; a Windows-1252 file is read from a
  // converted copy.
  source_ = doc;
  cp1252_ = doc->isCp1252();
  bom_ = doc->hasBom();
  if (cp1252_) doc = std::make_shared<const IniDocument>(IniDocument::parse(text::cp1252ToUtf8(doc->text())));
  doc_ = std::move(doc);

  // "LG no" and the section name of each game, from one pass over [main];
  // the first of two equal keys wins.
  std::string_view count;
  bool counted = false;
  std::vector<std::pair<int64_t, std::string_view>> numbered;
  doc_->forEachEntry(gamesdb::kMain, [&](std::string_view key, std::string_view value) {
    if (const int64_t k = gameNumber(key); k > 0) {
      numbered.emplace_back(k, value);
    } else if (!counted && text::equalsNoCase(key, gamesdb::kCount)) {
      counted = true;
      count = value;
    }
  });
  const auto rows = static_cast<size_t>(gamesdb::listBound(gamesdb::toNumber(std::string(count)), *doc_));
  memory::reserveLarge(rows_, rows);
  rows_.resize(rows);
  std::vector<bool> named(rows);
  for (const auto& [k, name] : numbered) {
    const auto i = static_cast<size_t>(k - 1);
    if (i >= rows || named[i]) continue;
    named[i] = true;
    rows_[i].Section = name;
  }

  static constexpr std::array<std::string_view, 10> kKeys{"Gamename", "Format",   "Filename", "PicT",        "PicU",
                                                          "Music",    "Gamedesc", "Map",      "Walkthrough", "Arcade Type"};
  for (GameView& g : rows_) {
    std::string_view* fields[] = {&g.Gamename, &g.Format,   &g.Filename, &g.PicT,        &g.PicU,
                                  &g.Music,    &g.Gamedesc, &g.Map,      &g.Walkthrough, &g.ArcadeType};
    std::array<bool, kKeys.size()> seen{};
    g.From = doc_.get();
    g.SectionNo = g.Section.empty() ? -1 : doc_->sectionNumber(g.Section);
    if (g.SectionNo >= 0) {
      const auto at = static_cast<size_t>(g.SectionNo);
      doc_->forEachEntryAt(at, [&](std::string_view key, std::string_view value) {
        for (size_t i = 0; i < kKeys.size(); ++i)
          if (!seen[i] && text::equalsNoCase(key, kKeys[i])) {
            seen[i] = true;
            *fields[i] = value;
            break;
          }
      });
      g.Body = doc_->sectionBodyAt(at);
      g.HasBody = true;
    }
    if (g.Format != gamesdb::kArcade) g.ArcadeType = {};
  }
}

}  // namespace vantor
