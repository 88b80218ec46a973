// The manual clock that tests and headless runs step: its UTC follows the seconds it is moved on.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(ManualClockTest, StepsThatAreNotWholeTicksAddUpExactly) {
  const int64_t start = 638448912000000000;  // 2024-03-01 12:00 UTC
  engine::ManualClock clock(start);
  for (int i = 0; i < 60 * 60; ++i)
    clock.advance(1.0 / 60);
  EXPECT_EQ(clock.utc_ticks(), start + 60 * 10'000'000LL);  // one minute, to the tick
  EXPECT_NEAR(clock.seconds(), 60, 1e-9);
  // A new moment: the steps count from there; the monotonic seconds go on.
  clock.set_utc_ticks(start);
  clock.advance(0.5);
  EXPECT_EQ(clock.utc_ticks(), start + 5'000'000);
  EXPECT_NEAR(clock.seconds(), 60.5, 1e-9);
}

}  // namespace
}  // namespace qv::test
