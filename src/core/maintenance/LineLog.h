#pragma once
// An append-only list of log lines kept in one buffer: a sort of a large
// database logs more than a million lines, and one allocation per line
// would cost more than the sort itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/Progress.h"

namespace vantor::maintenance {

class LineLog : public Progress {
 public:
  void line(std::string_view text) override { append(text); }
  void append(std::string_view text);
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view at(size_t i) const;
  std::string_view back() const { return at(size() - 1); }
  std::vector<std::string> lines() const;
  void clear();

 private:
  std::string chars_;
  std::vector<uint64_t> ends_;
};

}  // namespace vantor::maintenance
