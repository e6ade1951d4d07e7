#pragma once
// A skin target that records what was applied, for the skin tests.
#include <string>
#include <vector>

#include "presentation/Skin.h"

namespace vantor::test {

class RecordingSkinTarget : public skin::SkinTarget {
 public:
  struct Call {
    skin::Target target;
    skin::Rgb colour;
    std::string picture;
  };
  void setColour(skin::Target t, skin::Rgb c) override { calls.push_back({t, c, {}}); }
  bool setPicture(skin::Target t, const std::string& path) override {
    calls.push_back({t, {}, path});
    return path.find("broken") == std::string::npos;
  }
  std::vector<skin::Target> targets() const {
    std::vector<skin::Target> out;
    for (const Call& c : calls) out.push_back(c.target);
    return out;
  }
  std::vector<Call> calls;
};

}  // namespace vantor::test
