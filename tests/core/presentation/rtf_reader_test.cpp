/*
 * Tests the RTF reader end to end. parse turns RTF bytes into a Document of paragraphs, each a
 * list of Runs that pair text with bold and italic flags. toHtml renders such a Document, and
 * looksLikeRtf sniffs the raw bytes. The table-driven suite compares whole paragraph lists, so the
 * reader's run boundaries matter as much as its text. The other tests take real word-processor
 * output, extreme nesting, hostile text for HTML, and randomly damaged input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ini/Text.h"
#include "presentation/rtf/RtfReader.h"

namespace vantor::rtf {
namespace {

// A run of text with its formatting: "B" bold, "I" italic, "BI" both.
Run R(std::string text, std::string_view fmt = "") {
  return Run{std::move(text), fmt.find('B') != std::string_view::npos, fmt.find('I') != std::string_view::npos};
}

// name becomes the test's suffix through the generator at the end of the instantiation, so it must
// be unique and a valid test name: letters, digits and underscores.
struct Case {
  const char* name;
  std::string rtf;
  std::vector<Paragraph> expected;
};

class RtfParse : public ::testing::TestWithParam<Case> {};

// Equality covers the whole run list, so adjacent text with the same formatting must come out as
// one run. In unknown_words_and_starred_groups_dropped, "kept" from its own group and " tail"
// after \qc become the single run "kept tail".
TEST_P(RtfParse, KeepsTextParagraphsBoldAndItalic) {
  const Case& c = GetParam();
  EXPECT_EQ(parse(c.rtf).paragraphs, c.expected) << c.rtf;
}

// In bold_and_italic_toggles, \b0 ends bold, \i1\b1 turns both on and \plain clears both. The one
// space after a control word is its delimiter, so "\b0  and" yields " and" with a single space.
INSTANTIATE_TEST_SUITE_P(
    Documents, RtfParse,
    ::testing::Values(
        Case{"paragraphs", R"({\rtf1\ansi Hello\par World\par})", {{R("Hello")}, {R("World")}}},
        Case{"blank_paragraph_kept", R"({\rtf1 a\par\par b})", {{R("a")}, {}, {R("b")}}},
        Case{"bold_and_italic_toggles",
             R"({\rtf1 a \b bold\b0  and {\i it} x\i1\b1  both\plain  none})",
             {{R("a "), R("bold", "B"), R(" and "), R("it", "I"), R(" x"), R(" both", "BI"), R(" none")}}},
        Case{"group_restores_formatting", R"({\rtf1 {\b one {\i two} three} four})",
             {{R("one ", "B"), R("two", "BI"), R(" three", "B"), R(" four")}}},
        Case{"tables_info_and_pictures_dropped",
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier;}}"
             "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
             "{\\info{\\title Secret}{\\author Someone}}"
             "{\\pict\\pngblip\\picw10 89504e470d0a}"
             "\\f0\\fs20\\cf1 Text}",
             {{R("Text")}}},
        Case{"unknown_words_and_starred_groups_dropped",
             R"({\rtf1\foo12\barbaz {\*\generator Riched20}{\*\unknowndest junk}{\f1 kept}\qc  tail})",
             {{R("kept tail")}}},
        Case{"field_shows_result_not_instruction",
             R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt here}}.})",
             {{R("see here.")}}},
        Case{"escapes_and_hex_bytes", R"({\rtf1 \{x\} a\\b caf\'e9 \'93q\'94})",
             {{R("{x} a\\b caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D")}}},
        Case{"unicode_skips_fallback", R"({\rtf1 \u8364?5 {\uc2\u8364\'80\'80x}\uc0\u233 !})",
             {{R("\xE2\x82\xAC" "5 \xE2\x82\xAC" "x\xC3\xA9!")}}},
        Case{"surrogate_pair", R"({\rtf1 \u-10179?\u-8704?})", {{R("\xF0\x9F\x98\x80")}}},
        Case{"line_tab_and_symbols", R"({\rtf1 a\line b\tab c\emdash d\~e\-f})",
             {{R("a\nb\tc\xE2\x80\x94" "d\xC2\xA0" "ef")}}},
        Case{"binary_data_skipped", "{\\rtf1 {\\*\\blob\\bin3 }}}} after}", {{R(" after")}}},
        Case{"binary_data_outside_dropped_group", "{\\rtf1 a\\bin4 {\\b}b}", {{R("ab")}}},
        Case{"file_line_ends_are_not_text", "{\\rtf1 one\r\ntwo\n\\par\nthree}", {{R("onetwo")}, {R("three")}}},
        Case{"unbalanced_and_truncated", R"({\rtf1 {\b open)", {{R("open", "B")}}},
        Case{"extra_closing_braces_and_trailing_bytes", "{\\rtf1 x}}}junk\\par more", {{R("x")}}},
        Case{"raw_windows_1252_bytes", "{\\rtf1 caf\xE9 \x93ok\x94}", {{R("caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D")}}},
        Case{"control_bytes_dropped", std::string("{\\rtf1 a\x01\x00" "b}", 12), {{R("ab")}}},
        Case{"empty_document", R"({\rtf1\ansi})", {}},
        // A control symbol or a Unicode escape's fallback that is a character
        // of several bytes is skipped whole, never cut in the middle.
        Case{"symbol_before_multibyte_character", "{\\rtf1 caf\\\xC3\xA9 ok}", {{R("caf ok")}}},
        Case{"multibyte_fallback_skipped_whole", "{\\rtf1 \\u233\xC3\xA9x \\u8364\xE2\x82\xAC\xF0\x9F\x98\x80}",
             {{R("\xC3\xA9x \xE2\x82\xAC\xF0\x9F\x98\x80")}}},
        Case{"binary_data_ending_inside_a_character", "{\\rtf1 a\\bin1 \xC3\xA9\xE2\x82\xAC}",
             {{R("a\xE2\x82\xAC")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The font table, the starred generator group, \pard and the spacing words are dropped, and CRLF
// line ends are not text. The two \par give exactly two paragraphs, and the line ends after the
// last \par do not start a third.
TEST(RtfReader, ReadsADocumentAsAWordProcessorWritesIt) {
  const std::string wordpad =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang2057{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs22\\lang9 Level 1\\b0\\par\r\n"
      "Take the \\i left\\i0  door, then jump.\\par\r\n"
      "}\r\n\x00";
  const Document doc = parse(wordpad);
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  EXPECT_EQ(doc.paragraphs[0], (Paragraph{R("Level 1", "B")}));
  EXPECT_EQ(doc.paragraphs[1], (Paragraph{R("Take the "), R("left", "I"), R(" door, then jump.")}));
}

// Two hundred thousand nested groups around one word. The test passes only if the reader's cost in
// call stack does not grow with nesting depth. The word still ends up as one unformatted run.
TEST(RtfReader, DeepNestingDoesNotExhaustTheStack) {
  std::string rtf = "{\\rtf1 ";
  rtf += std::string(200000, '{') + "deep" + std::string(200000, '}') + "}";
  const Document doc = parse(rtf);
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  EXPECT_EQ(doc.paragraphs[0], (Paragraph{R("deep")}));
}

// Markup-like text must come out escaped, never as live tags. Bold and italic runs must become b
// and i elements and \line a br. The blank third paragraph must still be emitted, holding a
// non-breaking space.
TEST(RtfReader, HtmlEscapesTextAndMarksFormatting) {
  const Document doc = parse(
      R"({\rtf1 <script>alert('x')</script> & "q"\par {\b bold}{\i it}\line next\par\par})");
  const std::string html = toHtml(doc);
  EXPECT_EQ(html.find("<script"), std::string::npos) << html;
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;"), std::string::npos)
      << html;
  EXPECT_NE(html.find("<b>bold</b><i>it</i><br>next"), std::string::npos) << html;
  // Three paragraphs, the last one blank but still taking its line.
  size_t count = 0;
  // Searching from at + 1 counts each opening tag once. Closing tags are not counted because
  // "</p>" has no "<p " in it.
  for (size_t at = html.find("<p "); at != std::string::npos; at = html.find("<p ", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << html;
  EXPECT_NE(html.find("&nbsp;</p>"), std::string::npos) << html;
}

// Documents put together from pieces that make the reader switch state (escapes,
// Unicode escapes with their fallbacks, groups, hex bytes) next to characters
// of one to four bytes, then mutated byte by byte: whatever the input, every
// run and the HTML made of them are valid UTF-8.
TEST(RtfReader, TextIsValidUtf8WhateverTheInput) {
  // The pieces include a lone backslash, a bare "\'", a lone UTF-8 lead byte and raw Windows-1252
  // bytes, so many inputs end or break in the middle of an escape or a character.
  const std::vector<std::string> pieces = {
      "\\\\",     "\\u233", "\\u-10179", "\\u8364 ", "\\uc2", "\\uc0", "\\'e9", "\\'", "{",
      "}",        "\\b ",   "\\par ",    "\\*",      "\\bin2 ", "\\~", "\\",     "caf", " ",
      "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE9", "\x93", "\x80", "\xC3", "\n", "?"};
  // A fixed seed gives the same sequence of inputs on every run, so a failing input printed below
  // can be replayed.
  std::mt19937 random(12);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int round = 0; round < 20000; ++round) {
    std::string rtf = "{\\rtf1 ";
    for (size_t n = 1 + pick(24); n > 0; --n) rtf += pieces[pick(pieces.size())];
    // Zero to three edits, each overwriting, deleting or inserting one random byte. Such an edit
    // can split a multibyte character or an escape anywhere.
    for (size_t n = pick(4); n > 0 && !rtf.empty(); --n) {  // a few blind byte changes
      const size_t at = pick(rtf.size());
      switch (pick(3)) {
        case 0: rtf[at] = static_cast<char>(pick(256)); break;
        case 1: rtf.erase(at, 1); break;
        default: rtf.insert(at, 1, static_cast<char>(pick(256))); break;
      }
    }
    const Document doc = parse(rtf);
    for (const Paragraph& p : doc.paragraphs)
      for (const rtf::Run& r : p) ASSERT_TRUE(text::isValidUtf8(r.text)) << "input: " << rtf;
    ASSERT_TRUE(text::isValidUtf8(toHtml(doc))) << "input: " << rtf;
  }
}

// A UTF-8 BOM and leading whitespace may come before "{\rtf". Any other text before it, a
// truncated marker or empty input means the bytes are not rich text.
TEST(RtfReader, RecognisesRichTextByItsContent) {
  EXPECT_TRUE(looksLikeRtf("{\\rtf1\\ansi x}"));
  EXPECT_TRUE(looksLikeRtf("\xEF\xBB\xBF  \r\n{\\rtf1}"));
  EXPECT_FALSE(looksLikeRtf("Plain text {\\rtf1}"));
  EXPECT_FALSE(looksLikeRtf("<html>{\\rtf</html>"));
  EXPECT_FALSE(looksLikeRtf("{\\rt"));
  EXPECT_FALSE(looksLikeRtf(""));
}

}  // namespace
}  // namespace vantor::rtf
