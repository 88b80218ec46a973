// The smoothed values, the gated animation clock and the Bézier curve.
#include <gtest/gtest.h>

#include <cmath>

#include "map/beziercurve.h"
#include "map/lerp_animation.h"
#include "map/smoothing_double.h"
#include "map/smoothing_float.h"
#include "map/smoothing_vec3.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// The smoothing and lerp calls below take no time step, so each one follows a frame() that
// advances the clock; only the static Step is handed its step directly.
class MotionValues : public SceneTest {};

TEST_F(MotionValues, SmoothAngleTakesTheShortWayAndKeepsItsUnreducedValue) {
  SmoothingFloat up(350, 0);
  SmoothingFloat down(10, 0);
  float first_up = 0;
  // 600 frames of 1/60 s are 10 s, 50 times the 0.2 passed to SmoothAngle, so both angles have
  // settled to within the tolerance.
  for (int i = 0; i < 600; ++i) {
    frame();
    float u = up.SmoothAngle(10, 0.2f);
    if (i == 0) first_up = u;
    down.SmoothAngle(350, 0.2f);
  }
  EXPECT_GT(first_up, 350);           // upwards through 360 ...
  EXPECT_NEAR(up.target, 370, 1e-3);  // ... and left at 370, not brought back into 0–360
  EXPECT_NEAR(down.target, -10, 1e-3);
  SmoothingFloat half(0, 0);
  frame();
  EXPECT_GT(half.SmoothAngle(180, 0.2f), 0);  // exactly opposite: +180 is the way
}

TEST_F(MotionValues, SmoothValueFollowsFromItsOwnValueOrAGivenStart) {
  SmoothingFloat s(0, 0);
  frame(0.1);
  float a = s.SmoothValue(10, 0.3f);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 10);
  EXPECT_EQ(s.target, a);
  // With three arguments the first is the start, so the value left by the call above plays no
  // part; the result is still stored in target.
  float b = s.SmoothValue(20, 10, 0.3f);  // from 20, down towards 10
  EXPECT_LT(b, 20);
  EXPECT_GT(b, 10);
  EXPECT_EQ(s.target, b);
}

TEST_F(MotionValues, FloatStepNeverPassesItsGoal) {
  // v is carried from step to step. At 400 a plain move over 0.05 s would cover 20 units towards a
  // goal only 1 away.
  for (float v0 : {0.0f, 40.0f, 400.0f}) {
    float x = 0, v = v0;
    for (int i = 0; i < 500; ++i) {
      x = SmoothingFloat::Step(x, 1, v, 0.1f, 0.05f);
      ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1, 1e-4);
  }
  float v = 100;
  EXPECT_EQ(SmoothingFloat::Step(0, 1, v, 0.1f, 0.5f), 1.0f);  // would pass: lands instead
  // Landing on the goal also clears the speed, so the next step starts from rest.
  EXPECT_EQ(v, 0.0f);
}

TEST_F(MotionValues, DoubleAndVectorSmoothing) {
  SmoothingDouble d(359.5, 0);
  for (int i = 0; i < 300; ++i) {
    frame();
    d.SmoothedV(0.5, 0.05f);
  }
  // Doubles take the short way too: from 359.5 to 0.5 is one degree up, ending at 360.5.
  EXPECT_NEAR(d.target, 360.5, 1e-6);

  SmoothingVec3 p;
  Vec3 goal{1, -2, 3};
  Vec3 at{};
  for (int i = 0; i < 300; ++i) {
    frame();
    at = p.SmoothedV3(at, goal, 0.1f);
  }
  EXPECT_EQ(p.target, at);
  EXPECT_NEAR(at.x, 1, 1e-4);
  EXPECT_NEAR(at.y, -2, 1e-4);
  EXPECT_NEAR(at.z, 3, 1e-4);
}

TEST_F(MotionValues, LerpRunsOnceWhenOpenedAndGivesItsStartWhenStopped) {
  LerpAnimation anim;
  frame();
  EXPECT_EQ(anim.LerpFloat(2, 4, 4.5f), 2);  // starts stopped
  anim.LerpGate = true;
  int frames_to_end = 0;
  float v = 0;
  // The cap of 100 frames makes a lerp that never arrives fail the count below instead of hanging
  // the test.
  do {
    frame();  // 1/60 s
    v = anim.LerpFloat(2, 4, 4.5f);
    ++frames_to_end;
  } while (v != 4 && frames_to_end < 100);
  // 4.5 per second: the end after 1/4.5 ≈ 0.22 s, in the 14th frame of 1/60 s (0.075 per frame).
  EXPECT_EQ(frames_to_end, 14);
  // Reaching the end closes the gate and clears the progress, so the end value is returned for
  // that one frame and the next call gives the start again.
  EXPECT_FALSE(anim.LerpGate);
  EXPECT_EQ(anim.LValue, 0);
  frame();
  EXPECT_EQ(anim.LerpFloat(2, 4, 4.5f), 2);

  anim.LerpGate = true;
  // 0.25 s at 2 per second is half way; alpha runs down from 1 to 0.
  frame(0.25);
  engine::Color c = anim.LerpColor({0, 0, 0, 1}, {1, 0.5f, 0, 0}, 2);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  anim.Reset();
  EXPECT_FALSE(anim.LerpGate);
  EXPECT_EQ(anim.LValue, 0);
}

TEST(BezierCurve, SegmentsShareTheStepsOfT) {
  beziercurve c;
  // Seven points make two cubic segments that share points[3].
  c.points = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {3, -1}, {3, 0}};
  c.BuildSteps();
  ASSERT_EQ(c.Steps, (std::vector<float>{0, 0.5f, 1}));
  Vec2 mid1 = beziercurve::CubicCurve(c.points[0], c.points[1], c.points[2], c.points[3], 0.5f);
  Vec2 mid2 = beziercurve::CubicCurve(c.points[3], c.points[4], c.points[5], c.points[6], 0.5f);
  // At 0.5 the weights are 1/8, 3/8, 3/8, 1/8: x = 3/8 + 1/8, y = 3/8 + 3/8.
  EXPECT_EQ(mid1, (Vec2{0.5f, 0.75f}));
  // 0.25 lies midway between the steps 0 and 0.5, so it is 0.5 within the first segment.
  EXPECT_EQ(c.Two_Vorn_Curve(0.25f), mid1);
  EXPECT_EQ(c.Two_Vorn_Curve(0.75f), mid2);
  EXPECT_EQ(c.Two_Vorn_Curve(0.5f), c.points[3]);
  // Outside (0, 1]: the ends of the curve.
  EXPECT_EQ(c.Two_Vorn_Curve(0), c.points.front());
  EXPECT_EQ(c.Two_Vorn_Curve(-1), c.points.front());
  EXPECT_EQ(c.Two_Vorn_Curve(1.5f), c.points.back());
  EXPECT_EQ(beziercurve::CubicCurve({0, 0}, {1, 1}, {2, 1}, {3, 0}, 2), (Vec2{3, 0}));
}

TEST(BezierCurve, StepsThatStopShortOfOneOrTooFewPointsGiveTheLastPoint) {
  for (int n = 1; n <= 10; ++n) {
    beziercurve c;
    c.NumberOfBuiltCurves = n;
    // Neighbours share an end point, so n segments need 3n + 1 points.
    for (int i = 0; i <= 3 * n; ++i)
      c.points.push_back({static_cast<float>(i), 0});
    c.BuildSteps();
    EXPECT_EQ(c.Two_Vorn_Curve(1), c.points.back()) << n << " segments";
    // n segments have n + 1 boundaries; n steps are accepted because the last may be absent.
    EXPECT_GE(c.Steps.size(), static_cast<size_t>(n)) << n << " segments";
  }
  beziercurve few;
  few.points = {{0, 0}, {1, 1}};
  few.BuildSteps();
  EXPECT_EQ(few.Two_Vorn_Curve(0.75f), (Vec2{1, 1}));
  beziercurve none;
  none.BuildSteps();
  // With no points there is no last one to return, so the result is the zero vector.
  EXPECT_EQ(none.Two_Vorn_Curve(0.5f), (Vec2{}));
}

}  // namespace
}  // namespace qv::test
