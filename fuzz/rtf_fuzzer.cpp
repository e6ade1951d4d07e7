// libFuzzer target for the walkthrough reader: any bytes read without a
// fault, every run of text is valid UTF-8, and so is the HTML made of them.
#include <cstdint>
#include <string_view>

#include "ini/Text.h"
#include "presentation/rtf/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)vantor::rtf::looksLikeRtf(bytes);
  const vantor::rtf::Document doc = vantor::rtf::parse(bytes);
  for (const vantor::rtf::Paragraph& p : doc.paragraphs)
    for (const vantor::rtf::Run& r : p)
      if (!vantor::text::isValidUtf8(r.text)) __builtin_trap();
  if (!vantor::text::isValidUtf8(vantor::rtf::toHtml(doc))) __builtin_trap();
  return 0;
}
