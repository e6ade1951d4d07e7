#include "maintenance/LineLog.h"

#include <algorithm>

namespace vantor::maintenance {
namespace {
constexpr size_t kBlock = size_t{1} << 22;
}

void LineLog::append(std::string_view text) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlock, text.size()));
  }
  std::string& b = blocks_.back();
  lines_.push_back({static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint32_t>(b.size()),
                    static_cast<uint32_t>(text.size())});
  b.append(text);
}

std::string_view LineLog::at(size_t i) const {
  const Line& l = lines_[i];
  return std::string_view(blocks_[l.block]).substr(l.offset, l.length);
}

std::vector<std::string> LineLog::lines() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (size_t i = 0; i < size(); ++i) out.emplace_back(at(i));
  return out;
}

void LineLog::clear() {
  blocks_.clear();
  lines_.clear();
}

}  // namespace vantor::maintenance
