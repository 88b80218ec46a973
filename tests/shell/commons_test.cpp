/*
 * Checks the shared helpers for number, time and date texts, the Julian day, angles and
 * interpolation, smoothed motion, and finding objects by name. The language is static state:
 * main_language is set first and UpdateLanguageNumbers then points the tables at that language, so
 * tests that switch it use a fixture that puts English back. The clock and search tests run on the
 * scene fixture, which supplies a settable clock and a place for objects. The rest are pure
 * calculations with expected values worked out by hand.
 */
#include "shell/commons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "platform/arabic_shaper/icu_arabic_shaper.h"
#include "tests/support/scene_test.h"
#include "ui/text/arabic_text.h"

namespace qv::test {
namespace {

using engine::DateTime;
using engine::Object;

// Puts the interface language back after a test that switches it.
class CommonsLanguage : public ::testing::Test {
 protected:
  // Runs even when a test stops at a failed assertion, so the language does not leak into the
  // tests that follow.
  ~CommonsLanguage() override {
    Commons::main_language = AppLanguage::Eng;
    Commons::UpdateLanguageNumbers();
  }
  // The order matters: the update takes no argument and works from main_language, so assigning
  // afterwards would leave the tables on the previous language.
  void Use(AppLanguage l) {
    Commons::main_language = l;
    Commons::UpdateLanguageNumbers();
  }
};

// The table runs from 0 to 140, hence 141 entries, padded to two digits below ten.
TEST_F(CommonsLanguage, TablesStartInEnglishAndSwitchingBackRestoresTheSameTables) {
  EXPECT_EQ(Commons::Numbers.size(), 141u);
  EXPECT_EQ(Commons::Numbers[0], "00");
  EXPECT_EQ(Commons::Numbers[9], "09");
  EXPECT_EQ(Commons::Numbers[10], "10");
  EXPECT_EQ(Commons::Numbers[140], "140");
  EXPECT_EQ(Commons::SingleNumbers[7], "7");
  EXPECT_EQ(Commons::TimeFormat[1], " PM");

  Use(AppLanguage::Arb);
  // Comparing addresses rather than texts shows that Numbers refers to the Arabic table and is not
  // a copy of it.
  EXPECT_EQ(Commons::Numbers.data(), Commons::ArabicNumbers.data());
  EXPECT_EQ(Commons::Numbers[5], "٠٥");
  EXPECT_EQ(Commons::Numbers[140], "١٤٠");
  EXPECT_EQ(Commons::SingleNumbers[3], "٣");
  EXPECT_EQ(Commons::TimeFormat[0], "ص");
  // Kept to compare after switching away and back: the same address then means that the table was
  // not built again.
  const std::string* arabic = Commons::ArabicNumbers.data();

  Use(static_cast<AppLanguage>(5));  // not a language: nothing changes
  EXPECT_EQ(Commons::Numbers.data(), arabic);

  Use(AppLanguage::Eng);
  EXPECT_EQ(Commons::Numbers.data(), Commons::EnglishNumbers.data());
  EXPECT_EQ(Commons::SingleNumbers.data(), Commons::EnglishSingleNumbers.data());
  EXPECT_EQ(Commons::TimeFormat.data(), Commons::EnglishTimeFormat.data());
  Use(AppLanguage::Arb);
  EXPECT_EQ(Commons::ArabicNumbers.data(), arabic);  // built once
}

// On the 12-hour clock hour 0 reads as 12 AM, hour 12 stays 12 but is PM, and 13 becomes 01. The
// 24-hour form has no marker and keeps 00.
TEST_F(CommonsLanguage, TimeTexts) {
  struct Case {
    int h, m;
    bool is12;
    const char* english;
  };
  const Case cases[] = {
      {12, 5, true, "12:05 PM"},  {0, 5, true, "12:05 AM"}, {13, 7, true, "01:07 PM"},
      {11, 59, true, "11:59 AM"}, {13, 7, false, "13:07"},  {0, 5, false, "00:05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Commons::TimeToString(DateTime(2024, 7, 3, c.h, c.m), c.is12), c.english);

  Use(AppLanguage::Arb);
  // In Arabic the marker stands before the time in the string, the reverse of the English order.
  EXPECT_EQ(Commons::TimeToString(DateTime(2024, 7, 3, 13, 7), true),
            ArabicText::arabic_symbols("PM") + " ٠١:٠٧");
  EXPECT_EQ(Commons::TimeToString(DateTime(2024, 7, 3, 0, 5), true),
            ArabicText::arabic_symbols("AM") + " ١٢:٠٥");
  EXPECT_EQ(Commons::TimeToString(DateTime(2024, 7, 3, 21, 30), false), "٢١:٣٠");
}

// The flag puts the day before the month in English: 3 July is 3/7 with true and 7/3 with false.
// Arabic starts with the year, and there true gives month then day, 7/3, and false gives 3/7.
// Neither language pads with zeros.
TEST_F(CommonsLanguage, DateTexts) {
  const DateTime d(2024, 7, 3);
  EXPECT_EQ(Commons::DateToString(d, true), "3/7/2024");
  EXPECT_EQ(Commons::DateToString(d, false), "7/3/2024");
  Use(AppLanguage::Arb);
  platform::IcuArabicShaper icu;
  EXPECT_EQ(Commons::DateToString(d, true), icu.shape("2024/7/3", false, true));
  EXPECT_EQ(Commons::DateToString(d, true), "٢٠٢٤/٧/٣");
  EXPECT_EQ(Commons::DateToString(d, false), "٢٠٢٤/٣/٧");
}

TEST(Commons, ZeroAdjustedTimeNumbers) {
  EXPECT_EQ(Commons::ZeroAdj_4_Time(7), "07");
  EXPECT_EQ(Commons::ZeroAdj_4_Time(9), "09");
  EXPECT_EQ(Commons::ZeroAdj_4_Time(10), "10");
  EXPECT_EQ(Commons::ZeroAdj_4_Time(12), "12");
  EXPECT_EQ(Commons::ZeroAdj_4_Time(0), "00");
}

class CommonsClock : public SceneTest {};

// Julian days begin at noon UTC, so the fixture's start time falls on a whole number. After 1.7 s
// exactly 1/86400 of a day is added; rounding to the nearest second would give 2/86400.
TEST_F(CommonsClock, JulianDayOfNowCountsWholeSeconds) {
  frame(0);  // the fixture's clock: 2024-03-01 12:00:00 UTC
  EXPECT_DOUBLE_EQ(Commons::NowUTC_JulDay(), 2460371.0);
  clock.advance(1.7);  // 12:00:01.7 reads as 12:00:01
  EXPECT_DOUBLE_EQ(Commons::NowUTC_JulDay(), 2460371.0 + 1.0 / 86400);
}

// DeltaAngle returns the short way round, above -180 and up to 180, so a half turn comes out as
// +180 from either side: 0 to -180 and 0 to 540 both give 180.
TEST(CommonsAngles, WrapsAndInterpolations) {
  struct Case {
    double current, target, delta;
  };
  for (const Case& c : std::initializer_list<Case>{{350, 10, 20},
                                                   {10, 350, -20},
                                                   {0, 180, 180},
                                                   {0, -180, 180},
                                                   {0, 540, 180},
                                                   {720, 0, 0},
                                                   {-170, 170, -20}})
    EXPECT_DOUBLE_EQ(Commons::DeltaAngle(c.current, c.target), c.delta)
        << c.current << " to " << c.target;

  // The result is the start plus t times the short difference and is not wrapped: 350 + 0.5 * 20 =
  // 360, not 0. From 0 to 190 the difference is -170, so t = 1 ends there and not at 190.
  EXPECT_DOUBLE_EQ(Commons::LerpAngle(350, 10, 0.5), 360);
  EXPECT_DOUBLE_EQ(Commons::LerpAngle(10, 350, 0.5), 0);
  EXPECT_DOUBLE_EQ(Commons::LerpAngle(0, 190, 1), -170);
  EXPECT_DOUBLE_EQ(Commons::LerpAngle(0, -190, 1), 170);
  EXPECT_DOUBLE_EQ(Commons::LerpAngle(0, 90, 2), 180);  // t is not limited
  EXPECT_DOUBLE_EQ(Commons::Lerp(0, 10, 2), 10);        // t is
  EXPECT_DOUBLE_EQ(Commons::Lerp(0, 10, -1), 0);
  // Not limited to 0..1: (25 - 10) / (20 - 10) = 1.5. MapValue extrapolates in the same way, so -5
  // lands at 100 - 50 = 50.
  EXPECT_DOUBLE_EQ(Commons::InverseLerp_D(10, 20, 25), 1.5);
  EXPECT_FLOAT_EQ(Commons::MapValue(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(Commons::MapValue(-5, 0, 10, 100, 200), 50);
  EXPECT_DOUBLE_EQ(Commons::Repeat(-1, 360), 359);
  EXPECT_DOUBLE_EQ(Commons::Repeat(725, 360), 5);
  // An empty range would divide by zero, so equal bounds give 0 whatever the value is.
  for (float v : {-10.0f, 3.0f, 99.0f})
    EXPECT_EQ(Commons::ConvertTo360(3, 3, v), 0.0f);
  // The share of the range times 360, held to 0..360: 5 of 10 gives 180, while 20 and -5 stop at
  // the ends.
  EXPECT_FLOAT_EQ(Commons::ConvertTo360(0, 10, 5), 180);
  EXPECT_FLOAT_EQ(Commons::ConvertTo360(0, 10, 20), 360);
  EXPECT_FLOAT_EQ(Commons::ConvertTo360(0, 10, -5), 0);
}

TEST(CommonsAngles, PlaneAngles) {
  using engine::Vec2;
  const float pi = std::numbers::pi_v<float>;
  // From the +y axis towards +x, of the direction from the target to the point.
  EXPECT_NEAR(Commons::LookatAngle2D({1, 0}, {0, 0}), 90, 1e-4);
  EXPECT_NEAR(Commons::LookatAngle2D({2, 3}, {2, 2}), 0, 1e-4);
  EXPECT_NEAR(Commons::LookatAngle2D({0, -1}, {0, 0}), 180, 1e-4);
  EXPECT_NEAR(Commons::LookatAngle2D({-1, 0}, {0, 0}), -90, 1e-4);
  // The map's mirrored x: a = atan2(dy, -x2 - x1).
  EXPECT_NEAR(Commons::AngleIn2PI({0, 0}, {-1, 0}), 0, 1e-6);
  // The result is twice a. Here dy = 1 and the mirrored x is 0, so a is pi / 2 and the answer is
  // pi.
  EXPECT_NEAR(Commons::AngleIn2PI({0, 0}, {0, 1}), pi, 1e-6);
  EXPECT_NEAR(Commons::AngleIn2PI({0, 0}, {0, -1}), pi, 1e-6);  // -pi, lifted by 2 pi
  // Also doubled: atan2(1, 1) is 45 degrees, which reads as 90.
  EXPECT_NEAR(Commons::FullAngleIn180({0, 0}, {-1, 1}), 90, 1e-3);
  EXPECT_NEAR(Commons::FullAngleIn180({0, 0}, {-1, -1}), -90, 1e-3);
  EXPECT_NEAR(Commons::FullAngleIn180({0, 0}, {-1, 0}), 0, 1e-3);
  EXPECT_NEAR(Commons::FullAngleIn180({0, 0}, {0, 1}), -180, 1e-3);  // the seam reads as -180
}

// The velocity is passed by reference and carried from step to step, so the caller must keep it
// between calls. The bound is checked without tolerance after each step, on the side the motion
// comes from; a NaN would fail it too, which matters for the case with a smooth time of 0.
TEST(CommonsSmoothing, SmoothDampNeverOvershootsAndLandsWithVelocityZero) {
  struct Case {
    double from, to, velocity;
    float smooth, dt;
    bool lands;  // a step would have passed the target; from rest it only creeps closer
  };
  const Case cases[] = {
      {0, 10, 0, 0.3f, 1.0f / 60, false},  {-3, 7, 0, 0.05f, 1.0f / 30, false},
      {0, 10, 500, 0.3f, 1.0f / 60, true}, {10, 0, -500, 0.1f, 0.1f, true},
      {5, -5, 0, 0.0f, 0.5f, true},        {0, 1, 50, 1.0f, 2.0f, true},
  };
  for (const Case& c : cases) {
    double x = c.from, v = c.velocity;
    // Stops early on an exact landing; the cases that only creep closer use up the steps and are
    // held to 1e-9 below.
    for (int i = 0; i < 3000 && x != c.to; ++i) {
      x = Commons::SmoothDamp(x, c.to, v, c.smooth, std::numeric_limits<float>::infinity(), c.dt);
      if (c.to > c.from)
        ASSERT_LE(x, c.to) << "step " << i;
      else
        ASSERT_GE(x, c.to) << "step " << i;
    }
    EXPECT_NEAR(x, c.to, 1e-9);
    if (c.lands) {
      EXPECT_EQ(x, c.to) << c.from << " to " << c.to;
      EXPECT_EQ(v, 0.0);
    }
  }
  // A step that ends exactly on the target has landed (ω = 16, x = 1, the overshoot term is 0):
  // with its speed kept, the next step would carry it past.
  double exact_v = 32;
  // The speed cancels the distance exactly: (32 - 16 * 1) * 0.0625 = 1, so nothing is left for the
  // decay to scale and the step ends on 1 without passing it.
  EXPECT_EQ(Commons::SmoothDamp(0, 1, exact_v, 0.125f, 1e9f, 0.0625f), 1);
  EXPECT_EQ(exact_v, 0.0);
  // Standing on the target while still moving: it stays.
  double moving_v = 10;
  EXPECT_EQ(Commons::SmoothDamp(5, 5, moving_v, 0.3f, 1e9f, 0.1f), 5);
  EXPECT_EQ(moving_v, 0.0);
  double v = 3;
  EXPECT_EQ(Commons::SmoothDamp(4, 9, v, 0.3f, 100, 0), 4);  // no time, no move, no NaN
  EXPECT_EQ(v, 3);
  // The speed limit caps how far the goal may be: 100 away at 1 unit/s over 0.5 s acts like 0.5.
  double limited_v = 0, free_v = 0;
  // Both runs start at rest from 0, so equal positions and equal velocities show that the limited
  // goal replaces the real one throughout the step.
  double limited = Commons::SmoothDamp(0, 100, limited_v, 0.5f, 1, 0.1f);
  double near = Commons::SmoothDamp(0, 0.5, free_v, 0.5f, 1e9f, 0.1f);
  EXPECT_DOUBLE_EQ(limited, near);
  EXPECT_DOUBLE_EQ(limited_v, free_v);
}

// The target is taken as the current angle plus the short difference, so from 350 the goal 10
// becomes 350 + 20 = 370. The result is not wrapped, and the goal holds on later steps: from 365
// the difference is 5, again 370.
TEST(CommonsSmoothing, SmoothDampAngleTakesTheShortWayAcrossTheSeam) {
  double x = 350, v = 0;
  for (int i = 0; i < 600; ++i)
    x = Commons::SmoothDampAngle(x, 10, v, 0.2f, 1e9f, 1.0f / 60);
  EXPECT_NEAR(x, 370, 1e-6);  // up through 360, not down through 180
  x = 10, v = 0;
  // The short difference from 10 to 350 is -20, so the first step already goes down.
  double first = Commons::SmoothDampAngle(x, 350, v, 0.2f, 1e9f, 1.0f / 60);
  EXPECT_LT(first, 10);
}

class CommonsSearch : public SceneTest {
 protected:
  //  Window ─┬─ A ─┬─ B
  //          │     └─ C
  //          ├─ D (inactive) ── E
  //          └─ C
  void SetUp() override {
    window = Object::create("Window");
    a = Object::create("A", window);
    b = Object::create("B", a);
    c = Object::create("C", a);
    d = Object::create("D", window);
    e = Object::create("E", d);
    // The second "C" is nearer the root than the first but comes later in depth-first order, so it
    // tells the two kinds of search apart.
    c2 = Object::create("C", window);
    // Only D is switched off. E keeps its own flag and is inactive just through its parent.
    d->set_active(false);
  }
  Object *window, *a, *b, *c, *d, *e, *c2;
};

// The walk finishes A's subtree before it moves on to A's siblings, so the deeper C is met first.
// The root itself is not compared, and a null root gives null.
TEST_F(CommonsSearch, FindInChildrenGoesDepthFirstAndSeesInactiveObjects) {
  EXPECT_EQ(Commons::FindInChildren(window, "C"), c);
  EXPECT_EQ(Commons::FindInChildren(window, "E"), e);
  EXPECT_EQ(Commons::FindInChildren(window, "Window"), nullptr);  // descendants only
  EXPECT_EQ(Commons::FindInChildren(window, "Z"), nullptr);
  EXPECT_EQ(Commons::FindInChildren(nullptr, "A"), nullptr);
}

// With false the walk stops at D, so E is missed although it was not switched off itself. Names
// that are not found get no entry in the map.
TEST_F(CommonsSearch, FindGroupSkipsInactiveSubtreesUnlessAskedAndKeepsTheFirstOfTwins) {
  std::map<std::string, Object*> found;
  Commons::FindGroupInChildren(found, window, false, {"B", "D", "E"});
  EXPECT_THAT(found, ::testing::ElementsAre(::testing::Pair("B", b)));
  found.clear();
  Commons::FindGroupInChildren(found, window, true, {"B", "D", "E"});
  EXPECT_THAT(found, ::testing::ElementsAre(::testing::Pair("B", b), ::testing::Pair("D", d),
                                            ::testing::Pair("E", e)));

  std::vector<std::string> log;
  // The sink captures the local log by reference, so the previous one is put back as soon as the
  // search is done.
  auto before = engine::Log::set_sink(
      [&](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
  found.clear();
  Commons::FindGroupInChildren(found, window, false, {"C"});
  engine::Log::set_sink(before);
  EXPECT_EQ(found.at("C"), c);
  // Exactly one line is logged, for the second C; the map keeps the one met first.
  EXPECT_THAT(log, ::testing::ElementsAre(::testing::HasSubstr("\"C\"")));
}

}  // namespace
}  // namespace qv::test
