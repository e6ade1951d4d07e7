// libFuzzer target for the INI parser: any bytes parse, and entries written
// into the parsed file read back unchanged after a second parse.
#include <cstdint>
#include <string>

#include "ini/IniDocument.h"
#include "ini/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  vantor::IniDocument doc = vantor::IniDocument::parse(bytes);
  (void)doc.sectionNames();
  // Use the tail of the input as a name, when it is usable as one.
  std::string name(vantor::text::trim(bytes.substr(size > 8 ? size - 8 : 0)));
  if (name.empty() || vantor::text::hasLineBreakOrNul(name) || name.find('=') != std::string::npos ||
      name[0] == '[' || name[0] == ';' || name[0] == ']' || !vantor::text::isValidUtf8(name))
    name = "fuzz";
  doc.setValue(name, name, "value");
  vantor::IniDocument again = vantor::IniDocument::parse(doc.text());
  std::string got;
  if (!again.value(name, name, got) || got != "value") __builtin_trap();
  return 0;
}
