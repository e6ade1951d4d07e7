#pragma once
// Work over many items split between two processors: work(from, to) runs on
// [count / 2, count) on a thread of its own while the calling thread does
// [0, count / 2). Below `splitFrom` items, or when no thread can be started,
// the calling thread does all of it. The two halves must not write the same
// data.
#include <cstddef>
#include <system_error>
#include <thread>

namespace vantor {

template <typename Work>
void inTwoHalves(size_t count, size_t splitFrom, const Work& work) {
  const size_t half = count >= splitFrom ? count / 2 : count;
  std::thread second;
  if (half < count) {
    try {
      second = std::thread([&work, half, count] { work(half, count); });
    } catch (const std::system_error&) {
    }
  }
  work(0, second.joinable() ? half : count);
  if (second.joinable()) second.join();
}

}  // namespace vantor
