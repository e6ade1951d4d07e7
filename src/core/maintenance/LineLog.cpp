#include "maintenance/LineLog.h"

#include <lz4.h>

#include <algorithm>

namespace vantor::maintenance {
namespace {
constexpr size_t kBlock = size_t{256} << 10;  // raw bytes per block

void putLength(std::string& out, size_t n) {
  while (n >= 0x80) {
    out += static_cast<char>((n & 0x7f) | 0x80);
    n >>= 7;
  }
  out += static_cast<char>(n);
}

// The length stored at `p`; `p` moves past it.
size_t takeLength(const char*& p) {
  size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<unsigned char>(*p++);
    n |= size_t{b & 0x7fu} << shift;
    if ((b & 0x80) == 0) return n;
  }
}
}  // namespace

void LineLog::append(std::string_view text) {
  if (!open_.text.empty() && open_.text.size() + text.size() + 10 > kBlock) seal();
  if (open_.text.capacity() < kBlock) open_.text.reserve(kBlock);
  open_.starts.push_back(static_cast<uint32_t>(open_.text.size()));
  putLength(open_.text, text.size());
  open_.text.append(text);
  ++count_;
}

void LineLog::seal() {
  Block b;
  b.firstLine = openFirst_;
  b.rawSize = open_.text.size();
  // Blocks stay far below LZ4's 2 GB limit, save one very long line.
  if (b.rawSize <= static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) {
    packBuffer_.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(b.rawSize))));
    const int n = LZ4_compress_default(open_.text.data(), packBuffer_.data(), static_cast<int>(b.rawSize),
                                       static_cast<int>(packBuffer_.size()));
    if (n > 0 && static_cast<size_t>(n) < b.rawSize) {
      b.packed.assign(packBuffer_.data(), static_cast<size_t>(n));  // exactly its size
      b.compressed = true;
    }
  }
  if (!b.compressed) b.packed.assign(open_.text);
  blocks_.push_back(std::move(b));
  openFirst_ = count_;
  open_.text.clear();
  open_.starts.clear();
}

void LineLog::index(Unpacked& u) {
  u.starts.clear();
  const char* const begin = u.text.data();
  const char* const end = begin + u.text.size();
  for (const char* p = begin; p < end;) {
    u.starts.push_back(static_cast<uint32_t>(p - begin));
    const size_t n = takeLength(p);
    p += n;
  }
}

std::string_view LineLog::lineIn(const Unpacked& u, size_t n) const {
  const char* p = u.text.data() + u.starts[n];
  const size_t len = takeLength(p);
  return {p, len};
}

std::string LineLog::at(size_t i) const {
  if (i >= openFirst_) return std::string(lineIn(open_, i - openFirst_));
  const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), i,
                                   [](size_t line, const Block& b) { return line < b.firstLine; });
  const auto blockNo = static_cast<size_t>(it - blocks_.begin()) - 1;
  const Block& b = blocks_[blockNo];
  if (cachedBlock_ != blockNo) {
    cachedBlock_ = SIZE_MAX;
    if (b.compressed) {
      cached_.text.resize(b.rawSize);
      const int n = LZ4_decompress_safe(b.packed.data(), cached_.text.data(), static_cast<int>(b.packed.size()),
                                        static_cast<int>(b.rawSize));
      if (n < 0 || static_cast<size_t>(n) != b.rawSize) return {};
    } else {
      cached_.text = b.packed;
    }
    index(cached_);
    cachedBlock_ = blockNo;
  }
  return std::string(lineIn(cached_, i - b.firstLine));
}

std::vector<std::string> LineLog::lines() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (size_t i = 0; i < size(); ++i) out.push_back(at(i));
  return out;
}

void LineLog::clear() {
  blocks_.clear();
  open_ = Unpacked();
  cached_ = Unpacked();
  cachedBlock_ = SIZE_MAX;
  openFirst_ = count_ = 0;
}

}  // namespace vantor::maintenance
