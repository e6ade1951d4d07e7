// Seeded random input for the parser, run with every test run: any bytes
// must parse without crashing, and whatever the engine writes must read back
// as written, whatever the file held before.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ini/IniDocument.h"
#include "ini/Text.h"

namespace vantor {
namespace {

std::string randomBytes(std::mt19937& rng, size_t maxLen) {
  static const std::string alphabet = "[]=; \t\r\nabcAB01\xE9\x96\x80\xff";
  std::uniform_int_distribution<size_t> len(0, maxLen);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()));
  std::string s(len(rng), ' ');
  for (char& c : s) {
    int i = pick(rng);
    c = i == static_cast<int>(alphabet.size()) ? '\0' : alphabet[i];
  }
  return s;
}

std::string randomName(std::mt19937& rng) {
  static const std::string chars = "abcXYZ 01[]é";
  std::uniform_int_distribution<size_t> len(1, 6);
  std::string s;
  const size_t n = len(rng);
  while (s.size() < n) {
    std::uniform_int_distribution<size_t> pick(0, chars.size() - 1);
    size_t i = pick(rng);
    if (chars[i] == '\xC3') {  // keep UTF-8 sequences whole
      s += "é";
      continue;
    }
    if (static_cast<unsigned char>(chars[i]) >= 0x80) continue;
    s += chars[i];
  }
  return std::string(text::trim(s));
}

TEST(IniFuzz, ArbitraryBytesParseAndWrittenEntriesReadBack) {
  std::mt19937 rng(20261212);
  for (int round = 0; round < 400; ++round) {
    IniDocument doc = IniDocument::parse(randomBytes(rng, 300));
    (void)doc.sectionNames();
    std::string v;
    doc.value("a", "b", v);

    std::map<std::pair<std::string, std::string>, std::string> written;
    for (int w = 0; w < 8; ++w) {
      std::string section = randomName(rng), key = randomName(rng);
      if (section.empty() || key.empty() || key[0] == '[' || key[0] == ';' || section.find(']') == 0) continue;
      std::string value = std::string(text::trim(randomName(rng)));
      doc.setValue(section, key, value);
      written[{text::foldCase(section), text::foldCase(key)}] = value;
    }
    IniDocument again = IniDocument::parse(std::string(doc.text()));
    for (const auto& [where, value] : written) {
      std::string got;
      ASSERT_TRUE(doc.value(where.first, where.second, got)) << where.first << "/" << where.second;
      EXPECT_EQ(got, value);
      ASSERT_TRUE(again.value(where.first, where.second, got)) << "round " << round;
      EXPECT_EQ(got, value);
    }
  }
}

// What a document must hold, worked out line by line from its text: the
// lines split at CR LF, LF or CR and classified after trimming blanks.
struct Indexed {
  std::string text;  // every line followed by CR LF
  std::vector<std::string> sections;
  std::vector<std::vector<std::pair<std::string, std::string>>> entries;  // per section
};

Indexed expectedFrom(const std::string& bytes, bool bom) {
  Indexed e;
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      lines.push_back(current);
      current.clear();
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current += bytes[i];
    }
  }
  if (!current.empty()) lines.push_back(current);
  // A text of nothing but the mark has no line: the first header written goes right after it.
  if (bom && bytes.size() == 3) lines.clear(), e.text = bytes;
  for (size_t n = 0; n < lines.size(); ++n) {
    e.text += lines[n] + "\r\n";
    // The byte-order mark is not part of the first line's content.
    const std::string content = n == 0 && bom ? lines[n].substr(3) : lines[n];
    const std::string_view t = text::trim(content);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      std::string_view name = t.substr(1);
      if (const size_t close = name.rfind(']'); close != std::string_view::npos) name = name.substr(0, close);
      e.sections.emplace_back(text::trim(name));
      e.entries.emplace_back();
      continue;
    }
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos || e.entries.empty()) continue;
    e.entries.back().emplace_back(text::trim(t.substr(0, eq)), text::trim(t.substr(eq + 1)));
  }
  return e;
}

// Random texts made of the lines an INI file holds, of every length around
// the sizes the parser reads at once, mostly with CR LF line ends.
TEST(IniFuzz, EveryLineIsIndexedAsItsTextSays) {
  std::mt19937 rng(20261213);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto word = [&] {
    static const std::vector<std::string> words = {"a", "Game", "é", "x y", "[b]", "k=v", "=", ";", "  ", "\t",
                                                   "0123456789abcdef", "ÔÙ"};
    std::string w;
    for (int n = pick(4); n >= 0; --n) w += words[static_cast<size_t>(pick(static_cast<int>(words.size())))];
    return w;
  };
  for (int round = 0; round < 600; ++round) {
    const bool bom = pick(8) == 0;
    const int endings = pick(6);  // 0: LF, 1: CR, 2: a mixture, else CR LF
    std::string bytes = bom ? std::string(IniDocument::kBom) : std::string();
    for (int n = pick(40); n > 0; --n) {
      const std::string lead = pick(4) == 0 ? std::string(static_cast<size_t>(pick(3)), pick(2) ? ' ' : '\t') : "";
      switch (pick(6)) {
        case 0: bytes += lead + "[" + word() + "]" + (pick(3) == 0 ? " " + word() : ""); break;
        case 1: bytes += lead + ";" + word(); break;
        case 2: bytes += lead; break;
        case 3: bytes += lead + word(); break;
        default: bytes += lead + word() + "=" + word(); break;
      }
      const int end = endings == 2 ? pick(4) : endings;
      bytes += end == 0 ? "\n" : end == 1 ? "\r" : "\r\n";
    }
    if (pick(10) == 0) bytes += word();  // a last line without its end
    const Indexed want = expectedFrom(bytes, bom);
    const IniDocument doc = IniDocument::parse(bytes);
    const std::string shown = "round " + std::to_string(round) + ": " + bytes;
    ASSERT_EQ(doc.text(), want.text) << shown;
    ASSERT_EQ(doc.sectionNames(), want.sections) << shown;
    for (size_t i = 0; i < want.sections.size(); ++i) {
      std::vector<std::pair<std::string, std::string>> got;
      doc.forEachEntryAt(i, [&](std::string_view k, std::string_view v) { got.emplace_back(k, v); });
      ASSERT_EQ(got, want.entries[i]) << shown << "\nsection " << i;
    }
    // The first section of each name is the one found.
    for (size_t i = want.sections.size(); i-- > 0;) {
      size_t first = i;
      for (size_t j = 0; j < i; ++j)
        if (text::equalsNoCase(want.sections[j], want.sections[i])) {
          first = j;
          break;
        }
      ASSERT_EQ(doc.sectionNumber(want.sections[i]), static_cast<int64_t>(first)) << shown;
    }
  }
}

}  // namespace
}  // namespace vantor
