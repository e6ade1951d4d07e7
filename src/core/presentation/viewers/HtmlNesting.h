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
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Progress.h"

namespace vantor::viewers {

inline constexpr size_t kMaxHtmlDepth = 64;

struct BoundedHtml {
  std::string html;
  size_t deepest = 0;   // the deepest nesting passed on (at most kMaxHtmlDepth + 2)
  size_t left_out = 0;  // start tags left out for lying too deep
  bool cancelled = false;
};

// `progress.cancelled()` is asked now and then; once it says yes the pass
// stops, and the result (cancelled set) holds what was done so far.
BoundedHtml boundHtmlNesting(std::string_view html, Progress& progress = Progress::none());

}  // namespace vantor::viewers
