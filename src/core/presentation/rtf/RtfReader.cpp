#include "presentation/rtf/RtfReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string_view>

#include "ini/Text.h"

namespace vantor::rtf {

namespace {

// Groups that hold no readable text: tables, document information, pictures,
// embedded objects, headers and footers, field instructions and the like.
// A group opened by any of these words is dropped whole.
constexpr std::string_view kDroppedDestinations[] = {
    "aftncn",  "aftnsep",   "aftnsepc",   "annotation", "atnauthor", "atnid",     "author",
    "bkmkend", "bkmkstart", "buptim",     "colortbl",   "colorschememapping",   "comment",
    "company", "creatim",   "datastore",  "doccomm",    "docvar",    "fldinst",   "filetbl",
    "fonttbl", "footer",    "footerf",    "footerl",    "footerr",   "footnote",  "ftncn",
    "ftnsep",  "ftnsepc",   "generator",  "header",     "headerf",   "headerl",   "headerr",
    "info",    "keywords",  "latentstyles", "listoverridetable", "listtable", "mmathPr",
    "nonshppict", "object", "objdata",    "operator",   "pgdsctbl",  "pict",      "pnseclvl",
    "printim", "private",   "revtbl",     "revtim",     "rsidtbl",   "shpinst",   "sn",
    "sp",      "stylesheet", "subject",   "sv",         "tc",        "template",  "themedata",
    "title",   "txe",       "userprops",  "wgrffmtfilter", "xe",     "xmlnstbl",
};

bool isDroppedDestination(std::string_view word) {
  return std::find(std::begin(kDroppedDestinations), std::end(kDroppedDestinations), word) !=
         std::end(kDroppedDestinations);
}

// The well-formed characters of UTF-8 text, without the bytes of broken ones.
std::string completeCharacters(std::string_view in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const auto lead = static_cast<unsigned char>(in[i]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (n > 0 && i + n <= in.size() && text::isValidUtf8(in.substr(i, n))) {
      out.append(in.substr(i, n));
      i += n;
    } else {
      ++i;
    }
  }
  return out;
}

struct GroupState {
  bool bold = false;
  bool italic = false;
  bool dropped = false;  // inside a group whose text is not shown
  int uc = 1;            // characters of fallback text after each \uN
};

struct Symbol {
  std::string_view word;
  char32_t cp;
};

constexpr std::array<Symbol, 11> kSymbols = {{
    {"bullet", 0x2022},
    {"emdash", 0x2014},
    {"endash", 0x2013},
    {"emspace", 0x2003},
    {"enspace", 0x2002},
    {"qmspace", 0x2005},
    {"lquote", 0x2018},
    {"rquote", 0x2019},
    {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
    {"zwnj", 0x200C},
}};

class Reader {
 public:
  Reader(std::string_view in, const ParagraphSink& sink)
      : in_(in), rawIsUtf8_(text::isValidUtf8(in)), sink_(sink) {
    // Outside the outermost group nothing is text (some writers leave bytes
    // after the closing brace).
    GroupState outside;
    outside.dropped = true;
    stack_.push_back(outside);
  }

  void read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        fallbackLeft_ = 0;
        stack_.push_back(stack_.size() == 1 ? GroupState{} : stack_.back());
      } else if (c == '}') {
        ++pos_;
        fallbackLeft_ = 0;
        if (stack_.size() > 1) stack_.pop_back();
      } else if (c == '\\') {
        control();
      } else if (c == '\r' || c == '\n') {
        ++pos_;  // line ends in the file are not line ends of the text
      } else {
        plainText();
      }
    }
    if (!paragraph_.empty()) sink_(std::move(paragraph_));
  }

 private:
  GroupState& top() { return stack_.back(); }

  void endParagraph() {
    sink_(std::move(paragraph_));
    paragraph_.clear();
  }

  // Bytes of the character starting at `at`: in a UTF-8 document a
  // character may take several bytes, and skipping one of them would leave
  // the rest as broken text; in a Windows-1252 document every byte is one.
  size_t characterLength(size_t at) const {
    if (!rawIsUtf8_) return 1;
    const auto lead = static_cast<unsigned char>(in_[at]);
    const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, in_.size() - at);
  }

  void plainText() {
    if (fallbackLeft_ > 0) {  // a fallback character of a Unicode escape, skipped whole
      --fallbackLeft_;
      pos_ += characterLength(pos_);
      return;
    }
    const size_t start = pos_;
    bool noise = false;  // control bytes other than the tab are dropped
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
      noise = noise || (static_cast<unsigned char>(c) < 0x20 && c != '\t');
      ++pos_;
    }
    std::string_view chunk = in_.substr(start, pos_ - start);
    std::string kept;
    if (noise) {
      for (char c : chunk)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') kept += c;
      chunk = kept;
    }
    if (rawIsUtf8_) {
      // Binary data (\bin) is skipped by bytes and may end inside a
      // character; the stray rest of it is not text.
      if (!text::isValidUtf8(chunk)) {
        kept = completeCharacters(chunk);
        chunk = kept;
      }
      emit(chunk);
    } else {
      emit(text::cp1252ToUtf8(chunk));
    }
  }

  void control() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      controlWord();
    } else if (c == '\'') {
      ++pos_;
      hexByte();
    } else {
      // A control symbol is one character, which may take several bytes.
      pos_ += characterLength(pos_);
      controlSymbol(c);
    }
  }

  void controlWord() {
    const size_t start = pos_;
    while (pos_ < in_.size() && pos_ - start < 32 && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    bool hasParam = false;
    bool negative = false;
    long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
      negative = true;
      ++pos_;
    }
    for (int digits = 0; pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])); ++digits, ++pos_) {
      hasParam = true;
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word

    if (word == "bin") {  // binary data follows; it is never text
      const size_t n = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
      pos_ += std::min(n, in_.size() - pos_);
      return;
    }
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    if (isDroppedDestination(word)) {
      top().dropped = true;
      return;
    }
    applyWord(word, hasParam, param);
  }

  void applyWord(std::string_view word, bool hasParam, long param) {
    GroupState& g = top();
    const bool on = !hasParam || param != 0;
    if (word == "b") {
      g.bold = on;
    } else if (word == "i") {
      g.italic = on;
    } else if (word == "plain") {
      g.bold = false;
      g.italic = false;
    } else if (word == "par" || word == "sect" || word == "page") {
      if (!g.dropped) endParagraph();
    } else if (word == "line") {
      emit("\n");
    } else if (word == "tab") {
      emit("\t");
    } else if (word == "uc") {
      g.uc = hasParam ? static_cast<int>(std::clamp(param, 0L, 8L)) : 1;
    } else if (word == "u") {
      if (!hasParam) return;
      const long v = param < 0 ? param + 65536 : param;
      unicode(static_cast<char32_t>(std::clamp(v, 0L, 65535L)));
      fallbackLeft_ = g.uc;
    } else {
      for (const Symbol& s : kSymbols) {
        if (s.word == word) {
          codepoint(s.cp);
          return;
        }
      }
      // Anything else (fonts, sizes, colours, spacing...) is not kept.
    }
  }

  void controlSymbol(char c) {
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}':
        emit(std::string_view(&c, 1));
        break;
      case '~':
        codepoint(0x00A0);
        break;
      case '_':
        codepoint(0x2011);
        break;
      case '*':
        top().dropped = true;  // an optional destination we do not know
        break;
      case '\n':
      case '\r':
        if (!top().dropped) endParagraph();
        break;
      case '\t':
        emit("\t");
        break;
      default:
        break;  // \- (optional hyphen), \| and \: carry nothing to show
    }
  }

  void hexByte() {
    auto hex = [](char h) -> int {
      if (h >= '0' && h <= '9') return h - '0';
      if (h >= 'a' && h <= 'f') return h - 'a' + 10;
      if (h >= 'A' && h <= 'F') return h - 'A' + 10;
      return -1;
    };
    int value = 0;
    int digits = 0;
    while (digits < 2 && pos_ < in_.size() && hex(in_[pos_]) >= 0) {
      value = value * 16 + hex(in_[pos_]);
      ++pos_;
      ++digits;
    }
    if (digits == 0) return;
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    if (value < 0x20 && value != '\t') return;
    const char byte = static_cast<char>(value);
    emit(text::cp1252ToUtf8(std::string_view(&byte, 1)));
  }

  // \uN carries UTF-16 units; characters beyond the first plane come as two.
  void unicode(char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ != 0) {
        codepoint(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      } else {
        codepoint(0xFFFD);
      }
      highSurrogate_ = 0;
      return;
    }
    if (highSurrogate_ != 0) codepoint(0xFFFD);
    highSurrogate_ = 0;
    if (unit < 0x20 && unit != '\t') return;
    codepoint(unit);
  }

  void codepoint(char32_t cp) {
    std::string s;
    text::appendUtf8(s, cp);
    emit(s);
  }

  void emit(std::string_view utf8) {
    const GroupState& g = top();
    if (g.dropped || utf8.empty()) return;
    Paragraph& p = paragraph_;
    if (p.empty() || p.back().bold != g.bold || p.back().italic != g.italic) {
      p.push_back(Run{"", g.bold, g.italic});
    }
    p.back().text += utf8;
  }

  std::string_view in_;
  bool rawIsUtf8_;
  size_t pos_ = 0;
  std::vector<GroupState> stack_;
  const ParagraphSink& sink_;
  Paragraph paragraph_;  // the paragraph being read
  int fallbackLeft_ = 0;
  char32_t highSurrogate_ = 0;
};

}  // namespace

bool looksLikeRtf(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t i = 0;
  while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
  return bytes.substr(i, 5) == "{\\rtf";
}

void parse(std::string_view rtf, const ParagraphSink& sink) { Reader(rtf, sink).read(); }

Document parse(std::string_view rtf) {
  Document doc;
  parse(rtf, [&doc](Paragraph&& p) { doc.paragraphs.push_back(std::move(p)); });
  return doc;
}

namespace {

// Appends `text` escaped for HTML; with `lineBreaks`, "\n" becomes <br>.
// Text between the characters that change is copied whole.
void appendEscaped(std::string& out, std::string_view text, bool lineBreaks) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view with;
    switch (text[i]) {
      case '&': with = "&amp;"; break;
      case '<': with = "&lt;"; break;
      case '>': with = "&gt;"; break;
      case '"': with = "&quot;"; break;
      case '\'': with = "&#39;"; break;
      case '\n':
        if (lineBreaks) with = "<br>";
        break;
      default: break;
    }
    if (with.empty()) continue;
    out.append(text.substr(from, i - from));
    out.append(with);
    from = i + 1;
  }
  out.append(text.substr(from));
}

}  // namespace

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, false);
  return out;
}

std::string toHtml(const Document& doc) {
  // pre-wrap keeps runs of blanks and tabs as the document has them; it is
  // set per paragraph so the line ends between the elements stay markup.
  static constexpr std::string_view kHead = "<html><head><meta charset=\"utf-8\"></head><body>";
  static constexpr std::string_view kOpen = "<p style=\"margin-top:0; margin-bottom:0; white-space:pre-wrap\">";
  static constexpr std::string_view kTail = "</body></html>";
  // One allocation for the usual document: the text, the markup around it
  // and a little room for escapes.
  size_t size = kHead.size() + kTail.size();
  for (const Paragraph& p : doc.paragraphs) {
    size += kOpen.size() + 10;
    for (const Run& r : p) size += r.text.size() + r.text.size() / 16 + 14;
  }
  std::string out;
  out.reserve(size);
  out += kHead;
  for (const Paragraph& p : doc.paragraphs) {
    out += kOpen;
    if (p.empty()) out += "&nbsp;";
    for (const Run& r : p) {
      if (r.bold) out += "<b>";
      if (r.italic) out += "<i>";
      appendEscaped(out, r.text, true);
      if (r.italic) out += "</i>";
      if (r.bold) out += "</b>";
    }
    out += "</p>";
  }
  out += kTail;
  return out;
}

}  // namespace vantor::rtf
