#pragma once
// Waiting for what happens a moment later (a worker's result, a file watch,
// a timer), as a gtest check:
//   ASSERT_TRUE(eventually([&] { return !view->isLoading(); }));
//   ASSERT_TRUE(eventuallyEq([&] { return spy.count(); }, 1));  // shows the last value
// Both run the event loop until the condition holds. The time limit is a
// guard against a hang, not a timing check: what is waited for normally comes
// within milliseconds, but a loaded machine or a sanitizer build is far slower.
#include <gtest/gtest.h>

#include <QDebug>
#include <QString>
#include <QTest>
#include <string>

namespace vantor::test {

inline constexpr int kHangGuardMs = 120000;

template <class Done>
::testing::AssertionResult eventually(Done done, int ms = kHangGuardMs) {
  if (QTest::qWaitFor(done, ms)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "still not so after " << ms << " ms";
}

// A value as a failed check shows it: Qt's own debug text where Qt has one
// (QString, QStringList, Qt's enums), else Google Test's.
template <class T>
std::string printed(const T& value) {
  if constexpr (requires(QDebug d) { d << value; }) {
    QString out;
    QDebug(&out).nospace() << value;
    return out.toStdString();
  } else {
    return ::testing::PrintToString(value);
  }
}

template <class Get, class T>
::testing::AssertionResult eventuallyEq(Get get, const T& want, int ms = kHangGuardMs) {
  if (QTest::qWaitFor([&] { return get() == want; }, ms)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "after " << ms << " ms still " << printed(get()) << ", not "
                                       << printed(want);
}

}  // namespace vantor::test
