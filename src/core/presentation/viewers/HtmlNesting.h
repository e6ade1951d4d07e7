#pragma once
// Bounding how deeply an HTML walkthrough nests before a text document reads
// it. A rich-text reader's work grows with the square of the nesting (each
// element looks at those it sits in), so a page of 200,000 nested tags keeps
// a processor busy for minutes. The page is passed on with its nesting made
// explicit and cut at kMaxHtmlDepth:
//  - elements whose end tag may be left out (p, li, dt, dd, td, th, tr,
//    option...) are closed where the next one of their kind opens, as a
//    browser closes them, so a list of unclosed items stays a flat list;
//  - an element that would open below kMaxHtmlDepth is left out with its end
//    tag; its text stays, and a paragraph, list item or row that starts
//    there keeps its own line (a line break stands for it); bold and italic
//    stay shown there, at one level each (so the page nests at most
//    kMaxHtmlDepth + 2 deep);
//  - comments are dropped; the contents of script and style are passed on
//    untouched (or dropped with their element below the bound).
// The work is one pass over the page, whatever its shape.
//
// A long page is also marked where it can be read in pieces: before a block
// (paragraph, heading, list, table...) that opens at the top of the page,
// once kHtmlPieceBytes have passed since the last mark. Read piece by piece,
// each after the page's style sheets, it gives the same paragraphs as read
// whole, and a reader can stop between two pieces and never holds more than
// one piece's document.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Progress.h"

namespace vantor::viewers {

inline constexpr size_t kMaxHtmlDepth = 64;
inline constexpr size_t kHtmlPieceBytes = 256 * 1024;

struct BoundedHtml {
  std::string html;
  size_t deepest = 0;   // the deepest nesting passed on (at most kMaxHtmlDepth + 2)
  size_t left_out = 0;  // start tags left out for lying too deep
  std::vector<size_t> splits;  // where in `html` a piece may start, in order
  std::string styles;          // the page's <style> elements, whole
  bool cancelled = false;
};

// `progress.cancelled()` is asked now and then; once it says yes the pass
// stops, and the result (cancelled set) holds what was done so far.
BoundedHtml boundHtmlNesting(std::string_view html, Progress& progress = Progress::none());

}  // namespace vantor::viewers
