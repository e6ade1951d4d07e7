#pragma once
// Large buffers (a parsed database of 100,000 games is tens of megabytes, and
// so is the text of its rewrite and the log of a sort) cost one page fault
// per 4 KiB when first written; on virtual machines each fault is expensive.
// Marking such a buffer for huge pages before it is filled lets the system
// back it with 2 MiB pages where it can. Only a hint: nothing changes where
// huge pages are off.
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace vantor::memory {

// Marks the whole 2 MiB pages inside [p, p + bytes) for huge pages.
// Small buffers are left alone.
void preferHugePages(const void* p, size_t bytes);

// Reserves room for `n` items. A new buffer is marked for huge pages before
// the items already held are moved into it.
template <typename Container>
void reserveLarge(Container& v, size_t n) {
  if (n <= v.capacity()) return;
  Container grown;
  grown.reserve(n);
  preferHugePages(grown.data(), grown.capacity() * sizeof(typename Container::value_type));
  grown.insert(grown.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
  v.swap(grown);
}

// Makes `v` hold `n` value-initialised items in a new buffer marked for
// huge pages before it is first written.
template <typename Container>
void assignLarge(Container& v, size_t n) {
  v.clear();
  reserveLarge(v, n);
  v.resize(n);
}

inline void reserveLarge(std::string& s, size_t n) {
  if (n <= s.capacity()) return;
  std::string grown;
  grown.reserve(n);
  preferHugePages(grown.data(), grown.capacity());
  grown.append(s);
  s.swap(grown);
}

}  // namespace vantor::memory
