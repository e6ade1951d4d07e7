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
    int systemColour = -1;  // the index of a desktop colour, or -1
  };
  void setColour(skin::Target t, const skin::Colour& c) override {
    calls.push_back({t, c.rgb, {}, c.system ? c.system->index : -1});
  }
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
