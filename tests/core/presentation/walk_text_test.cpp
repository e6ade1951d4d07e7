// The walkthrough viewer's text: lines, their pieces, styles and the sparse index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/viewers/WalkText.h"

namespace vantor::viewers {
namespace {

std::vector<std::string> linesOf(const WalkText& t) {
  std::vector<std::string> out;
  for (size_t n = 0; n < t.lineCount(); ++n) {
    const WalkText::Line l = t.line(n);
    out.push_back(t.text().substr(l.from, l.to - l.from));
  }
  return out;
}

TEST(WalkText, PlainTextSplitsIntoTheLinesATextBoxShows) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    std::string plain;
  } cases[] = {
      {"", {""}, ""},
      {"one", {"one"}, "one"},
      {"a\r\nb\n", {"a", "b", ""}, "a\nb\n"},
      {"\n\n", {"", "", ""}, "\n\n"},
      // A lone carriage return is no line end.
      {"a\rb", {"a\rb"}, "a\rb"},
      {"\xEF\xBB\xBFUTF-8 \xC3\xA9", {"UTF-8 \xC3\xA9"}, "UTF-8 \xC3\xA9"},
      {"Caf\xE9\r\n\x93q\x94", {"Caf\xC3\xA9", "\xE2\x80\x9Cq\xE2\x80\x9D"}, "Caf\xC3\xA9\n\xE2\x80\x9Cq\xE2\x80\x9D"},
  };
  for (const auto& c : cases) {
    const WalkText t = WalkText::fromPlainText(c.bytes);
    EXPECT_EQ(linesOf(t), c.lines) << c.bytes;
    EXPECT_EQ(t.plainText(), c.plain) << c.bytes;
    EXPECT_EQ(t.styleAt(0), TextStyle{}) << c.bytes;
  }
}

// Every line is found through the index, whichever mark it lies behind.
TEST(WalkText, FindsEveryLineOfAManyLineText) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 1000; ++i) {
    expected.push_back(i % 7 == 0 ? "" : "line " + std::to_string(i));
    bytes += expected.back() + (i % 3 == 0 ? "\r\n" : "\n");
  }
  expected.push_back("");
  const WalkText t = WalkText::fromPlainText(bytes);
  EXPECT_EQ(linesOf(t), expected);
  // And back: every byte, line ends included, lies in the line that holds it.
  for (size_t n = 0; n < t.lineCount(); ++n) {
    const size_t end = n + 1 < t.lineCount() ? t.line(n + 1).from : t.text().size() + 1;
    for (size_t at = t.line(n).from; at < end; ++at) ASSERT_EQ(t.lineAt(at), n) << at;
  }
}

// A line too long to lay out whole is shown in pieces: after a blank where
// there is one, never inside a character, and nothing lost.
TEST(WalkText, CutsVeryLongLinesIntoPieces) {
  const size_t most = WalkText::kMaxLineBytes;
  const std::string words = [] {
    std::string s;
    while (s.size() < 3 * WalkText::kMaxLineBytes) s += "jump twice ";
    return s;
  }();
  const std::string accents = [] {
    std::string s = "x";  // every character after it starts at an odd offset
    while (s.size() < 3 * WalkText::kMaxLineBytes) s += "\xC3\xA9";
    return s;
  }();
  for (const std::string& line : {words, accents, std::string(most, 'x'), std::string(most + 1, 'x')}) {
    const WalkText t = WalkText::fromPlainText(line + "\nnext");
    const std::vector<std::string> pieces = linesOf(t);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.back(), "next");
    std::string joined;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
      EXPECT_LE(pieces[i].size(), most);
      EXPECT_NE(static_cast<unsigned char>(pieces[i].front()) & 0xC0, 0x80) << "cut inside a character";
      if (line == words && i + 2 < pieces.size()) {
        EXPECT_EQ(pieces[i].back(), ' ');
      }
      joined += pieces[i];
    }
    EXPECT_EQ(joined, line);
    if (line.size() <= most) {
      EXPECT_EQ(pieces.size(), 2u);
    }
  }
}

// A line of the greatest length keeps its own line end, even after a "\r".
TEST(WalkText, ALineOfTheGreatestLengthIsNotCut) {
  const std::string longest(WalkText::kMaxLineBytes, 'x');
  for (const char* end : {"\n", "\r\n"}) {
    EXPECT_EQ(linesOf(WalkText::fromPlainText(longest + end + "next")), (std::vector<std::string>{longest, "next"}));
  }
}

TEST(WalkText, RichTextKeepsParagraphsLineBreaksBoldAndItalic) {
  const WalkText t = WalkText::fromRtf(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Boss}: jump\\line twice.\\par {\\i Then} run.\\par}");
  EXPECT_EQ(linesOf(t), (std::vector<std::string>{"Boss: jump", "twice.", "Then run."}));
  const std::vector<WalkText::Span> first = t.spans(0);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(t.text().substr(first[0].from, first[0].to - first[0].from), "Boss");
  EXPECT_EQ(first[0].style, (TextStyle{true, false}));
  EXPECT_EQ(first[1].style, TextStyle{});
  const std::vector<WalkText::Span> third = t.spans(2);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(t.text().substr(third[0].from, third[0].to - third[0].from), "Then");
  EXPECT_EQ(third[0].style, (TextStyle{false, true}));
  EXPECT_TRUE(WalkText::fromPlainText("a\n\nb").spans(1).empty());
}

}  // namespace
}  // namespace vantor::viewers
