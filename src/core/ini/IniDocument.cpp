#include "ini/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ini/HugePages.h"
#include "ini/Text.h"

namespace vantor {

namespace {
constexpr uint32_t kIndexedSectionSize = 24;

// Splits on CR LF, LF or CR. Returns the lines without their ends.
std::vector<std::string_view> splitLines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      out.push_back(s.substr(start, i - start));
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < s.size()) out.push_back(s.substr(start));
  return out;
}

}  // namespace

IniDocument::Kind IniDocument::kindOf(std::string_view line, bool hasEquals) {
  if (line.empty()) return Kind::Blank;
  char first = line[0];
  if (first == ' ' || first == '\t') {
    const std::string_view trimmed = text::trim(line);
    if (trimmed.empty()) return Kind::Blank;
    first = trimmed[0];
  }
  if (first == ';') return Kind::Comment;
  if (first == '[') return Kind::Section;
  return hasEquals ? Kind::Entry : Kind::Other;
}

std::string_view IniDocument::headerName(std::string_view line) {
  std::string_view l = text::trim(line);
  l.remove_prefix(1);  // '['
  size_t close = l.rfind(']');
  if (close != std::string_view::npos) l = l.substr(0, close);
  return text::trim(l);
}

namespace {
// Where the line feeds, carriage returns and equals signs stand in the 16
// bytes at p: bit j set for byte j.
struct Marks {
  unsigned lf, cr, eq;
};
inline Marks marksOf(const char* p) {
#if defined(__SSE2__)
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  auto mask = [&](char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
  };
  return {mask('\n'), mask('\r'), mask('=')};
#else
  Marks m{0, 0, 0};
  for (unsigned j = 0; j < 16; ++j) {
    m.lf |= unsigned{p[j] == '\n'} << j;
    m.cr |= unsigned{p[j] == '\r'} << j;
    m.eq |= unsigned{p[j] == '='} << j;
  }
  return m;
#endif
}
}  // namespace

bool IniDocument::indexCrLfLines(std::string_view t, size_t start, std::vector<uint64_t>& hashes) {
  lines_.clear();
  sections_.clear();
  hashes.clear();
  blankKeys_ = false;
  // Every line must end in CR LF, the last one included, and no CR may
  // stand alone; anything else is left to the caller to normalise.
  if (t.empty()) return true;
  if (t.size() < 2 || t[t.size() - 2] != '\r' || t.back() != '\n') return false;
  size_t lineStart = start;
  int64_t lastEquals = -1;  // where the last '=' seen stands
  unsigned carry = 0;  // 1 when the block before ended in a CR
  bool ok = true;
  // One line ended by the line feed at `lf`.
  auto lineAt = [&](size_t lf) {
    if (lf == lineStart || t[lf - 1] != '\r') {
      ok = false;
      return;
    }
    const size_t end = lf - 1;
    const std::string_view line = t.substr(lineStart, end - lineStart);
    const Kind kind = kindOf(line, lastEquals >= static_cast<int64_t>(lineStart));
    if (kind == Kind::Section) {
      if (!sections_.empty()) sections_.back().end = static_cast<uint32_t>(lines_.size());
      sections_.push_back({static_cast<uint32_t>(lines_.size()), 0});
      hashes.push_back(text::NoCaseHash{}(headerName(line)));
    } else if (kind == Kind::Entry && !blankKeys_) {
      blankKeys_ = keyIsBlank(line);
    }
    lines_.push_back(Line::at(lineStart, kind));
    lineStart = lf + 1;
  };
  // A fair guess at the number of lines and sections saves the vectors'
  // regrowth; room reserved and not used costs no memory.
  lines_.reserve((t.size() - start) / 32 + 16);
  memory::preferHugePages(lines_.data(), lines_.capacity() * sizeof(Line));
  memory::reserveLarge(sections_, (t.size() - start) / 256 + 16);
  memory::reserveLarge(hashes, sections_.capacity());
  size_t i = start;
  for (; i + 16 <= t.size() && ok; i += 16) {
    const Marks m = marksOf(t.data() + i);
    // Each CR followed by an LF and each LF preceded by a CR.
    if ((((m.cr << 1) | carry) & 0xFFFFu) != m.lf) {
      ok = false;
      break;
    }
    carry = m.cr >> 15;
    for (unsigned lf = m.lf; lf != 0; lf &= lf - 1) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(lf));
      if (const unsigned before = m.eq & ((1u << bit) - 1)) lastEquals = static_cast<int64_t>(i + 31 - __builtin_clz(before));
      lineAt(i + bit);
    }
    if (m.eq) lastEquals = static_cast<int64_t>(i + 31 - __builtin_clz(m.eq));
  }
  if (ok && carry && (i >= t.size() || t[i] != '\n')) ok = false;
  for (; i < t.size() && ok; ++i) {
    if (t[i] == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n')) ok = false;
    if (t[i] == '=') lastEquals = static_cast<int64_t>(i);
    if (t[i] == '\n') lineAt(i);
  }
  if (!ok || lineStart != t.size()) {
    lines_.clear();
    sections_.clear();
    return false;
  }
  if (!sections_.empty()) sections_.back().end = static_cast<uint32_t>(lines_.size());
  return true;
}

IniDocument IniDocument::parse(std::string bytes) {
  IniDocument doc;
  doc.text_ = std::move(bytes);
  doc.indexText();
  return doc;
}

IniDocument IniDocument::parse(std::shared_ptr<const MappedFile> file) {
  IniDocument doc;
  doc.mapped_ = std::move(file);
  doc.indexText();
  return doc;
}

void IniDocument::indexText() {
  const std::string_view t = text();
  // A byte-order mark stays at the start of the text; the lines begin after it.
  bom_ = t.substr(0, kBom.size()) == kBom;
  const size_t start = bom_ ? kBom.size() : 0;
  if (bom_ && t.size() == kBom.size()) {
    // Nothing but the mark: no line yet, so the first header written goes
    // right after it, with no empty line between.
    cp1252_ = false;
    std::vector<uint64_t> none;
    indexCrLfLines(std::string_view(), 0, none);
    indexSections(none);
    return;
  }
  // Whether the text is UTF-8 is asked on a second processor while the lines
  // are indexed, for a text of many megabytes; the sections' names are
  // hashed for the table once the answer is in.
  bool utf8 = true;
  std::thread check;
  if (t.size() >= (size_t{8} << 20)) {
    try {
      check = std::thread([&utf8, t] { utf8 = text::isValidUtf8(t); });
    } catch (const std::system_error&) {
    }
  }
  if (!check.joinable()) utf8 = text::isValidUtf8(t);
  std::vector<uint64_t> hashes;
  const bool crlf = indexCrLfLines(t, start, hashes);
  if (check.joinable()) check.join();
  cp1252_ = !utf8;
  if (crlf) {
    indexSections(hashes);
    return;
  }
  // Other line ends are written as CR LF from now on.
  const std::vector<std::string_view> parts = splitLines(t);
  std::string normal;
  normal.reserve(t.size() + parts.size() + 2);
  memory::preferHugePages(normal.data(), normal.capacity());
  for (auto p : parts) {
    normal.append(p);
    normal.append("\r\n");
  }
  text_ = std::move(normal);
  mapped_.reset();
  indexCrLfLines(text_, start, hashes);
  indexSections(hashes);
}

void IniDocument::ownText() {
  if (!mapped_) return;
  const std::string_view t = mapped_->text();
  std::string own;
  memory::reserveLarge(own, t.size() + t.size() / 8);
  own.append(t);
  text_ = std::move(own);
  mapped_.reset();
}

void IniDocument::indexSections(const std::vector<uint64_t>& hashes) {
  sectionsIndexed_ = 0;
  keyIndexes_.clear();
  size_t cells = 64;
  while (cells < 2 * sections_.size()) cells *= 2;
  memory::assignLarge(sectionCells_, cells);
  if (cp1252_) {  // hashed by the names decoded
    for (size_t i = 0; i < sections_.size(); ++i) indexSection(i);
    return;
  }
  // In file order, so the first section of a name is the one kept; the
  // cells of a batch are asked for ahead, their waits for memory overlapping.
  const size_t mask = cells - 1;
  constexpr size_t kBatch = 16;
  for (size_t b = 0; b < sections_.size(); b += kBatch) {
    const size_t m = std::min(kBatch, sections_.size() - b);
    for (size_t j = 0; j < m; ++j) __builtin_prefetch(&sectionCells_[hashes[b + j] & mask]);
    for (size_t j = 0; j < m; ++j) {
      const size_t i = b + j;
      for (size_t p = hashes[i] & mask;; p = (p + 1) & mask) {
        const uint64_t cell = sectionCells_[p];
        if (cell == 0) {
          sectionCells_[p] = cellOf(i, hashes[i]);
          ++sectionsIndexed_;
          break;
        }
        if (hashFits(cell, hashes[i]) && sectionIs(sectionIn(cell) - 1, rawSectionName(sections_[i].header))) break;
      }
    }
  }
}

void IniDocument::rebuildSectionIndex() {
  sections_.clear();
  std::vector<uint64_t> hashes;
  for (uint32_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind() != Kind::Section) continue;
    if (!sections_.empty()) sections_.back().end = i;
    sections_.push_back({i, static_cast<uint32_t>(lines_.size())});
    if (!cp1252_) hashes.push_back(text::NoCaseHash{}(rawSectionName(i)));
  }
  indexSections(hashes);
}

std::string_view IniDocument::rawSectionName(uint32_t line) const { return headerName(lineText(line)); }

// In a Windows-1252 file the name is hashed and compared as UTF-8, as
// callers spell it.
size_t IniDocument::sectionHash(size_t sectionNo) const {
  const uint32_t header = sections_[sectionNo].header;
  return cp1252_ ? text::NoCaseHash{}(sectionNameOf(header)) : text::NoCaseHash{}(rawSectionName(header));
}

bool IniDocument::sectionIs(size_t sectionNo, std::string_view name) const {
  const uint32_t header = sections_[sectionNo].header;
  return cp1252_ ? text::equalsNoCase(sectionNameOf(header), name) : text::equalsNoCase(rawSectionName(header), name);
}

void IniDocument::indexSection(size_t i) {
  if (2 * (sectionsIndexed_ + 1) > sectionCells_.size()) {
    // Full: a table twice the size, filled again in file order.
    std::vector<uint64_t> old(std::max<size_t>(64, 2 * sectionCells_.size()), 0);
    sectionCells_.swap(old);
    sectionsIndexed_ = 0;
    for (uint64_t cell : old)
      if (cell != 0 && sectionIn(cell) - 1 != i) indexSection(sectionIn(cell) - 1);
  }
  const size_t mask = sectionCells_.size() - 1;
  const std::string name = cp1252_ ? sectionNameOf(sections_[i].header) : std::string();
  const std::string_view n = cp1252_ ? std::string_view(name) : rawSectionName(sections_[i].header);
  const size_t hash = text::NoCaseHash{}(n);
  for (size_t p = hash & mask;; p = (p + 1) & mask) {
    const uint64_t cell = sectionCells_[p];
    if (cell == 0) {
      sectionCells_[p] = cellOf(i, hash);
      ++sectionsIndexed_;
      return;
    }
    // The first section of a name is the one found.
    if (hashFits(cell, hash) && sectionIs(sectionIn(cell) - 1, n)) return;
  }
}

std::string IniDocument::decode(std::string_view raw) const {
  return cp1252_ ? text::cp1252ToUtf8(raw) : std::string(raw);
}

std::string IniDocument::encode(std::string_view utf8) const {
  if (!cp1252_) return std::string(utf8);
  std::string out;
  text::utf8ToCp1252(utf8, out);  // prepareEncoding made sure it fits
  return out;
}

void IniDocument::prepareEncoding(const std::vector<std::string_view>& parts) {
  if (!cp1252_) return;
  std::string tmp;
  for (auto p : parts) {
    if (!text::utf8ToCp1252(p, tmp)) {
      convertToUtf8();
      return;
    }
  }
}

void IniDocument::convertToUtf8() {
  const size_t skip = bom_ ? kBom.size() : 0;
  const std::string_view t = text();
  *this = parse(std::string(t.substr(0, skip)) + text::cp1252ToUtf8(t.substr(skip)));
  cp1252_ = false;
}

std::string IniDocument::sectionNameOf(uint32_t line) const {
  std::string_view l = text::trim(lineText(line));
  l.remove_prefix(1);  // '['
  size_t close = l.rfind(']');
  if (close != std::string_view::npos) l = l.substr(0, close);
  return decode(text::trim(l));
}

std::pair<std::string_view, std::string_view> IniDocument::splitEntry(std::string_view line) {
  const size_t eq = line.find('=');
  return {text::trim(line.substr(0, eq)), text::trim(line.substr(eq + 1))};
}

std::string IniDocument::keyOf(uint32_t line) const {
  std::string_view l = lineText(line);
  return decode(text::trim(l.substr(0, l.find('='))));
}

std::string IniDocument::valueOf(uint32_t line) const {
  std::string_view l = lineText(line);
  return decode(text::trim(l.substr(l.find('=') + 1)));
}

const IniDocument::Section* IniDocument::findSection(std::string_view section) const {
  if (sectionCells_.empty()) return nullptr;
  return findSectionFrom(text::NoCaseHash{}(section), section);
}

const IniDocument::Section* IniDocument::findSectionFrom(size_t hash, std::string_view section) const {
  const size_t mask = sectionCells_.size() - 1;
  for (size_t p = hash & mask;; p = (p + 1) & mask) {
    const uint64_t cell = sectionCells_[p];
    if (cell == 0) return nullptr;
    if (hashFits(cell, hash) && sectionIs(sectionIn(cell) - 1, section)) return &sections_[sectionIn(cell) - 1];
  }
}

std::string_view IniDocument::rawKeyOf(uint32_t line) const {
  std::string_view l = lineText(line);
  return text::trim(l.substr(0, l.find('=')));
}

// In a Windows-1252 file the key is hashed and compared as UTF-8, as callers
// spell it; two keys of the file compare the same either way.
size_t IniDocument::keyHash(uint32_t line) const {
  return cp1252_ ? text::NoCaseHash{}(keyOf(line)) : text::NoCaseHash{}(rawKeyOf(line));
}

bool IniDocument::keyIs(uint32_t line, std::string_view key) const {
  if (cp1252_) return text::equalsNoCase(keyOf(line), key);
  // Most lines differ at their first letter.
  const std::string_view l = lineText(line);
  if (!key.empty() && !l.empty() && l[0] != ' ' && l[0] != '\t' &&
      text::lowerAscii(l[0]) != text::lowerAscii(key[0]))
    return false;
  return text::equalsNoCase(rawKeyOf(line), key);
}

void IniDocument::indexKey(KeyIndex& idx, uint32_t header, uint32_t line, size_t hash) const {
  const size_t mask = idx.cells.size() - 1;
  for (size_t p = hash & mask;; p = (p + 1) & mask) {
    const uint32_t at = idx.cells[p];
    if (at == 0) {
      idx.cells[p] = line - header;
      ++idx.used;
      return;
    }
    if (text::equalsNoCase(rawKeyOf(header + at), rawKeyOf(line))) return;
  }
}

const IniDocument::KeyIndex* IniDocument::keyIndexOf(const Section& s, size_t sectionNo) const {
  {
    const std::lock_guard lock(keyIndexLock_.mutex);
    const auto it = keyIndexes_.find(static_cast<uint32_t>(sectionNo));
    if (it != keyIndexes_.end()) return it->second.get();
  }
  // Built outside the lock, so that a reader of another key (or of another
  // section) does not wait for it; should two threads build the same index
  // at once, the first one done is kept.
  auto built = std::make_unique<KeyIndex>();
  size_t cells = 64;
  while (cells < 2 * size_t{s.end - s.header}) cells *= 2;
  memory::assignLarge(built->cells, cells);
  // In file order, so the first key of a name is the one kept; the cells of
  // a batch are asked for ahead, their waits for memory overlapping.
  const size_t mask = cells - 1;
  constexpr uint32_t kBatch = 16;
  size_t hashes[kBatch];
  for (uint32_t b = s.header + 1; b < s.end; b += kBatch) {
    const uint32_t m = std::min(kBatch, s.end - b);
    for (uint32_t j = 0; j < m; ++j) {
      hashes[j] = lines_[b + j].kind() == Kind::Entry ? keyHash(b + j) : 0;
      __builtin_prefetch(&built->cells[hashes[j] & mask]);
    }
    for (uint32_t j = 0; j < m; ++j)
      if (lines_[b + j].kind() == Kind::Entry) indexKey(*built, s.header, b + j, hashes[j]);
  }
  const std::lock_guard lock(keyIndexLock_.mutex);
  auto& idx = keyIndexes_[static_cast<uint32_t>(sectionNo)];
  if (!idx) idx = std::move(built);
  return idx.get();
}

void IniDocument::prepareKeyIndex(std::string_view section) const {
  const Section* s = findSection(section);
  if (s && s->end - s->header > kIndexedSectionSize) keyIndexOf(*s, static_cast<size_t>(s - sections_.data()));
}

int64_t IniDocument::findKey(const Section& s, size_t sectionNo, std::string_view key) const {
  if (key.empty() && !blankKeys_) return -1;
  if (s.end - s.header > kIndexedSectionSize) {
    const KeyIndex* idx = nullptr;
    {
      const std::lock_guard lock(keyIndexLock_.mutex);
      const auto it = keyIndexes_.find(static_cast<uint32_t>(sectionNo));
      if (it != keyIndexes_.end()) idx = it->second.get();
    }
    if (!idx) {
      // Before the section is first indexed, a key near its top (a list's
      // count) is found without indexing it; the first occurrence is the
      // one found either way.
      const uint32_t top = std::min(s.end, s.header + 1 + kIndexedSectionSize);
      for (uint32_t i = s.header + 1; i < top; ++i)
        if (lines_[i].kind() == Kind::Entry && keyIs(i, key)) return i;
      idx = keyIndexOf(s, sectionNo);
    }
    const size_t mask = idx->cells.size() - 1;
    for (size_t p = text::NoCaseHash{}(key) & mask;; p = (p + 1) & mask) {
      const uint32_t at = idx->cells[p];
      if (at == 0) return -1;
      if (keyIs(s.header + at, key)) return s.header + at;
    }
  }
  for (uint32_t i = s.header + 1; i < s.end; ++i)
    if (lines_[i].kind() == Kind::Entry && keyIs(i, key)) return i;
  return -1;
}

// Quotes are ASCII, which Windows-1252 and UTF-8 spell alike, so they come
// off the file's bytes as they would off the decoded text.
bool IniDocument::rawValue(std::string_view section, std::string_view key, std::string_view& out) const {
  const Section* s = findSection(section);
  if (!s) return false;
  const int64_t line = findKey(*s, s - sections_.data(), key);
  if (line < 0) return false;
  const std::string_view l = lineText(static_cast<uint32_t>(line));
  out = text::trim(l.substr(l.find('=') + 1));
  if (out.size() >= 2 && (out.front() == '"' || out.front() == '\'') && out.back() == out.front())
    out = out.substr(1, out.size() - 2);
  return true;
}

bool IniDocument::value(std::string_view section, std::string_view key, std::string& out) const {
  std::string_view raw;
  if (!rawValue(section, key, raw)) return false;
  out = decode(raw);
  return true;
}

bool IniDocument::nonEmptyValue(std::string_view section, std::string_view key, std::string& out) const {
  std::string_view raw;
  if (!rawValue(section, key, raw) || raw.empty()) return false;
  if (cp1252_) out = text::cp1252ToUtf8(raw);
  else out.assign(raw);
  return true;
}

bool IniDocument::entries(std::string_view section,
                          std::vector<std::pair<std::string, std::string>>& out) const {
  const Section* s = findSection(section);
  if (!s) return false;
  out.clear();
  for (uint32_t i = s->header + 1; i < s->end; ++i)
    if (lines_[i].kind() == Kind::Entry) out.emplace_back(keyOf(i), valueOf(i));
  return true;
}

std::string_view IniDocument::sectionBodyAt(size_t i) const {
  const Section* s = &sections_[i];
  uint32_t last = s->end;
  while (last > s->header + 1 && lines_[last - 1].kind() == Kind::Blank) --last;
  if (last == s->header + 1) return {};
  const uint64_t from = lines_[s->header + 1].off();
  const uint64_t to = last < lines_.size() ? lines_[last].off() : text().size();
  return text().substr(from, to - from);
}

int64_t IniDocument::sectionNumber(std::string_view section) const {
  const Section* s = findSection(section);
  return s ? s - sections_.data() : -1;
}

void IniDocument::sectionNumbers(std::span<const std::string_view> names, std::span<int64_t> out) const {
  if (sectionCells_.empty() || cp1252_) {
    for (size_t i = 0; i < names.size(); ++i) out[i] = sectionNumber(names[i]);
    return;
  }
  // A look-up goes cell -> section -> header line -> text, each a likely
  // cache miss at a million sections. For a batch of names each step is
  // asked for ahead of use, all names at once, before the real probes run.
  constexpr size_t kBatch = 16;
  const size_t mask = sectionCells_.size() - 1;
  size_t hash[kBatch];
  auto at = [&](size_t j) { return sectionIn(sectionCells_[hash[j] & mask]); };
  for (size_t b = 0; b < names.size(); b += kBatch) {
    const size_t m = std::min(kBatch, names.size() - b);
    for (size_t j = 0; j < m; ++j) {
      hash[j] = text::NoCaseHash{}(names[b + j]);
      __builtin_prefetch(&sectionCells_[hash[j] & mask]);
    }
    for (size_t j = 0; j < m; ++j)
      if (at(j)) __builtin_prefetch(&sections_[at(j) - 1]);
    for (size_t j = 0; j < m; ++j)
      if (at(j)) __builtin_prefetch(&lines_[sections_[at(j) - 1].header]);
    for (size_t j = 0; j < m; ++j)
      if (at(j)) __builtin_prefetch(text().data() + lines_[sections_[at(j) - 1].header].off());
    for (size_t j = 0; j < m; ++j) {
      const Section* s = findSectionFrom(hash[j], names[b + j]);
      out[b + j] = s ? s - sections_.data() : -1;
    }
  }
}

std::string IniDocument::sectionNameAt(size_t i) const { return sectionNameOf(sections_[i].header); }

std::vector<char> IniDocument::firstOfTheirNames() const {
  // The index holds exactly the first section of every name.
  std::vector<char> first(sections_.size(), 0);
  for (uint64_t cell : sectionCells_)
    if (cell != 0) first[sectionIn(cell) - 1] = 1;
  return first;
}

bool IniDocument::isFirstOfItsName(size_t i) const {
  if (sectionCells_.empty()) return false;
  // Along the probe sequence of its own name: either its own cell, or the
  // cell of an earlier section of that name, comes first.
  const std::string name = cp1252_ ? sectionNameOf(sections_[i].header) : std::string();
  const std::string_view n = cp1252_ ? std::string_view(name) : rawSectionName(sections_[i].header);
  const size_t mask = sectionCells_.size() - 1;
  const size_t hash = text::NoCaseHash{}(n);
  for (size_t p = hash & mask;; p = (p + 1) & mask) {
    const uint64_t cell = sectionCells_[p];
    if (cell == 0) return false;
    if (sectionIn(cell) - 1 == i) return true;
    if (hashFits(cell, hash) && sectionIs(sectionIn(cell) - 1, n)) return false;
  }
}

std::vector<std::string> IniDocument::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(sectionNameOf(s.header));
  return names;
}

bool IniDocument::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

bool IniDocument::sectionSpelling(std::string_view section, std::string& out) const {
  const Section* s = findSection(section);
  if (!s) return false;
  out = sectionNameOf(s->header);
  return true;
}

// Replaces lines [first, first + count) by newLines and fixes every offset and
// section boundary behind them.
void IniDocument::spliceLines(uint32_t first, uint32_t count, const std::vector<std::string>& newLines) {
  ownText();
  const uint64_t from = first < lines_.size() ? lines_[first].off() : text_.size();
  const uint64_t to = first + count < lines_.size() ? lines_[first + count].off() : text_.size();
  std::string block;
  for (const auto& l : newLines) {
    block += l;
    block += "\r\n";
  }
  const size_t newSize = text_.size() - (to - from) + block.size();
  if (newSize > text_.capacity()) memory::reserveLarge(text_, std::max(newSize, text_.capacity() + text_.capacity() / 2));
  text_.replace(from, to - from, block);
  const int64_t byteShift = static_cast<int64_t>(block.size()) - static_cast<int64_t>(to - from);

  std::vector<Line> inserted;
  inserted.reserve(newLines.size());
  uint64_t off = from;
  for (const auto& l : newLines) {
    const Kind kind = kindOf(l, l.find('=') != std::string::npos);
    if (kind == Kind::Entry && keyIsBlank(l)) blankKeys_ = true;
    inserted.push_back(Line::at(off, kind));
    off += l.size() + 2;
  }
  const size_t newCount = lines_.size() - count + inserted.size();
  if (newCount > lines_.capacity())
    memory::reserveLarge(lines_, std::max(newCount, lines_.capacity() + lines_.capacity() / 2));
  lines_.erase(lines_.begin() + first, lines_.begin() + first + count);
  lines_.insert(lines_.begin() + first, inserted.begin(), inserted.end());
  const int64_t lineShift = static_cast<int64_t>(newLines.size()) - static_cast<int64_t>(count);
  for (size_t i = first + newLines.size(); i < lines_.size(); ++i) lines_[i].shift(byteShift);

  // Sections behind the spliced range move; the caller fixes the end of the
  // section the range belongs to.
  if (lineShift != 0) {
    for (Section& s : sections_) {
      if (s.header >= first + count) s.header = static_cast<uint32_t>(s.header + lineShift);
      if (s.end > first + count) s.end = static_cast<uint32_t>(s.end + lineShift);
    }
  }
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  prepareEncoding({section, key, value});
  const std::string encKey = encode(key);
  const std::string encValue = encode(value);
  const std::string encSection = encode(section);
  const Section* s = findSection(section);
  if (!s) {
    // New section at the end of the file.
    const auto end = static_cast<uint32_t>(lines_.size());
    spliceLines(end, 0, {"[" + encSection + "]", encKey + "=" + encValue});
    sections_.push_back({end, end + 2});
    indexSection(sections_.size() - 1);
    return;
  }
  const size_t sectionNo = s - sections_.data();
  // A line holding only the key, without "=", becomes the entry.
  auto fillBare = [&](uint32_t i) {
    spliceLines(i, 1, {std::string(text::trim(lineText(i))) + "=" + encValue});
    lines_[i].setKind(Kind::Entry);
    keyIndexes_.erase(static_cast<uint32_t>(sectionNo));
  };
  int64_t line = findKey(*s, sectionNo, key);
  if (line >= 0) {
    // The first line that names the key is the one written, bare or not.
    for (uint32_t i = s->header + 1; i < static_cast<uint32_t>(line); ++i)
      if (lines_[i].kind() == Kind::Other && keyIs(i, key)) {
        fillBare(i);
        return;
      }
    // In place: keep the key as the file spells it.
    std::string_view l = lineText(static_cast<uint32_t>(line));
    std::string newLine(text::trim(l.substr(0, l.find('='))));
    newLine += '=';
    newLine += encValue;
    spliceLines(static_cast<uint32_t>(line), 1, {newLine});
    return;
  }
  // New key after the last line of the section, comments included (or
  // right after its header); blank lines at its end stay the gap before the
  // next section.
  uint32_t at = s->header + 1;
  for (uint32_t i = s->header + 1; i < s->end; ++i) {
    if (lines_[i].kind() == Kind::Other && keyIs(i, key)) {
      fillBare(i);
      return;
    }
    if (lines_[i].kind() != Kind::Blank) at = i + 1;
  }
  const uint32_t oldEnd = s->end;
  spliceLines(at, 0, {encKey + "=" + encValue});
  sections_[sectionNo].end = oldEnd + 1;
  auto it = keyIndexes_.find(static_cast<uint32_t>(sectionNo));
  if (it != keyIndexes_.end() && it->second) {
    if (2 * (it->second->used + 1) > it->second->cells.size())
      keyIndexes_.erase(it);  // full: built again, larger, at the next lookup
    else
      indexKey(*it->second, sections_[sectionNo].header, at, keyHash(at));
  }
}

void IniDocument::replaceSection(std::string_view section,
                                 const std::vector<std::pair<std::string, std::string>>& newEntries) {
  std::vector<std::string_view> parts{section};
  for (const auto& [k, v] : newEntries) {
    parts.push_back(k);
    parts.push_back(v);
  }
  prepareEncoding(parts);
  std::vector<std::string> block;
  for (const auto& [k, v] : newEntries) block.push_back(encode(k) + "=" + encode(v));
  const Section* s = findSection(section);
  if (!s) {
    const std::string encSection = encode(section);
    block.insert(block.begin(), "[" + encSection + "]");
    const auto end = static_cast<uint32_t>(lines_.size());
    spliceLines(end, 0, block);
    sections_.push_back({end, end + static_cast<uint32_t>(block.size())});
    indexSection(sections_.size() - 1);
    return;
  }
  // Trailing blank lines stay as the gap before the next section.
  uint32_t last = s->end;
  while (last > s->header + 1 && lines_[last - 1].kind() == Kind::Blank) --last;
  const uint32_t first = s->header + 1;
  spliceLines(first, last - first, block);
  rebuildSectionIndex();
}

void IniDocument::removeSection(std::string_view section) {
  const Section* s = findSection(section);
  if (!s) return;
  spliceLines(s->header, s->end - s->header, {});
  rebuildSectionIndex();
}

}  // namespace vantor
