#pragma once
// succeeded(result): a gtest assertion on the core's Expected, so a failing
// check prints the error's message.
#include <gtest/gtest.h>

#include "common/Error.h"

namespace vantor::test {

template <class T>
::testing::AssertionResult succeeded(const Expected<T>& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.error().message;
}

}  // namespace vantor::test
