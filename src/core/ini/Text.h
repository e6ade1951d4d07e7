#pragma once
// Small text helpers shared by the INI engine and its callers: ASCII case
// folding (section and key names match without regard to letter case),
// trimming, and the two encodings our files come in (UTF-8, and
// Windows-1252 for files brought over from older installations).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::text {

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string foldCase(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);

// Hashing and equality that ignore letter case, for maps keyed by section or
// key names; both accept any string view, so lookups need no folded copy.
struct NoCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return equalsNoCase(a, b); }
};
// Without the blanks (spaces and tabs) at either end.
inline std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}
// Without the quotes (" or ') that wrap the whole text, pair by pair, and the
// blanks at either end: a value written so reads back this way, so a name
// meant to read back unchanged is stored so.
inline std::string_view withoutQuotes(std::string_view s) {
  s = trim(s);
  while (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = trim(s.substr(1, s.size() - 2));
  return s;
}

bool isValidUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t codePoint);
std::string cp1252ToUtf8(std::string_view s);
// False when some character has no Windows-1252 form; `out` is then undefined.
bool utf8ToCp1252(std::string_view s, std::string& out);

// True for text that would break the one-line-per-entry structure of a file.
bool hasLineBreakOrNul(std::string_view s);

}  // namespace vantor::text
