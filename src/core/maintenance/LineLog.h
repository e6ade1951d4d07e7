#pragma once
// An append-only list of log lines kept in large blocks: a sort of a large
// database logs more than a million lines, and one allocation per line (or
// copying one ever-growing buffer) would cost more than the sort itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/Maintenance.h"

namespace vantor::maintenance {

class LineLog : public Progress {
 public:
  void line(std::string_view text) override { append(text); }
  void append(std::string_view text);
  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view at(size_t i) const;
  std::string_view back() const { return at(size() - 1); }
  std::vector<std::string> lines() const;
  void clear();

 private:
  struct Line {
    uint32_t block, offset, length;
  };
  std::vector<std::string> blocks_;  // each filled up to its reserved size, never moved
  std::vector<Line> lines_;
};

}  // namespace vantor::maintenance
