#include "presentation/viewers/HtmlNesting.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vantor::viewers {

namespace {

constexpr size_t npos = std::string_view::npos;
// How often, in bytes of the page, the pass asks whether to stop.
constexpr size_t kCheckEvery = 64 * 1024;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold anything, so never nest.
bool isVoid(std::string_view n) {
  return oneOf(n, {"area", "base", "basefont", "br", "col", "embed", "frame", "hr", "img", "input", "isindex",
                   "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

// Elements whose end tag may be left out: the next of their kind ends them.
bool endMayBeLeftOut(std::string_view n) {
  return oneOf(n, {"p", "li", "dt", "dd", "td", "th", "tr", "thead", "tbody", "tfoot", "option"});
}

bool isHeading(std::string_view n) { return n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6'; }

// Does a start tag `opening` end the open element `open` (as a browser reads it)?
bool ends(std::string_view opening, std::string_view open) {
  if (opening == "p" || opening == "li" || opening == "option") return open == opening;
  if (opening == "dt" || opening == "dd") return open == "dt" || open == "dd";
  if (opening == "td" || opening == "th") return open == "td" || open == "th";
  if (opening == "tr") return oneOf(open, {"tr", "td", "th"});
  if (oneOf(opening, {"thead", "tbody", "tfoot"})) return oneOf(open, {"thead", "tbody", "tfoot", "tr", "td", "th"});
  // A block that starts ends an open paragraph.
  if (open == "p")
    return isHeading(opening) || oneOf(opening, {"div", "ul", "ol", "dl", "table", "pre", "blockquote", "address",
                                                 "center", "form"});
  return false;
}

// Elements that start a line of their own.
bool startsLine(std::string_view n) {
  return isHeading(n) || oneOf(n, {"p", "li", "dt", "dd", "tr", "div", "blockquote", "pre", "table", "ul", "ol",
                                   "dl", "center", "address", "br", "hr"});
}

bool rawText(std::string_view n) { return n == "script" || n == "style"; }

// Bold and italic, which stay shown below the bound: 0 bold, 1 italic, -1 neither.
int styleOf(std::string_view n) {
  if (n == "b" || n == "strong") return 0;
  if (n == "i" || n == "em") return 1;
  return -1;
}
constexpr const char* kStyleTags[2][2] = {{"<b>", "</b>"}, {"<i>", "</i>"}};

// Where the end tag of a raw-text element begins ("</name", any letter case), or npos.
size_t findEndTag(std::string_view html, size_t from, std::string_view name) {
  for (size_t at = html.find("</", from); at != npos; at = html.find("</", at + 2)) {
    if (at + 2 + name.size() > html.size()) return npos;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k) same = lower(html[at + 2 + k]) == name[k];
    if (same) return at;
  }
  return npos;
}

// Where the tag that starts at `from` ends (after its '>'); quotes around
// attribute values are respected.
size_t tagEnd(std::string_view html, size_t from) {
  char quote = 0;
  char previous = 0;  // the last character that is not a blank
  for (size_t at = from; at < html.size(); ++at) {
    const char c = html[at];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if ((c == '"' || c == '\'') && previous == '=') quote = c;
    else if (c == '>') return at + 1;
    if (!isBlank(c)) previous = c;
  }
  return html.size();
}

class Bounder {
 public:
  Bounder(std::string_view html, Progress& progress) : html_(html), progress_(progress) {
    out_.html.reserve(html.size() + html.size() / 8);
    open_.reserve(kMaxHtmlDepth);
  }

  BoundedHtml run() {
    size_t check = kCheckEvery;
    while (at_ < html_.size()) {
      if (at_ >= check) {
        if (progress_.cancelled()) {
          out_.cancelled = true;
          break;
        }
        check = at_ + kCheckEvery;
      }
      step();
    }
    return std::move(out_);
  }

 private:
  void step() {
    size_t lt = html_.find('<', at_);
    if (lt == npos) lt = html_.size();
    if (lt > at_) {
      text(html_.substr(at_, lt - at_));
      at_ = lt;
      return;
    }
    if (html_.compare(at_, 4, "<!--") == 0) {  // a comment
      const size_t end = html_.find("-->", at_ + 4);
      at_ = end == npos ? html_.size() : end + 3;
      return;
    }
    const size_t nameAt = at_ + 1 + (at_ + 1 < html_.size() && html_[at_ + 1] == '/');
    const bool closing = nameAt == at_ + 2;
    if (!closing && at_ + 1 < html_.size() && (html_[at_ + 1] == '!' || html_[at_ + 1] == '?')) {
      const size_t end = tagEnd(html_, at_);  // a declaration: passed on as it is
      out_.html.append(html_.substr(at_, end - at_));
      at_ = end;
      return;
    }
    if (nameAt >= html_.size() || !isLetter(html_[nameAt])) {  // a '<' of the text
      text(html_.substr(at_, 1));
      ++at_;
      return;
    }
    size_t nameEnd = nameAt;
    std::string name;
    while (nameEnd < html_.size() && isNameChar(html_[nameEnd])) name += lower(html_[nameEnd++]);
    const size_t end = tagEnd(html_, nameEnd);
    const std::string_view tag = html_.substr(at_, end - at_);
    at_ = end;
    if (closing) endTag(name);
    else startTag(name, tag);
  }

  void text(std::string_view t) {
    out_.html.append(t);
    if (!textSinceBreak_) textSinceBreak_ = std::any_of(t.begin(), t.end(), [](char c) { return !isBlank(c); });
  }

  void emitTag(std::string_view tag, std::string_view name) {
    out_.html.append(tag);
    if (startsLine(name)) textSinceBreak_ = false;
  }

  void emitEnd(const std::string& name) {
    out_.html.append("</").append(name).append(">");
    if (startsLine(name)) textSinceBreak_ = false;
  }

  // Only the page's frame (html, body) is open.
  bool atTop() const {
    return std::all_of(open_.begin(), open_.end(), [](const std::string& n) { return n == "html" || n == "body"; });
  }

  // Bold and italic kept below the bound end with the level they were in.
  void endStyles() {
    for (int style : {1, 0}) {
      if (styles_[style] > 0) out_.html.append(kStyleTags[style][1]);
      styles_[style] = 0;
    }
  }

  void startTag(const std::string& name, std::string_view tag) {
    if (isVoid(name)) {
      emitTag(tag, name);
      return;
    }
    if (rawText(name)) {
      // Passed on whole (or left out whole below the bound): its contents are no markup.
      const size_t endTagAt = findEndTag(html_, at_, name);
      const size_t after = endTagAt == npos ? html_.size() : tagEnd(html_, endTagAt);
      const std::string_view whole = html_.substr(at_ - tag.size(), after - (at_ - tag.size()));
      if (below_ == 0) out_.html.append(whole);
      if (below_ == 0 && name == "style") out_.styles.append(whole);
      at_ = after;
      return;
    }
    const bool fits = below_ == 0 && (open_.size() < kMaxHtmlDepth || ends(name, open_.back()));
    const int style = styleOf(name);
    if (!fits && style >= 0) {
      // Too deep for another level: bold and italic are kept, one level each.
      ++out_.left_out;
      if (styles_[style]++ == 0) {
        out_.html.append(kStyleTags[style][0]);
        out_.deepest = std::max(out_.deepest, open_.size() + (styles_[0] > 0) + (styles_[1] > 0));
      }
      return;
    }
    if (below_ == 0) {
      endStyles();
      while (!open_.empty() && ends(name, open_.back())) {
        emitEnd(open_.back());
        open_.pop_back();
      }
      if (open_.size() < kMaxHtmlDepth) {
        // A block at the top of the page may start a piece of its own.
        if (startsLine(name) && name != "br" && name != "hr" && atTop() &&
            out_.html.size() - (out_.splits.empty() ? 0 : out_.splits.back()) >= kHtmlPieceBytes)
          out_.splits.push_back(out_.html.size());
        emitTag(tag, name);
        open_.push_back(name);
        out_.deepest = std::max(out_.deepest, open_.size());
        return;
      }
    }
    // Too deep: left out. Items and paragraphs there end one another, so they
    // do not nest any deeper.
    ++out_.left_out;
    if (!endMayBeLeftOut(name)) ++below_;
    if (startsLine(name) && textSinceBreak_) {
      out_.html.append("<br>");
      textSinceBreak_ = false;
    }
  }

  void endTag(const std::string& name) {
    const int style = styleOf(name);
    if (style >= 0 && styles_[style] > 0) {
      if (--styles_[style] == 0) out_.html.append(kStyleTags[style][1]);
      return;
    }
    if (below_ > 0) {
      if (!endMayBeLeftOut(name) && !isVoid(name)) --below_;
      return;
    }
    endStyles();
    auto found = std::find(open_.rbegin(), open_.rend(), name);
    if (found == open_.rend()) return;  // nothing open to end: a stray end tag
    const size_t keep = static_cast<size_t>(open_.rend() - found) - 1;
    while (open_.size() > keep) {
      emitEnd(open_.back());
      open_.pop_back();
    }
  }

  std::string_view html_;
  Progress& progress_;
  size_t at_ = 0;
  BoundedHtml out_;
  std::vector<std::string> open_;  // the elements open, outermost first
  size_t below_ = 0;               // elements open below the bound
  size_t styles_[2] = {0, 0};      // bold and italic elements open below the bound
  bool textSinceBreak_ = false;
};

}  // namespace

BoundedHtml boundHtmlNesting(std::string_view html, Progress& progress) { return Bounder(html, progress).run(); }

}  // namespace vantor::viewers
