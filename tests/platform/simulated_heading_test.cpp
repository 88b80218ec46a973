/*
 * Checks that a simulated compass brings any finite angle into the range from 0 up to but not
 * including 360, and refuses the rest.
 */
#include "platform/compass/simulated_heading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv::platform {
namespace {

TEST(SimulatedHeading, HeadingsAreTakenIntoOneTurnFromNorth) {
  struct Case {
    double given, heading;
  };
  // For 1e9, 2777777 whole turns make 999999720 and leave 280; the negative gives 360 - 280 = 80.
  const Case cases[] = {
      {0, 0},     {90, 90},   {359.5, 359.5}, {360, 0},    {725, 5},
      {-90, 270}, {-720, 0},  {-0.0, 0},      {-1e-20, 0},  // rounds up to 360 when turned
      {1e9, 280}, {-1e9, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    SimulatedHeading compass(c.given);
    EXPECT_DOUBLE_EQ(compass.heading_deg(), c.heading);
    // -0.0 equals 0 in a comparison, so its sign needs its own check.
    EXPECT_FALSE(std::signbit(compass.heading_deg()));
    EXPECT_LT(compass.heading_deg(), 360.0);
  }
}

TEST(SimulatedHeading, ANumberThatIsNotFiniteLeavesTheHeadingAsItWas) {
  SimulatedHeading compass(45);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(compass.set_heading_deg(bad));
    EXPECT_EQ(compass.heading_deg(), 45);
  }
  // With no earlier heading to keep, it starts at north.
  EXPECT_EQ(SimulatedHeading(std::nan("")).heading_deg(), 0);
}

}  // namespace
}  // namespace qv::platform
