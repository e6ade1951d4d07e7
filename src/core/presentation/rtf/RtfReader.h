#pragma once
// A small reader for rich-text (RTF) walkthrough documents. It keeps what a
// reader of a walkthrough needs -- the text, its paragraphs and line breaks,
// bold and italic -- and drops everything else: font and colour tables,
// style sheets, pictures, document information, fields' instructions and
// every control word or "\*" group it does not know. The result can be turned
// into simple HTML for a text browser.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::rtf {

struct Run {
  std::string text;  // UTF-8; "\n" is a line break, "\t" a tab
  bool bold = false;
  bool italic = false;
  bool operator==(const Run&) const = default;
};

using Paragraph = std::vector<Run>;

struct Document {
  std::vector<Paragraph> paragraphs;
};

// True when the bytes start (after blanks) with "{\rtf": how a rich text box
// tells a rich-text document from plain text, whatever its file name.
bool looksLikeRtf(std::string_view bytes);

// Reads an RTF document. Never fails: broken or truncated input gives the
// text that could be recovered (unbalanced braces are tolerated).
Document parse(std::string_view rtf);

// The same, handing each paragraph over as soon as it ends, so a large
// document is never held twice (a viewer builds its own form as it reads).
using ParagraphSink = std::function<void(Paragraph&&)>;
void parse(std::string_view rtf, const ParagraphSink& sink);

// The document as HTML: one paragraph element per paragraph, <b> and <i> for
// the formatting, every character of the text escaped.
std::string toHtml(const Document& doc);

// Escapes text for HTML element content and attribute values.
std::string escapeHtml(std::string_view text);

}  // namespace vantor::rtf
