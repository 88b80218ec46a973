// The angle reductions take the remainder without libm's fmod: bit for bit the same, the sign of
// a zero included, at multiples of the period, one unit in the last place either side of them,
// far out and for the values that are passed on to fmod itself.
#include "angles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace qoraa;

std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

TEST(Angles, PeriodRemainderIsLibmsFmodBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> xs = {0.0,
                            -0.0,
                            1e-300,
                            -1e-300,
                            5e-324,
                            0.5,
                            -0.5,
                            23.9999,
                            359.99,
                            1e15,
                            -1e15,
                            0x1p40,
                            -0x1p40,
                            0x1p60,
                            inf,
                            -inf,
                            std::nextafter(0x1p40, 0.0),
                            481267.88123421 * 3};
  for (double m : {360.0, 24.0}) {
    for (double k : {1.0, 2.0, 3.0, 7.0, 1000.0, 123456789.0}) {
      for (double sign : {1.0, -1.0}) {
        const double x = sign * k * m;
        xs.insert(xs.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, sign * inf),
                             std::nextafter(std::nextafter(x, 0.0), 0.0)});
      }
    }
  }
  for (double m : {360.0, 24.0}) {
    for (double x : xs) {
      EXPECT_EQ(bits(fmod_period(x, m)), bits(std::fmod(x, m))) << x << " mod " << m;
    }
    EXPECT_TRUE(std::isnan(fmod_period(std::nan(""), m)));
  }
}

TEST(Angles, ReductionsLandInTheirRanges) {
  for (double x : {-720.0, -360.0, -0.0, std::nextafter(-360.0, 0.0), -1e-300, 359.99, 720.5}) {
    const double r = reduce_degrees(x);
    EXPECT_GE(r, 0.0) << x;
    EXPECT_LT(r, 360.0) << x;
  }
  EXPECT_EQ(reduce_degrees(-1e-300), 0.0);  // 360 - 1e-300 rounds to 360: the range closes at 0
  EXPECT_EQ(reduce_hours(-25.5), 22.5);
}

}  // namespace
