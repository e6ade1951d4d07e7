#include "maintenance/LineLog.h"

#include <algorithm>

#include "ini/HugePages.h"

namespace vantor::maintenance {
namespace {
constexpr size_t kBlock = size_t{1} << 23;
}

void LineLog::append(std::string_view text) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlock, text.size()));
    memory::preferHugePages(blocks_.back().data(), blocks_.back().capacity());
  }
  std::string& b = blocks_.back();
  // Grown by hand, so a table of a million lines moves rarely and lands in huge pages.
  if (lines_.size() == lines_.capacity()) memory::reserveLarge(lines_, std::max<size_t>(4096, 2 * lines_.capacity()));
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
