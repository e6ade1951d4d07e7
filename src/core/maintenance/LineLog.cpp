#include "maintenance/LineLog.h"

namespace vantor::maintenance {

void LineLog::append(std::string_view text) {
  chars_.append(text);
  ends_.push_back(chars_.size());
}

std::string_view LineLog::at(size_t i) const {
  const uint64_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(chars_).substr(begin, ends_[i] - begin);
}

std::vector<std::string> LineLog::lines() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (size_t i = 0; i < size(); ++i) out.emplace_back(at(i));
  return out;
}

void LineLog::clear() {
  chars_.clear();
  ends_.clear();
}

}  // namespace vantor::maintenance
