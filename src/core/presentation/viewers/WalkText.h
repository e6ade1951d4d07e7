#pragma once
// A walkthrough held the way its viewer needs it: the text once, as UTF-8,
// with "\n" between lines; where bold and italic start and stop; and a
// sparse index of line starts (one offset every kLinesPerMark lines), so a
// viewer that lays out only the lines on show can find any of them quickly.
// A file of millions of empty lines then costs little more than its bytes.
//
// The viewer counts in display lines: a line of the text, or a piece of a
// very long one -- a line longer than kMaxLineBytes is cut (after a blank
// where there is one), so no single line ever has to be laid out whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::viewers {

struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool operator==(const TextStyle&) const = default;
};

class WalkText {
 public:
  static constexpr size_t kLinesPerMark = 64;
  static constexpr size_t kMaxLineBytes = 2048;

  // A piece of a display line in one style; offsets into text().
  struct Span {
    size_t from = 0;
    size_t to = 0;
    TextStyle style;
  };

  // Plain text as read from a file: a byte-order mark is dropped, text that
  // is not valid UTF-8 is taken as Windows-1252. The bytes are kept, not
  // copied, when they are UTF-8 already.
  static WalkText fromPlainText(std::string bytes);
  // A rich-text (RTF) document, paragraph by paragraph.
  static WalkText fromRtf(std::string_view rtf);

  // Building by hand (HTML is read by the viewer and handed over this way):
  // text in one style ("\n" in it breaks the line), then finish().
  void append(std::string_view utf8, TextStyle style = {});
  void lineBreak() { append("\n", style_); }
  void finish();

  // The display lines: always at least one (an empty text is one empty line).
  size_t lineCount() const { return lines_; }
  // Where display line n starts and ends in text() (without its line end).
  struct Line {
    size_t from = 0;
    size_t to = 0;
  };
  Line line(size_t n) const;
  // The display line that holds the byte at `offset` (the last line for the
  // end of the text); a line's line end belongs to it.
  size_t lineAt(size_t offset) const;
  // The styled pieces of display line n, in order; none for an empty line.
  std::vector<Span> spans(size_t n) const;
  TextStyle styleAt(size_t offset) const;

  // The whole text, a "\r" before a line end left out (as a text box shows it).
  const std::string& text() const { return text_; }
  std::string plainText() const;

 private:
  // One display line from `start`: where it ends, and where the next starts
  // (npos after the last).
  Line lineFrom(size_t start, size_t& next) const;

  struct StyleMark {
    uint32_t at;
    TextStyle style;
  };
  std::string text_;
  std::vector<StyleMark> styles_;  // where the style changes, in order
  std::vector<uint32_t> marks_;    // start of every kLinesPerMark-th display line
  size_t lines_ = 1;
  TextStyle style_;  // the style of the last text appended
};

}  // namespace vantor::viewers
