#include "presentation/viewers/WalkText.h"

#include <algorithm>
#include <cstring>

#include "ini/Text.h"
#include "presentation/rtf/RtfReader.h"

namespace vantor::viewers {

namespace {
constexpr size_t npos = std::string::npos;
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

WalkText WalkText::fromPlainText(std::string bytes) {
  WalkText out;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  if (text::isValidUtf8(bytes)) out.text_ = std::move(bytes);
  else out.text_ = text::cp1252ToUtf8(bytes);
  out.finish();
  return out;
}

WalkText WalkText::fromRtf(std::string_view rtf) {
  WalkText out;
  // The text is rarely longer than the markup it comes from; memory reserved
  // and never written costs nothing, so the text is not grown by doubling.
  out.text_.reserve(rtf.size());
  bool first = true;
  rtf::parse(rtf, [&](rtf::Paragraph&& paragraph) {
    if (!first) out.lineBreak();
    first = false;
    for (const rtf::Run& run : paragraph) out.append(run.text, TextStyle{run.bold, run.italic});
  });
  out.finish();
  return out;
}

void WalkText::append(std::string_view utf8, TextStyle style) {
  if (utf8.empty()) return;
  if (style != style_) {
    if (!styles_.empty() && styles_.back().at == text_.size()) styles_.back().style = style;
    else styles_.push_back({static_cast<uint32_t>(text_.size()), style});
    style_ = style;
  }
  text_.append(utf8);
}

void WalkText::finish() {
  marks_.clear();
  lines_ = 0;
  size_t start = 0;
  while (start != npos) {
    if (lines_ % kLinesPerMark == 0) marks_.push_back(static_cast<uint32_t>(start));
    ++lines_;
    lineFrom(start, start);
  }
  marks_.shrink_to_fit();
  styles_.shrink_to_fit();
}

WalkText::Line WalkText::lineFrom(size_t start, size_t& next) const {
  const size_t size = text_.size();
  // The line end may follow a line of the greatest length, after a "\r".
  const size_t limit = std::min(size - start, kMaxLineBytes + 2);
  const char* begin = text_.data() + start;
  if (const void* nl = std::memchr(begin, '\n', limit)) {
    size_t end = static_cast<const char*>(nl) - text_.data();
    if (end > start && text_[end - 1] == '\r') --end;
    if (end - start <= kMaxLineBytes) {
      next = static_cast<const char*>(nl) - text_.data() + 1;
      return {start, end};
    }
  }
  if (size - start <= kMaxLineBytes) {
    next = npos;
    return {start, size};
  }
  // Too long to lay out whole: cut after the last blank, or else between
  // two characters.
  const size_t most = start + kMaxLineBytes;
  size_t cut = most;
  while (cut > start + 1 && text_[cut - 1] != ' ' && text_[cut - 1] != '\t') --cut;
  if (cut == start + 1) {
    cut = most;
    while (cut > start + 1 && continuationByte(text_[cut])) --cut;
  }
  next = cut;
  return {start, cut};
}

WalkText::Line WalkText::line(size_t n) const {
  n = std::min(n, lines_ - 1);
  size_t start = marks_[n / kLinesPerMark];
  size_t next = 0;
  for (size_t skip = n % kLinesPerMark; skip > 0; --skip) {
    lineFrom(start, next);
    start = next;
  }
  return lineFrom(start, next);
}

size_t WalkText::lineAt(size_t offset) const {
  const auto mark = std::upper_bound(marks_.begin(), marks_.end(), offset,
                                     [](size_t at, uint32_t start) { return at < start; });
  const size_t k = static_cast<size_t>(mark - marks_.begin()) - 1;  // marks_[0] is 0
  size_t n = k * kLinesPerMark;
  size_t start = marks_[k];
  for (size_t next = 0;; start = next, ++n) {
    lineFrom(start, next);
    if (next == npos || next > offset || n + 1 >= lines_) return n;
  }
}

TextStyle WalkText::styleAt(size_t offset) const {
  auto after = std::upper_bound(styles_.begin(), styles_.end(), offset,
                                [](size_t at, const StyleMark& m) { return at < m.at; });
  return after == styles_.begin() ? TextStyle{} : std::prev(after)->style;
}

std::vector<WalkText::Span> WalkText::spans(size_t n) const {
  std::vector<Span> out;
  const Line l = line(n);
  auto mark = std::upper_bound(styles_.begin(), styles_.end(), l.from,
                               [](size_t at, const StyleMark& m) { return at < m.at; });
  size_t from = l.from;
  TextStyle style = styleAt(l.from);
  for (; from < l.to; ++mark) {
    const size_t to = mark == styles_.end() ? l.to : std::min<size_t>(mark->at, l.to);
    if (to > from) out.push_back({from, to, style});
    from = to;
    if (mark == styles_.end()) break;
    style = mark->style;
  }
  return out;
}

std::string WalkText::plainText() const {
  std::string out;
  out.reserve(text_.size());
  for (size_t i = 0; i < text_.size(); ++i)
    if (!(text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')) out += text_[i];
  return out;
}

}  // namespace vantor::viewers
