#pragma once
// succeeded(result): a gtest assertion on the core's Expected, so a failing
// check prints the error's message. errorOf(result): the error's message,
// "" when it succeeded, for comparing refusals with the expected text.
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"

namespace vantor::test {

template <class T>
::testing::AssertionResult succeeded(const Expected<T>& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.error().message;
}

template <class T>
std::string errorOf(const Expected<T>& result) {
  return result ? std::string() : result.error().message;
}

}  // namespace vantor::test
