#pragma once
// One INI file held in memory. The text is kept exactly as it will be
// written (every line ended by CR LF), and each line is indexed by offset, so
// a write touches only the line it changes and every other line stays byte
// for byte as it was. Lookups follow the profile-file rules: section and key
// names match without regard to letter case, the first occurrence wins, a new
// key goes to the end of its section and a new section to the end of the file.
//
// Files that are not valid UTF-8 are taken as Windows-1252: names and values
// are handed out as UTF-8 and written back in the file's own encoding. A
// UTF-8 byte-order mark is recognised and kept.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ini/MappedFile.h"
#include "ini/Text.h"

namespace vantor {

class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument parse(std::string bytes);
  // The same over a mapped file, which the document then holds instead of a
  // copy (until its first change, which takes a copy).
  static IniDocument parse(std::shared_ptr<const MappedFile> file);

  static constexpr std::string_view kBom = "\xEF\xBB\xBF";

  // The bytes to store: every line followed by CR LF (after the byte-order
  // mark when the file has one).
  std::string_view text() const { return mapped_ ? mapped_->text() : std::string_view(text_); }
  // The mapped file the text is read from, if it is.
  const MappedFile* mappedFile() const { return mapped_.get(); }
  bool isCp1252() const { return cp1252_; }
  bool hasBom() const { return bom_; }

  // A single value, read as the profile functions read it: a value in
  // matching double or single quotes comes without them.
  bool value(std::string_view section, std::string_view key, std::string& out) const;
  // The same, except that an empty value counts as missing, and `out` is
  // assigned (reusing its storage) only when a value is found.
  bool nonEmptyValue(std::string_view section, std::string_view key, std::string& out) const;
  // Entries of a section in file order; false when the section is missing.
  bool entries(std::string_view section, std::vector<std::pair<std::string, std::string>>& out) const;
  // Calls `visit(key, value)` for each entry of a section in file order,
  // without copying; false when the section is missing. In a UTF-8 file the
  // views point into text() and stay valid as long as the document is unchanged.
  template <typename Visit>
  bool forEachEntry(std::string_view section, Visit&& visit) const {
    const Section* s = findSection(section);
    if (!s) return false;
    forEachEntryAt(static_cast<size_t>(s - sections_.data()), visit);
    return true;
  }
  // The same for section number i (see sectionNumber).
  template <typename Visit>
  void forEachEntryAt(size_t i, Visit&& visit) const {
    forEachEntryAt(i, 0, sectionLinesAt(i), visit);
  }
  // The same for the lines [from, to) after section i's header, so that a
  // long section may be walked in parts.
  template <typename Visit>
  void forEachEntryAt(size_t i, size_t from, size_t to, Visit&& visit) const {
    const uint32_t first = sections_[i].header + 1;
    for (auto l = static_cast<uint32_t>(first + from); l < first + to; ++l) {
      if (lines_[l].kind() != Kind::Entry) continue;
      if (cp1252_) {
        visit(std::string_view(keyOf(l)), std::string_view(valueOf(l)));
      } else {
        auto [key, value] = splitEntry(lineText(l));
        visit(key, value);
      }
    }
  }
  // The entry lines of section i as they stand in text(), in file order
  // (in a UTF-8 file, what forEachEntryAt splits into key and value).
  template <typename Visit>
  void forEachEntryLineAt(size_t i, Visit&& visit) const {
    const Section* s = &sections_[i];
    for (uint32_t l = s->header + 1; l < s->end; ++l)
      if (lines_[l].kind() == Kind::Entry) visit(lineText(l));
  }
  // The lines after a section's header, up to the next section (0 when the
  // section is missing): room enough for its entries.
  size_t sectionLineCount(std::string_view section) const {
    const Section* s = findSection(section);
    return s ? s->end - s->header - 1 : 0;
  }
  size_t sectionLinesAt(size_t i) const { return sections_[i].end - sections_[i].header - 1; }
  std::vector<std::string> sectionNames() const;
  // The lines of section i after its header, up to its last line that is
  // not blank, as they stand in text().
  std::string_view sectionBodyAt(size_t i) const;
  // Sections by number, in file order: the number of the first section
  // called `section` (-1 when none), and the name of section i.
  size_t sectionCount() const { return sections_.size(); }
  int64_t sectionNumber(std::string_view section) const;
  // sectionNumber of many names at once (out[i] for names[i]); the look-ups
  // are interleaved so that their waits for memory overlap.
  void sectionNumbers(std::span<const std::string_view> names, std::span<int64_t> out) const;
  std::string sectionNameAt(size_t i) const;
  // Questions about section i that need no copy of its name: whether it is
  // called `name` (letter case ignored), whether it is the first section of
  // its name (the one every lookup finds), and whether it holds `key`.
  bool sectionNameIs(size_t i, std::string_view name) const { return sectionIs(i, name); }
  bool isFirstOfItsName(size_t i) const;
  // The same for every section at once: element i is 1 when section i is
  // the first of its name. One pass over the index, no name looked at.
  std::vector<char> firstOfTheirNames() const;
  // Builds now the key index that the first look-up in a long section would
  // build (a thread of its own can take that wait off the first reader).
  void prepareKeyIndex(std::string_view section) const;
  bool sectionHasKey(size_t i, std::string_view key) const { return findKey(sections_[i], i, key) >= 0; }
  // The same by a look through the section's lines, which builds no index:
  // several threads may ask at once.
  bool sectionHoldsKey(size_t i, std::string_view key) const {
    for (uint32_t l = sections_[i].header + 1; l < sections_[i].end; ++l)
      if (lines_[l].kind() == Kind::Entry && keyIs(l, key)) return true;
    return false;
  }
  bool hasSection(std::string_view section) const;
  // The name of the first section called `section` (letter case ignored) as
  // the file spells it; false when there is none.
  bool sectionSpelling(std::string_view section, std::string& out) const;

  // Mutations; the caller has already refused names and values with line
  // breaks. A Windows-1252 file that cannot hold the new text is converted
  // to UTF-8 as a whole first.
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  void replaceSection(std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& entries);
  // Takes the first section of that name out with its header and entries
  // (the blank lines after it go too); nothing when there is none.
  void removeSection(std::string_view section);

  size_t lineCount() const { return lines_.size(); }

 private:
  enum class Kind : uint8_t { Blank, Comment, Section, Entry, Other };
  // A line's offset in the text and its kind in one word. Lines follow one
  // another in the text, each ended by CR LF, so a line ends two bytes
  // before the next one starts (the last one two bytes before the text ends).
  struct Line {
    uint64_t word;
    static Line at(uint64_t off, Kind kind) { return {off << 3 | static_cast<uint64_t>(kind)}; }
    uint64_t off() const { return word >> 3; }
    Kind kind() const { return static_cast<Kind>(word & 7); }
    void setKind(Kind kind) { word = (word & ~uint64_t{7}) | static_cast<uint64_t>(kind); }
    void shift(int64_t bytes) { word += static_cast<uint64_t>(bytes) << 3; }
  };
  struct Section {
    uint32_t header;  // line index of the "[name]" line
    uint32_t end;     // one past the section's last line
  };
  // The keys of a long section: an open-addressing table of line offsets from
  // the section's header (0 marks a free slot), hashed by the key as written,
  // letter case ignored. The keys themselves stay in the text.
  struct KeyIndex {
    std::vector<uint32_t> cells;
    size_t used = 0;
  };

  static std::pair<std::string_view, std::string_view> splitEntry(std::string_view line);
  // What a line is; `hasEquals`: whether it holds a '='.
  static Kind kindOf(std::string_view line, bool hasEquals);
  // The name in a section's header line, as written.
  static std::string_view headerName(std::string_view line);
  // Indexes the lines of `t` from `start` on, and lists its sections with
  // the hashes of their names, when every line ends in CR LF; false, with
  // nothing indexed, otherwise.
  bool indexCrLfLines(std::string_view t, size_t start, std::vector<uint64_t>& hashes);
  // The section table over sections_; `hashes` are their names' hashes in a
  // UTF-8 file (unused in a Windows-1252 one).
  void indexSections(const std::vector<uint64_t>& hashes);
  std::string_view lineText(uint32_t i) const {
    const std::string_view t = text();
    const uint64_t off = lines_[i].off();
    const uint64_t end = (i + 1 < lines_.size() ? lines_[i + 1].off() : t.size()) - 2;
    return {t.data() + off, end - off};
  }
  // Indexes the text as it stands, normalising its line ends where needed.
  void indexText();
  // Makes text_ the text, for a change.
  void ownText();
  std::string decode(std::string_view raw) const;
  // The value's bytes as the file holds them, blanks and matching quotes
  // taken off; false when the section or key is missing.
  bool rawValue(std::string_view section, std::string_view key, std::string_view& out) const;
  std::string encode(std::string_view utf8) const;
  void prepareEncoding(const std::vector<std::string_view>& parts);
  std::string sectionNameOf(uint32_t line) const;
  std::string keyOf(uint32_t line) const;
  std::string valueOf(uint32_t line) const;
  const Section* findSection(std::string_view section) const;
  // findSection for a name already hashed.
  const Section* findSectionFrom(size_t hash, std::string_view section) const;
  int64_t findKey(const Section& s, size_t sectionNo, std::string_view key) const;
  std::string_view rawKeyOf(uint32_t line) const;
  size_t keyHash(uint32_t line) const;
  bool keyIs(uint32_t line, std::string_view key) const;
  // Adds the key of `line` unless the section has it already (the first wins).
  void indexKey(KeyIndex& idx, uint32_t header, uint32_t line, size_t hash) const;
  void rebuildSectionIndex();
  void convertToUtf8();
  void spliceLines(uint32_t first, uint32_t count, const std::vector<std::string>& newLines);

  std::string text_;  // the text, unless it is read from mapped_
  std::shared_ptr<const MappedFile> mapped_;
  bool cp1252_ = false;
  bool bom_ = false;
  // Whether some entry's key is blank ("=value"): only then can an empty
  // key be found, and a look for one need not index a long section.
  bool blankKeys_ = false;
  static bool keyIsBlank(std::string_view entryLine) { return text::trim(entryLine).front() == '='; }
  std::vector<Line> lines_;
  std::vector<Section> sections_;
  // Name -> first section of that name, letter case ignored: an
  // open-addressing table, at most half full, hashed by the name as its
  // header line spells it. A cell holds the section's number plus one in its
  // low half (0 marks a free cell) and the high half of the name's hash in
  // its high half, so that a name meeting another's cell is nearly always
  // told apart without a look at that section's header in the text. The
  // names stay in the text, so the table holds no copy of them and outlives
  // any change of the text that keeps the sections' numbers.
  std::vector<uint64_t> sectionCells_;
  static uint64_t cellOf(size_t sectionNo, size_t hash) {
    return (uint64_t{hash} & 0xFFFFFFFF00000000ull) | (sectionNo + 1);
  }
  static uint32_t sectionIn(uint64_t cell) { return static_cast<uint32_t>(cell); }  // number + 1
  static bool hashFits(uint64_t cell, size_t hash) { return ((cell ^ uint64_t{hash}) >> 32) == 0; }
  size_t sectionsIndexed_ = 0;
  std::string_view rawSectionName(uint32_t line) const;
  size_t sectionHash(size_t sectionNo) const;
  bool sectionIs(size_t sectionNo, std::string_view name) const;
  // Adds section number i unless a section of its name is indexed already.
  void indexSection(size_t i);
  // Key indexes are built lazily for long sections (the games list has one
  // entry per game). Readers on several threads may build and use them at
  // once: the table of them is kept under a lock, and an index, once built,
  // is not changed until the document is.
  mutable std::unordered_map<uint32_t, std::unique_ptr<KeyIndex>> keyIndexes_;
  struct KeyIndexLock {  // a lock that a moved document does not take along
    mutable std::mutex mutex;
    KeyIndexLock() = default;
    KeyIndexLock(KeyIndexLock&&) noexcept {}
    KeyIndexLock& operator=(KeyIndexLock&&) noexcept { return *this; }
  };
  KeyIndexLock keyIndexLock_;
  // The index of section i (at `s`), built first if need be.
  const KeyIndex* keyIndexOf(const Section& s, size_t sectionNo) const;
};

}  // namespace vantor
