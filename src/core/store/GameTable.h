#pragma once
// Every game of the database at once, for the rewrites (sort, delete, import)
// that go through the whole collection: each game's values are views into the
// parsed file, which the table keeps alive, so reading 100,000 games copies
// no text.
#include <memory>
#include <string_view>
#include <vector>

#include "ini/IniDocument.h"
#include "store/Gamerec.h"

namespace vantor {

// One game's values, as a Gamerec holds them (without "Game No"). A game read
// from the file also carries its section's lines as they stand (Body), so a
// rewrite keeps every entry of the section, unknown keys too, in its order.
struct GameView {
  std::string_view Section, Gamename, Format, Filename, PicT, PicU, Music, Gamedesc, Map, Walkthrough, ArcadeType;
  std::string_view Body;   // the section's lines, each ended by CR LF
  bool HasBody = false;    // false for a game that has no section in the file yet
  // The parsed file the game was read from and its section's number there.
  const IniDocument* From = nullptr;
  int64_t SectionNo = -1;
};

// Views of a Gamerec's own strings (valid while the Gamerec lives unchanged).
GameView viewOf(const Gamerec& game);
Gamerec recordOf(const GameView& game);

class GameTable {
 public:
  GameTable() : doc_(std::make_shared<const IniDocument>()) {}
  // Games 1..LG no of a parsed database: for each number the first [main]
  // entry naming it, then that section's values (the first of two equal
  // keys wins; "Arcade Type" only for Format "Arcade").
  explicit GameTable(std::shared_ptr<const IniDocument> doc);

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const GameView& operator[](size_t i) const { return rows_[i]; }
  // The rows may be reordered or filtered; they stay valid while the table lives.
  std::vector<GameView>& rows() { return rows_; }
  const std::vector<GameView>& rows() const { return rows_; }

  // The file as it was read (UTF-8, whatever the file's encoding), and the
  // encoding the file had, which a rewrite keeps.
  const IniDocument& document() const { return *doc_; }
  // True when this table was read from exactly `doc` (the same parsed copy).
  bool readFrom(const std::shared_ptr<const IniDocument>& doc) const { return source_ && source_ == doc; }
  bool wasCp1252() const { return cp1252_; }
  bool hadBom() const { return bom_; }

 private:
  bool cp1252_ = false;
  bool bom_ = false;
  std::shared_ptr<const IniDocument> source_;  // the copy handed in
  std::shared_ptr<const IniDocument> doc_;     // the same, or its UTF-8 form
  std::vector<GameView> rows_;
};

}  // namespace vantor
