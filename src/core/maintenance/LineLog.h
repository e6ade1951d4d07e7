#pragma once
// An append-only list of log lines, kept compressed: a sort of a million
// games logs over twelve million lines (more text than the database itself),
// and the log stays open while the old and the new database are in memory.
// Lines are packed into blocks of a few hundred kilobytes; each full block is
// compressed with LZ4 (fast enough to add little to a sort; the lines repeat
// names and folders, so a block shrinks about fivefold). Reading a line
// unpacks its block once; the
// last block read is kept unpacked, so a view showing neighbouring lines
// unpacks nothing more. Not for use from two threads at once.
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
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string at(size_t i) const;
  std::string back() const { return at(size() - 1); }
  std::vector<std::string> lines() const;
  void clear();

 private:
  // Lines are stored as their length (7 bits a byte, low bits first) and
  // their bytes, so any byte may appear in a line.
  struct Block {
    size_t firstLine = 0;
    size_t rawSize = 0;
    bool compressed = false;  // a block that does not shrink stays as it is
    std::string packed;
  };
  struct Unpacked {
    std::string text;
    std::vector<uint32_t> starts;  // where each line's length begins
  };
  void seal();
  static void index(Unpacked& u);
  std::string_view lineIn(const Unpacked& u, size_t n) const;

  std::vector<Block> blocks_;  // sealed, compressed
  Unpacked open_;              // the block being filled
  size_t openFirst_ = 0;       // number of the open block's first line
  size_t count_ = 0;
  mutable Unpacked cached_;    // the sealed block read last
  mutable size_t cachedBlock_ = SIZE_MAX;
  std::string packBuffer_;
};

}  // namespace vantor::maintenance
