#include "ui/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(NumberFormat, PatternsRoundHalfAwayFromZeroOnTheExactValue) {
  const FormatCase cases[] = {
      {12.345, "0.00", "12.35"},  // stored as 12.3450000000000006…
      {2.675, "0.00", "2.67"},    // stored as 2.67499999…: below the half
      {0.125, "0.00", "0.13"},    // an exact tie goes away from zero
      {-0.125, "0.00", "-0.13"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},  // not to even
      {-2.5, "0", "-3"},
      {9.96, "0.0", "10.0"},  // the carry runs into a new digit
      {99.999, "0.00", "100.00"},
      {0.04, "0.0", "0.0"},
      {7, "0.00", "7.00"},
      {0.25, "0.0", "0.3"},
      {1e20, "0", "100000000000000000000"},
      {359.996, "°0", "°360"},
      {23.4392911, "°0.00", "°23.44"},
      {15.25, "0.0°", "15.3°"},
      {4.05, "0.0s      ", "4.0s      "},  // 4.04999…
      {-12, "°0.00", "-°12.00"},           // the sign leads the whole text
      {-0.004, "0.00", "-0.00"},           // south of the equator even when it rounds to zero
      {-0.0, "°0.00", "-°0.00"},
      {0.0, "0", "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::format(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
}

TEST(NumberFormat, FloatsRoundOnTheirOwnExactValue) {
  // 0.125f is exact; 2.675f is stored as 2.6749999523…; 0.35f as 0.3499999940…
  EXPECT_EQ(NumberFormat::format(0.125f, "0.00"), "0.13");
  EXPECT_EQ(NumberFormat::format(2.675f, "0.00"), "2.67");
  EXPECT_EQ(NumberFormat::format(0.35f, "0.0"), "0.3");
  EXPECT_EQ(NumberFormat::format(0.35, "0.0"), "0.3");  // double 0.35 is 0.34999…98 too
}

TEST(NumberFormat, NonFiniteValuesHaveNamesInsteadOfDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NumberFormat::format(std::nan(""), "0.00"), "NaN");
  EXPECT_EQ(NumberFormat::format(inf, "°0"), "°Infinity");
  EXPECT_EQ(NumberFormat::format(-inf, "0.0°"), "-Infinity°");
  EXPECT_EQ(NumberFormat::default_text(std::nanf("")), "NaN");
}

TEST(NumberFormat, DefaultTextIsTheShortestThatReadsBack) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0.1f, "0.1"},        {0.3f, "0.3"},
      {30, "30"},           {-1.5f, "-1.5"},
      {59, "59"},           {1.0f / 3, "0.33333334"},
      {123456, "123456"},   {1e7f, "1E+07"},
      {0.0001f, "0.0001"},  {1e-6f, "1E-06"},
      {2.5e-7f, "2.5E-07"}, {0, "0"},
      {-0.0f, "-0"},        {16777216, "1.6777216E+07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::default_text(c.value), c.expected);
  EXPECT_EQ(NumberFormat::default_text(0.1), "0.1");
  EXPECT_EQ(NumberFormat::default_text(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(NumberFormat::default_text(1e14), "100000000000000");
  EXPECT_EQ(NumberFormat::default_text(1e15), "1E+15");
}

}  // namespace
}  // namespace qv
