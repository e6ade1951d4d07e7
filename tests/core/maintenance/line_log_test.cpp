#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "maintenance/LineLog.h"

namespace vantor::test {
namespace {

// Lines of every length, enough of them to fill several storage blocks and
// grow the line table many times, one longer than a whole block: each comes
// back exactly as appended.
TEST(LineLog, KeepsEveryLineAcrossBlocks) {
  maintenance::LineLog log;
  std::vector<std::string> expected;
  for (int i = 0; i < 400000; ++i) {
    expected.push_back("line " + std::to_string(i) + std::string(static_cast<size_t>(i % 61), 'x'));
    if (i == 250000) expected.back().append(std::string(size_t{9} << 20, 'L'));
    log.append(expected.back());
  }
  log.append("");
  expected.emplace_back();
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(log.at(i), expected[i]) << "line " << i;
  EXPECT_EQ(log.back(), "");
  log.clear();
  EXPECT_TRUE(log.empty());
}

// Lines holding any byte (line ends, NUL, Windows-1252 bytes) come back
// whole, and lines read in any order (back and forth across the packed
// blocks, and in the block still being filled) are each their own.
TEST(LineLog, ReadsAnyLineInAnyOrder) {
  maintenance::LineLog log;
  std::vector<std::string> expected;
  for (int i = 0; i < 120000; ++i) {
    std::string l = "Title Pic: /home/player/Pictures/Game " + std::to_string(i) + ".png";
    if (i % 997 == 0) l += std::string("\n\0\r\xE9", 4);
    if (i % 50000 == 7) l.assign(300, static_cast<char>(0x80 + i % 100));  // a length of two bytes
    expected.push_back(l);
    log.append(l);
  }
  ASSERT_EQ(log.size(), expected.size());
  std::vector<size_t> order;
  for (size_t i = expected.size(); i-- > 0;)
    if (i % 13 == 0) order.push_back(i);  // backwards through every block
  for (size_t i = 0; i < expected.size(); i += 101) order.push_back(i);
  std::shuffle(order.begin() + static_cast<std::ptrdiff_t>(expected.size() / 13), order.end(), std::mt19937(17));
  for (size_t i : order) ASSERT_EQ(log.at(i), expected[i]) << "line " << i;
  EXPECT_EQ(log.back(), expected.back());
  EXPECT_EQ(log.at(0), expected[0]);
}

}  // namespace
}  // namespace vantor::test
