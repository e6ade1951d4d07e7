// libFuzzer target for the skin loader: the input is the skin file. Loading
// it reads every item, parses the colours, resolves the picture paths and
// applies them to a target that only checks what it is given.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ini/CDS_CIni.h"
#include "ini/DataDirectory.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"
#include "presentation/Skin.h"

namespace {

class CheckingTarget final : public vantor::skin::SkinTarget {
 public:
  void setColour(vantor::skin::Target, vantor::skin::Rgb) override {}
  bool setPicture(vantor::skin::Target, const std::string& path) override {
    if (vantor::text::hasLineBreakOrNul(path)) __builtin_trap();
    return path.size() % 2 == 0;  // both answers, so a failing picture ends the run too
  }
};

const std::string& folder() {
  static const std::string dir = [] {
    char name[] = "/tmp/vantor-skin-fuzz-XXXXXX";
    if (!::mkdtemp(name)) __builtin_trap();
    vantor::datadir::set(name);
    return std::string(name);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = folder();
  std::string error;
  if (!vantor::safefile::replace(dir + "/fuzz.vtr", std::string(reinterpret_cast<const char*>(data), size), error))
    return 0;
  vantor::CDS_CIni mainini("vantor.ini");
  mainini.WriteValue("Options", "Skin", dir + "/fuzz.vtr");
  vantor::CDS_CIni skinini;
  vantor::skin::Skinrec rec;
  CheckingTarget target;
  (void)vantor::skin::Skinload(mainini, skinini, rec, target, dir);
  return 0;
}
