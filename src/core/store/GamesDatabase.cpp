#include "store/GamesDatabase.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>

#include "common/TwoHalves.h"
#include "ini/DataDirectory.h"
#include "ini/FileLock.h"
#include "ini/HugePages.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"
#include "store/Backups.h"
#include "store/Settings.h"

namespace vantor::gamesdb {

int64_t toNumber(const std::string& text) {
  int64_t n = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  auto [p, ec] = std::from_chars(b, e, n);
  (void)p;
  return ec == std::errc() ? n : 0;
}

int64_t listBound(int64_t count, const IniDocument& doc) {
  return std::clamp<int64_t>(count, 0, static_cast<int64_t>(doc.lineCount()) + 1);
}

int64_t readCount(CDS_CIni& db) {
  std::string count = "0";
  db.ReadValue(kMain, kCount, count);
  return toNumber(count);
}

Status readAllGames(const std::string& file, GameTable& games) {
  Expected<inistore::Snapshot> now = inistore::snapshot(datadir::resolve(file));
  if (!now) return now.error();
  games = GameTable(std::move(now->doc));
  return {};
}

Status readAllGames(const std::string& file, std::vector<Gamerec>& games) {
  GameTable table;
  if (Status read = readAllGames(file, table); !read) return read;
  games.clear();
  games.reserve(table.size());
  for (const GameView& g : table.rows()) games.push_back(recordOf(g));
  return {};
}

namespace {
// "LG no" as the list must hold it: decimal digits only.
bool cleanCount(std::string_view text, int64_t& n) {
  text = text::trim(text);
  if (text.empty() || text.size() > 18) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() && n >= 0 && text[0] != '+';
}

bool hasGameSections(const IniDocument& doc) {
  for (size_t i = 0; i < doc.sectionCount(); ++i)
    if (isGameSection(doc, i)) return true;
  return false;
}

std::string damagedList(const std::string& what) {
  return "The games list of " + std::string(kFile) + " is damaged (" + what + "), so nothing was written. " + kRepairHint;
}
}  // namespace

bool appendGame(CDS_CIni& db, const Gamerec& g) {
  return db.UpdateValues([&](const IniDocument& doc, std::vector<CDS_CIni::Write>& w) -> Status {
    std::string count;
    if (!doc.value(kMain, kCount, count) || count.empty()) count = "0";
    int64_t n = 0;
    if (!cleanCount(count, n)) {
      if (hasGameSections(doc)) return Error{damagedList("\"LG no\" is \"" + count + "\"")};
      n = 0;  // no game to lose: the list starts afresh
    }
    if (!doc.hasSection(kMain) && hasGameSections(doc))
      return Error{damagedList("the file holds games but no [main] list")};
    const std::string no = std::to_string(n + 1);
    std::string taken;
    if (doc.value(kMain, no, taken) && !taken.empty())
      return Error{damagedList("entry " + no + " lies beyond the count " + std::to_string(n))};
    w = {
        {kMain, kCount, no},
        {kMain, no, g.Section},
        {g.Section, "Gamename", g.Gamename},
        {g.Section, "Game No", no},
        {g.Section, "Format", g.Format},
        {g.Section, "Filename", g.Filename},
        {g.Section, "PicT", g.PicT},
        {g.Section, "PicU", g.PicU},
        {g.Section, "Music", g.Music},
        {g.Section, "Gamedesc", g.Gamedesc},
        {g.Section, "Map", g.Map},
        {g.Section, "Walkthrough", g.Walkthrough},
    };
    if (g.Format == kArcade) w.push_back({g.Section, "Arcade Type", g.ArcadeType});
    return {};
  });
}

namespace {
// The rule of isGameSection but the first-of-its-name test, without copying the name.
bool mayBeGameSection(const IniDocument& doc, size_t i) {
  return !doc.sectionNameIs(i, "") && !doc.sectionNameIs(i, kMain) && !doc.sectionHasKey(i, kCount);
}
}  // namespace

bool isGameSection(const IniDocument& doc, size_t i) { return doc.isFirstOfItsName(i) && mayBeGameSection(doc, i); }

std::vector<char> gameSectionFlags(const IniDocument& doc) {
  std::vector<char> game = doc.firstOfTheirNames();
  // The rule of mayBeGameSection through look-ups that build no index, so
  // that at many sections the second half is judged on a second processor.
  auto judge = [&doc, &game](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      if (game[i] && (doc.sectionNameIs(i, "") || doc.sectionNameIs(i, kMain) || doc.sectionHoldsKey(i, kCount)))
        game[i] = 0;
  };
  inTwoHalves(game.size(), 100000, judge);
  return game;
}

Status checkNothingDropped(const IniDocument& doc, const Rewrite& rewrite) {
  std::vector<char> kept(doc.sectionCount(), 0);
  auto keep = [&](std::string_view name) {
    if (const int64_t i = doc.sectionNumber(name); i >= 0) kept[static_cast<size_t>(i)] = 1;
  };
  for (const GameView& g : rewrite.games) {
    if (g.From == &doc && g.SectionNo >= 0) kept[static_cast<size_t>(g.SectionNo)] = 1;  // found when read
    else keep(g.Section);
  }
  for (const std::string& d : rewrite.deleted) keep(d);
  size_t dropped = 0;
  std::string first;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] || !isGameSection(doc, i)) continue;
    if (dropped++ == 0) first = doc.sectionNameAt(i);
  }
  if (dropped == 0) return {};
  return Error{std::string(kNotChanged) + kFile + " holds " + std::to_string(dropped) +
               (dropped == 1 ? " game" : " games") + " (\"" + first +
               "\" first) that its games list does not name, and writing the list as it stands would lose " +
               (dropped == 1 ? "it. " : "them. ") + kRepairHint};
}

namespace {
std::vector<GameView> viewsOf(const std::vector<Gamerec>& games) {
  std::vector<GameView> views;
  views.reserve(games.size());
  for (const Gamerec& g : games) views.push_back(viewOf(g));
  return views;
}
}  // namespace

std::string buildDatabaseText(const std::vector<Gamerec>& games) { return buildDatabaseText(viewsOf(games)); }

namespace {
// A game's section as the file held it, with its new number: the first
// "Game no" entry takes the number (one is added when there is none), and an
// "Arcade Type" stays only for "Arcade" games. Every other line stays as it is.
void appendBody(std::string& t, const GameView& g, std::string_view number) {
  const bool arcade = g.Format == kArcade;
  bool numbered = false;
  const std::string_view body = g.Body;
  // Lines are copied in runs; only a line whose key may be "Game no" or
  // "Arcade Type" is looked at more closely.
  size_t run = 0;
  for (size_t pos = 0; pos < body.size();) {
    size_t end = body.find('\n', pos);
    end = end == std::string_view::npos ? body.size() : end + 1;
    std::string_view line = body.substr(pos, end - pos);
    const size_t lead = line.find_first_not_of(" \t");
    const char first = lead == std::string_view::npos ? '\0' : text::lowerAscii(line[lead]);
    if (first == 'g' || first == 'a') {
      const size_t eq = line.find('=');
      const std::string_view key = eq == std::string_view::npos ? std::string_view() : text::trim(line.substr(0, eq));
      const bool renumber = !numbered && text::equalsNoCase(key, "Game no");
      if (renumber || (!arcade && text::equalsNoCase(key, "Arcade Type"))) {
        t.append(body.substr(run, pos - run));
        if (renumber) {
          numbered = true;
          t.append(key).append("=").append(number).append("\r\n");
        }
        run = end;
      }
    }
    pos = end;
  }
  t.append(body.substr(run));
  if (!numbered) t.append("Game no=").append(number).append("\r\n");
}
}  // namespace

namespace {
// Builds the text of a whole database into `t`. `piece` is called after each
// section (and every few thousand [main] entries), at a line's end: a caller
// that streams the text hands `t` on and empties it there; returning false
// stops the build. `reserve`: build into one allocation of the exact size.
bool buildText(const std::vector<GameView>& allGames, std::string& t, bool reserve,
               const std::function<bool()>& piece) {
  // Entries without a name (a count beyond the listed entries) are no games.
  std::vector<GameView> named;
  const bool ghosts = std::any_of(allGames.begin(), allGames.end(), [](const GameView& g) { return g.Section.empty(); });
  if (ghosts)
    std::copy_if(allGames.begin(), allGames.end(), std::back_inserter(named),
                 [](const GameView& g) { return !g.Section.empty(); });
  const std::vector<GameView>& games = ghosts ? named : allGames;

  // Sections named by two entries are written once, at the first entry's
  // place, with the later game's values and number, as writing them key by
  // key would leave them.
  std::unordered_map<std::string_view, size_t, text::NoCaseHash, text::NoCaseEqual> last;
  last.reserve(games.size());
  for (size_t i = 0; i < games.size(); ++i) last[games[i].Section] = i;
  const bool unique = last.size() == games.size();

  std::vector<size_t> writeFrom;  // for each section written: the game whose values it takes
  std::vector<size_t> writeAt;    // ...and the entry whose spelling of the name it keeps
  if (!unique) {
    std::unordered_map<std::string_view, bool, text::NoCaseHash, text::NoCaseEqual> written;
    for (size_t first = 0; first < games.size(); ++first) {
      if (!written.emplace(games[first].Section, true).second) continue;
      writeAt.push_back(first);
      writeFrom.push_back(last[games[first].Section]);
    }
  }
  last = {};
  const size_t sections = unique ? games.size() : writeAt.size();

  if (reserve) {
    // The exact size, so the text is built in one allocation.
    size_t size = 64;
    for (size_t i = 0; i < games.size(); ++i) size += 24 + games[i].Section.size();
    for (size_t s = 0; s < sections; ++s) {
      const GameView& g = games[unique ? s : writeFrom[s]];
      size += 160 + games[unique ? s : writeAt[s]].Section.size();
      size += g.HasBody ? g.Body.size()
                        : g.Gamename.size() + g.Format.size() + g.Filename.size() + g.PicT.size() + g.PicU.size() +
                              g.Music.size() + g.Gamedesc.size() + g.Map.size() + g.Walkthrough.size() +
                              g.ArcadeType.size();
    }
    t.reserve(size);
    memory::preferHugePages(t.data(), t.capacity());
  }
  char number[24];
  auto num = [&](size_t n) {
    auto [end, ec] = std::to_chars(number, number + sizeof number, n);
    (void)ec;
    return std::string_view(number, static_cast<size_t>(end - number));
  };
  auto line = [&](std::string_view k, std::string_view v) {
    t.append(k);
    t += '=';
    t.append(v);
    t.append("\r\n");
  };
  t.append("[main]\r\n");
  line(kCount, num(games.size()));
  for (size_t i = 0; i < games.size(); ++i) {
    t.append(num(i + 1));
    t += '=';
    t.append(games[i].Section);
    t.append("\r\n");
    if (i % 4096 == 4095 && !piece()) return false;
  }
  for (size_t s = 0; s < sections; ++s) {
    if (!piece()) return false;
    const size_t i = unique ? s : writeFrom[s];
    const GameView& g = games[i];
    t.append("[").append(games[unique ? s : writeAt[s]].Section).append("]\r\n");
    if (g.HasBody) {
      appendBody(t, g, num(i + 1));
      continue;
    }
    line("Gamename", g.Gamename);
    line("Game no", num(i + 1));
    line("Format", g.Format);
    line("Filename", g.Filename);
    line("PicT", g.PicT);
    line("Picu", g.PicU);
    line("Music", g.Music);
    line("Gamedesc", g.Gamedesc);
    line("Map", g.Map);
    line("Walkthrough", g.Walkthrough);
    if (g.Format == kArcade) line("Arcade Type", g.ArcadeType);
  }
  return piece();
}
}  // namespace

std::string buildDatabaseText(const std::vector<GameView>& games) {
  std::string t;
  buildText(games, t, true, [] { return true; });
  return t;
}

bool writeDatabaseText(const std::vector<GameView>& games, const std::function<bool(std::string_view)>& sink) {
  constexpr size_t kPiece = size_t{1} << 20;
  std::string t;
  t.reserve(kPiece + (kPiece >> 2));
  return buildText(games, t, false, [&] {
    if (t.size() < kPiece) return true;
    const bool ok = sink(t);
    t.clear();
    return ok;
  }) && (t.empty() || sink(t));
}

Status replaceDatabase(const std::vector<Gamerec>& games, const std::string& scratchFile,
                       const std::function<void(RewriteStep)>& onStep, backups::Change change) {
  return replaceDatabase(viewsOf(games), scratchFile, onStep, change);
}

namespace {
// A running 64-bit check sum of bytes handed in pieces of any size: four
// lanes of eight bytes each, mixed independently so the processor can work
// on them at once, then folded together with the length.
class CheckSum {
 public:
  void add(std::string_view bytes) {
    size_ += bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    while (pending_ != 0 && p < end) {
      block_[pending_++] = *p++;
      if (pending_ == kBlock) {
        mix(block_);
        pending_ = 0;
      }
    }
    for (; end - p >= static_cast<std::ptrdiff_t>(kBlock); p += kBlock) mix(p);
    while (p < end) block_[pending_++] = *p++;
  }
  uint64_t value() {
    if (pending_ != 0) {
      std::fill(block_ + pending_, block_ + kBlock, 0);
      mix(block_);
      pending_ = 0;
    }
    uint64_t h = size_;
    for (uint64_t l : lane_) h = (h ^ l) * kPrime;
    return h ^ (h >> 31);
  }

 private:
  static constexpr size_t kBlock = 32;
  static constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
  static uint64_t load(const unsigned char* p) {  // little-endian whatever the machine
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i) w = (w << 8) | p[i];
    return w;
  }
  void mix(const unsigned char* p) {
    for (size_t i = 0; i < 4; ++i) {
      uint64_t l = (lane_[i] ^ load(p + 8 * i)) * kPrime;
      lane_[i] = l ^ (l >> 29);
    }
  }
  uint64_t lane_[4] = {1, 2, 3, 4};
  unsigned char block_[kBlock] = {};
  size_t pending_ = 0;
  uint64_t size_ = 0;
};

// Streams the new database into `scratchPath` in the encoding the old file
// had: Windows-1252 stays so unless some text cannot be written in it (then
// the file is written again as UTF-8); a byte-order mark stays. `sum` is the
// check sum of the bytes written.
Expected<uint64_t> writeScratch(const std::string& scratchPath, const std::vector<GameView>& games,
                                const IniDocument& from) {
  for (bool cp1252 : {from.isCp1252(), false}) {
    bool unwritable = false;
    CheckSum check;
    std::string converted;
    Status written = safefile::replace(scratchPath, [&](const safefile::Sink& write) {
      if (from.hasBom()) {
        check.add(IniDocument::kBom);
        if (!write(IniDocument::kBom)) return false;
      }
      return writeDatabaseText(games, [&](std::string_view piece) {
        if (cp1252) {
          if (!text::utf8ToCp1252(piece, converted)) {
            unwritable = true;
            return false;
          }
          piece = converted;
        }
        check.add(piece);
        return write(piece);
      });
    });
    if (written) return check.value();
    if (!unwritable) return written.error();
  }
  return Error{};  // not reached: only a Windows-1252 round finds text it cannot write
}

// The number of games a database names, as its "LG no" says (0 when it says nothing clear).
int64_t gamesListed(const IniDocument& doc) {
  std::string count;
  int64_t n = 0;
  return doc.value(kMain, kCount, count) && cleanCount(count, n) ? n : 0;
}

uint64_t checkSumOf(std::string_view bytes) {
  CheckSum c;
  c.add(bytes);
  return c.value();
}

// A whole rewrite while holding the database's lock: `fill` gets the file as
// it is now (read again under the lock) and says what to write.
// `release` drops what the caller holds of the file as it was read. The new
// text is streamed to the scratch file and never held next to the old one:
// once everything old is dropped, the scratch file is read back, checked
// against what was written, and becomes the database and its parsed copy.
Status rewriteLocked(const std::string& scratchFile,
                     const std::function<Status(const std::shared_ptr<const IniDocument>&, Rewrite&)>& fill,
                     const std::function<void(RewriteStep)>& onStep, backups::Change change,
                     const std::function<void()>& release = {}) {
  const std::string scratchPath = datadir::resolve(scratchFile);
  const std::string dbPath = datadir::resolve(kFile);
  FileLock lock;
  if (Status locked = lock.acquire(dbPath); !locked) return locked;
  Expected<inistore::Snapshot> now = inistore::snapshot(dbPath, true);
  if (!now) return now.error();
  const bool existed = !now->missing;
  std::shared_ptr<const IniDocument> doc = std::move(now->doc);
  Rewrite out;
  if (Status filled = fill(doc, out); !filled) return filled;
  if (Status whole = checkNothingDropped(*doc, out); !whole) return whole;
  // The database as it is goes to the backups folder before anything is
  // written; a rewrite whose old database could not be kept does not run.
  std::string copy;
  if (existed) {
    Expected<std::string> kept = backups::keepDatedCopy(dbPath, change, gamesListed(*doc));
    if (!kept) return kept.error();
    copy = std::move(*kept);
  }
  // Any later failure leaves the database as it was, and no copy of it.
  auto fail = [&copy](Error e) -> Status {
    backups::dropDatedCopy(copy);
    return e;
  };
  // The next read of either file parses it from disk.
  inistore::forget(scratchPath);
  inistore::forget(dbPath);
  const Expected<uint64_t> sum = writeScratch(scratchPath, out.games, *doc);
  out = Rewrite();
  if (release) release();
  doc.reset();
  if (!sum) return fail(sum.error());
  if (onStep) onStep(RewriteStep::ScratchWritten);
  Expected<std::string> bytes = safefile::readWhole(scratchPath);
  if (!bytes) return fail(bytes.error());
  if (checkSumOf(*bytes) != *sum)
    return fail(Error{scratchFile +
                      " was changed by another program while it was written, so the database was not replaced"});
  if (Status replaced = safefile::replace(dbPath, *bytes); !replaced) return fail(replaced.error());
  if (existed) backups::pruneDatedCopies(dbPath, copy);
  // What was just written is the database's content now: the list and the
  // current game are read from it, not from the file read and parsed again.
  inistore::adopt(dbPath, std::move(*bytes));
  if (onStep) onStep(RewriteStep::DatabaseReplaced);
  return {};
}
}  // namespace

Status replaceDatabase(const std::vector<GameView>& games, const std::string& scratchFile,
                       const std::function<void(RewriteStep)>& onStep, backups::Change change) {
  return rewriteLocked(scratchFile, [&](const std::shared_ptr<const IniDocument>&, Rewrite& out) {
    out.games = games;
    return Status();
  }, onStep, change);
}

Status rewriteDatabase(const std::string& scratchFile, const RewritePlan& plan,
                       const std::function<void(RewriteStep)>& onStep, const GameTable* known,
                       backups::Change change) {
  GameTable table;
  return rewriteLocked(scratchFile, [&](const std::shared_ptr<const IniDocument>& doc, Rewrite& out) {
    table = known && known->readFrom(doc) ? *known : GameTable(doc);
    return plan(table, out);
  }, onStep, change, [&] { table = GameTable(); });
}

Status restoreDatabase(const std::string& bytes) {
  const std::string dbPath = datadir::resolve(kFile);
  FileLock lock;
  if (Status locked = lock.acquire(dbPath); !locked) return locked;
  inistore::forget(dbPath);
  struct stat st {};
  std::string copy;
  if (::stat(dbPath.c_str(), &st) == 0) {
    Expected<inistore::Snapshot> now = inistore::snapshot(dbPath, true);
    const int64_t games = now && now->doc ? gamesListed(*now->doc) : 0;
    Expected<std::string> kept = backups::keepDatedCopy(dbPath, backups::Change::Restore, games);
    if (!kept) return kept.error();
    copy = std::move(*kept);
  }
  if (Status replaced = safefile::replace(dbPath, bytes); !replaced) {
    backups::dropDatedCopy(copy);
    return replaced;
  }
  if (!copy.empty()) backups::pruneDatedCopies(dbPath, copy);
  return {};
}

std::vector<std::string> dataFileNames() { return {settings::kFile, kFile, kSortScratch, kDeleteScratch}; }

}  // namespace vantor::gamesdb
