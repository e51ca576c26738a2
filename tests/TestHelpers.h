// Helpers of the unit and GUI tests: names for the cases of table-driven tests, a comparison
// of extended reals that does not round them to double first, and the message of a failure.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cctype>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

// A case's description with every character that a test name cannot hold replaced by "_",
// so that each case can be run by its name.

// For INSTANTIATE_TEST_SUITE_P with cases that describe themselves in a member `what`.
struct NameFromWhat {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.what;
    for (char& ch : name) {
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
  }
};

// For cases named in a member `name` that is already a valid test name.
struct NameFromName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// |actual - expected| <= tolerance in 80-bit arithmetic (EXPECT_NEAR compares doubles, which
// hides every difference below double's precision). Use as EXPECT_TRUE(Near(...)).
inline testing::AssertionResult Near(long double actual, long double expected,
                                     long double tolerance) {
  const long double difference = std::fabs(actual - expected);
  if (difference <= tolerance) return testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "%.21Lg differs from %.21Lg by %.3Lg, more than %.3Lg", actual,
                expected, difference, tolerance);
  return testing::AssertionFailure() << text;
}

// The message of the std::runtime_error that `action` throws; empty when it throws nothing.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// ErrorOf(action) with files limited to `bytes` (the process's file size limit, SIGXFSZ
// ignored): a write fails half way as on a full disk. The limit is lifted again afterwards.
inline std::string ErrorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& action) {
  rlimit old{};
  if (getrlimit(RLIMIT_FSIZE, &old) != 0) return "getrlimit failed";
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "setrlimit failed";
  const std::string message = ErrorOf(action);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  return message;
}
