// The names and the kernel's block list through the C interface.
#include <gtest/gtest.h>

#include <string>

#include "QorAA.h"

namespace {

// Checks the code-to-name lookups on each known code and just outside the range, then calls
// FreeAll with nothing to check but its return. In both name tests the array index is the code, so
// the order of the strings matters.
TEST(Names, BodiesAndUnknownCodes) {
  const char* expected[] = {"Unknown", "Moon",   "Venus",  "Mercury", "Sun",  "Mars",
                            "Jupiter", "Saturn", "Uranus", "Neptune", "Star", "Unknown"};
  for (int code = 0; code <= 11; ++code)
    EXPECT_STREQ(CbodyToString(code), expected[code]) << code;
  EXPECT_STREQ(CbodyToString(-1), "Unknown");
  // EXPECT_EQ on two char pointers compares addresses, where EXPECT_STREQ compares text.
  EXPECT_EQ(CbodyToString(4), CbodyToString(4));  // constant storage, the same pointer each call
}

// Code 0 has a name of its own here, while for bodies it gives Unknown.
TEST(Names, EventsAndUnknownCodes) {
  const char* expected[] = {"NotDefined",
                            "Rise",
                            "Set",
                            "Zenith",
                            "Nadir",
                            "Civil Dusk",
                            "Nautical Dusk",
                            "Astronomical Dusk",
                            "Astronomical Dawn",
                            "Nautical Dawn",
                            "Civil Dawn",
                            "The Midnight Sun",
                            "Polar Night"};
  for (int code = 0; code <= 12; ++code) {
    EXPECT_STREQ(RiseTransitSetTypesToString(code), expected[code]) << code;
  }
  EXPECT_STREQ(RiseTransitSetTypesToString(13), "Unknown");
  EXPECT_STREQ(RiseTransitSetTypesToString(-1), "Unknown");
}

TEST(FreeAll, IsHarmlessWithAnEmptyListAndTwiceInARow) {
  FreeAll();
  FreeAll();
  // Reaching this line is the whole test.
  SUCCEED();
}

}  // namespace
