#pragma once
// A list of names held one after the other in one buffer: a million names
// take two allocations instead of a million, and are read as views.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ini/HugePages.h"

namespace vantor::names {

class NameList {
 public:
  NameList() = default;
  explicit NameList(const std::vector<std::string>& names) {
    size_t bytes = 0;
    for (const std::string& n : names) bytes += n.size();
    reserve(names.size(), bytes);
    for (const std::string& n : names) push_back(n);
  }
  void reserve(size_t names, size_t bytes) {
    memory::reserveLarge(ends_, names);
    memory::reserveLarge(bytes_, bytes);
  }
  void push_back(std::string_view name) {
    bytes_.append(name);
    ends_.push_back(bytes_.size());
  }
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // All names' bytes together.
  size_t bytes() const { return bytes_.size(); }
  std::string_view operator[](size_t i) const {
    const size_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(from, ends_[i] - from);
  }
  std::vector<std::string> strings() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
    return out;
  }
  bool operator==(const NameList& o) const { return ends_ == o.ends_ && bytes_ == o.bytes_; }

 private:
  std::string bytes_;
  std::vector<size_t> ends_;  // where each name ends in bytes_
};

}  // namespace vantor::names
