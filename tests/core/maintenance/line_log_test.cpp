#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vantor::test
