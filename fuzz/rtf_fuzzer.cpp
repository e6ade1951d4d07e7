// libFuzzer target for the walkthrough reader: any bytes read without a
// fault, every run of text is valid UTF-8, and so is the HTML made of them.
// The viewer's text made of the same bytes (as rich text and as plain text)
// cuts them into display lines that are valid UTF-8 each, no longer than a
// display line may be, and that together give the whole text. Read as an
// HTML page, the bytes come out nested no deeper than the bound, at most a
// few times their length, with the places to cut them in order.
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/Text.h"
#include "presentation/rtf/RtfReader.h"
#include "presentation/viewers/HtmlNesting.h"
#include "presentation/viewers/WalkText.h"

namespace {

void checkLines(const vantor::viewers::WalkText& t) {
  const std::string& text = t.text();
  size_t expected = 0;
  for (size_t n = 0; n < t.lineCount(); ++n) {
    const vantor::viewers::WalkText::Line l = t.line(n);
    if (l.from != expected || l.to < l.from || l.to > text.size()) __builtin_trap();
    if (l.to - l.from > vantor::viewers::WalkText::kMaxLineBytes) __builtin_trap();
    if (!vantor::text::isValidUtf8(std::string_view(text).substr(l.from, l.to - l.from))) __builtin_trap();
    // The next line starts after this one's line end, if it has one.
    expected = l.to;
    if (expected < text.size() && text[expected] == '\r' && expected + 1 < text.size() && text[expected + 1] == '\n') ++expected;
    if (expected < text.size() && text[expected] == '\n') ++expected;
  }
  if (expected != text.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)vantor::rtf::looksLikeRtf(bytes);
  const vantor::rtf::Document doc = vantor::rtf::parse(bytes);
  for (const vantor::rtf::Paragraph& p : doc.paragraphs)
    for (const vantor::rtf::Run& r : p)
      if (!vantor::text::isValidUtf8(r.text)) __builtin_trap();
  if (!vantor::text::isValidUtf8(vantor::rtf::toHtml(doc))) __builtin_trap();
  checkLines(vantor::viewers::WalkText::fromRtf(bytes));
  checkLines(vantor::viewers::WalkText::fromPlainText(std::string(bytes)));
  const vantor::viewers::BoundedHtml html = vantor::viewers::boundHtmlNesting(bytes);
  if (html.deepest > vantor::viewers::kMaxHtmlDepth + 2) __builtin_trap();
  if (html.html.size() > 3 * size + 16) __builtin_trap();
  size_t previous = 0;
  for (const size_t at : html.splits) {
    if (at <= previous || at > html.html.size()) __builtin_trap();
    previous = at;
  }
  return 0;
}
