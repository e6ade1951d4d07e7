#pragma once
// Read before each screen test source (tests/CMakeLists.txt), so every part
// of a test program prints Qt's strings the same way: a failed EXPECT_EQ on a
// QString or QStringList shows the text, not a list of 2-byte objects.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { ::testing::internal::PrintTo(text.toStdString(), out); }
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
  ::testing::internal::PrintTo(bytes.toStdString(), out);
}
