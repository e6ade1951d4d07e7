#include "emulators/Arguments.h"

#include "ini/Text.h"

namespace vantor::emulators::arguments {

namespace {

const char* const kKnown = "{game}, {name}, {file}, {folder} or {stem}";

bool knownName(const std::string& n) {
  return n == kGame || n == kName || n == kFile || n == kFolder || n == kStem;
}

// Checks the names in braces of one word; "" when they are all known.
std::string checkWord(const std::string& word, bool& namesGame) {
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '}') return "The arguments have a \"}\" without its \"{\"";
    if (word[i] != '{') continue;
    const size_t close = word.find('}', i + 1);
    if (close == std::string::npos) return "The arguments have a \"{\" without its \"}\"";
    const std::string n = word.substr(i + 1, close - i - 1);
    if (!knownName(n)) return "The arguments use the unknown name {" + n + "}: use " + kKnown;
    namesGame = true;
    i = close;
  }
  return "";
}

}  // namespace

Expected<std::vector<std::string>> parse(const std::string& text) {
  if (text::hasLineBreakOrNul(text)) return Error{"The arguments cannot hold line breaks"};
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (const char c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote) return Error{std::string("The arguments have a ") + quote + " without its closing " + quote};
  if (inWord) words.push_back(std::move(word));
  bool namesGame = false;
  for (const std::string& w : words)
    if (std::string refused = checkWord(w, namesGame); !refused.empty()) return Error{std::move(refused)};
  if (!namesGame) return Error{std::string("The arguments must name the game with ") + kKnown};
  return words;
}

Status check(const std::string& text) {
  if (text::trim(text).empty()) return {};
  const Expected<std::vector<std::string>> parsed = parse(text);
  if (!parsed) return parsed.error();
  return {};
}

std::string fileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string fileStem(const std::string& path) {
  const std::string name = fileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return "";
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::string optionLike(const Game& game, const std::string& what, const std::string& value) {
  if (value.empty() || value[0] != '-') return "";
  if (what == std::string("{") + kName + "}")
    return "the game \"" + game.name + "\" cannot be given to the emulator: its name begins with \"-\", so the "
           "emulator would take it for an option. Rename the game.";
  return "the game file \"" + game.path + "\" cannot be given to the emulator: its " + what + " \"" + value +
         "\" begins with \"-\", so the emulator would take it for an option. Rename the file.";
}

Expected<std::vector<std::string>> expand(const std::vector<std::string>& words, const Game& game) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const std::string& w : words) {
    std::string arg;
    for (size_t i = 0; i < w.size(); ++i) {
      const size_t close = w[i] == '{' ? w.find('}', i + 1) : std::string::npos;
      if (close == std::string::npos) {
        arg += w[i];
        continue;
      }
      const std::string n = w.substr(i + 1, close - i - 1);
      std::string value;
      if (n == kGame)
        value = game.path;
      else if (n == kName)
        value = game.name;
      else if (n == kFile)
        value = fileName(game.path);
      else if (n == kFolder)
        value = folderOf(game.path);
      else if (n == kStem)
        value = fileStem(game.path);
      else
        value = w.substr(i, close - i + 1);
      // Only the start of an argument makes an option.
      if (arg.empty())
        if (std::string refused = optionLike(game, "{" + n + "}", value); !refused.empty())
          return Error{std::move(refused)};
      arg += value;
      i = close;
    }
    out.push_back(std::move(arg));
  }
  return out;
}

}  // namespace vantor::emulators::arguments
