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
    IniDocument again = IniDocument::parse(doc.text());
    for (const auto& [where, value] : written) {
      std::string got;
      ASSERT_TRUE(doc.value(where.first, where.second, got)) << where.first << "/" << where.second;
      EXPECT_EQ(got, value);
      ASSERT_TRUE(again.value(where.first, where.second, got)) << "round " << round;
      EXPECT_EQ(got, value);
    }
  }
}

}  // namespace
}  // namespace vantor
