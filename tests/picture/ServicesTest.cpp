// The services of the drawing layer: the pacing wait.
#include "picture/Services.h"

#include <gtest/gtest.h>

#include <chrono>

namespace graphics {
namespace {

TEST(Services, DelayWaitsForTheClockToMovePastItsArgument) {
  using namespace std::chrono;
  const auto ms = [] { return floor<milliseconds>(steady_clock::now()); };
  auto start = ms();
  Delay(0);
  EXPECT_GT(ms(), start) << "Delay(0) waits for the next step of the clock";
  start = ms();
  Delay(3);
  EXPECT_GT(ms() - start, milliseconds(3));
  Delay(-5);  // returns at once; nothing to wait for
}

}  // namespace
}  // namespace graphics
