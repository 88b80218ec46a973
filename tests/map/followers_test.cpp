// The one-job components that spin, face, follow or size an object after another.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "map/beziercurve.h"
#include "map/beziercurve_draw.h"
#include "map/camer_resize.h"
#include "map/celestial_bodies.h"
#include "map/face_rotation.h"
#include "map/fixed_scale.h"
#include "map/follow.h"
#include "map/map_state.h"
#include "map/match_tranform.h"
#include "map/rotate_around.h"
#include "map/stick_to_taget.h"
#include "map/zrotation.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// CamerResize::Def is static and outlives a test. The constructor saves it in def_ before setting
// it to 2, so the tests here start from the same value, and the destructor puts the old one back
// even when an assertion ended the test early.
class Followers : public SceneTest {
 protected:
  Followers() : def_(CamerResize::Def) { CamerResize::Def = 2; }
  ~Followers() override { CamerResize::Def = def_; }
  float def_;
};

TEST_F(Followers, ZrotationSpinsAndStaysWithinATurn) {
  Object* spinner = Object::create("Spinner");
  spinner->add_component<Zrotation>()->RotationSpeed = 90;
  // Ten steps of 0.1 s at 90° a second make 90°; the forty after that add a full 360°.
  frames(10, 0.1);
  EXPECT_NEAR(spinner->transform().local_euler_angles().z, 90, 1e-2);
  frames(40, 0.1);
  EXPECT_NEAR(spinner->transform().local_euler_angles().z, 90, 1e-2);  // 450 wraps to 90
}

TEST_F(Followers, FaceRotationLooksAwayFromItsTargetWithMinusZUp) {
  Object* target = Object::create("Pin");
  Object* o = Object::create("Arrow");
  o->transform().set_position({1, 0, 0});
  o->add_component<FaceRotation>()->TargetGM = target;
  frame();
  // The pin stays at the origin, so the direction from it to the arrow is +x.
  ExpectNear(o->transform().forward(), {1, 0, 0});
  ExpectNear(o->transform().up(), {0, 0, -1});
  o->transform().set_position({0, 0, 0});  // on the target: the last facing stays
  frame();
  ExpectNear(o->transform().forward(), {1, 0, 0});
}

TEST_F(Followers, FollowGlidesToItsTargetWithoutPassingIt) {
  Object* target = Object::create("Target");
  target->transform().set_position({10, -4, 0});
  Object* o = Object::create("Follower");
  auto* f = o->add_component<Follow>();
  f->target = target;
  EXPECT_FLOAT_EQ(f->smoothTime, 0.3f);
  for (int i = 0; i < 300; ++i) {
    frame();
    // x rises from 0 to 10 and y falls from 0 to −4, so these are the far sides. Both are checked
    // in every frame, as an overshoot could have swung back by the end.
    ASSERT_LE(o->transform().position().x, 10.0f);
    ASSERT_GE(o->transform().position().y, -4.0f);
  }
  ExpectNear(o->transform().position(), {10, -4, 0}, 1e-3f);
}

TEST_F(Followers, MatchTranformPlacesWithOffsetsInViewUnitsAtTheParentsDepth) {
  const float k = CamerResize::sync_size();
  Object* target = Object::create("Sun");
  target->transform().set_position({1, 2, 7});
  Object* parent = Object::create("Labels");
  parent->transform().set_position({0, 0, 5});
  Object* o = Object::create("Label", parent);
  auto* m = o->add_component<MatchTranform>();
  m->Targets = target;
  m->x_offset = 0.5f;
  m->y_offset = -1;
  m->z_offset = 0.25f;
  m->is_ui = true;
  frame();
  // The depth is the parent's 5 plus 0.25; the target's 7 plays no part. The x and y offsets are
  // multiplied by k while is_ui is set.
  ExpectNear(o->transform().position(), {1 + 0.5f * k, 2 - k, 5.25f});
  ExpectNear(m->prevPos, o->transform().position());

  m->is_ui = false;
  target->transform().set_position({3, 3, 0});
  frame();
  // Without is_ui the offsets count as plain units: 3 + 0.5 and 3 − 1.
  ExpectNear(o->transform().position(), {3.5f, 2, 5.25f});
}

TEST_F(Followers, MatchTranformLeavesItselfAloneWhileItStandsOnAnUnmovedTarget) {
  Object* target = Object::create("Moon");
  target->transform().set_position({1, 2, 5});
  Object* o = Object::create("Ring");
  auto* m = o->add_component<MatchTranform>();
  m->Targets = target;
  // There is no parent, so the depth is the offset alone; 5 puts the ring exactly on the target,
  // the state this test needs.
  m->z_offset = 5;
  frame();
  ExpectNear(o->transform().position(), {1, 2, 5});
  // Pushed away by hand, the ring stays put until the target moves, and then goes back on all
  // three axes.
  o->transform().set_position({9, 9, 9});
  frame();
  ExpectNear(o->transform().position(), {9, 9, 9});
  target->transform().set_position({1, 3, 5});
  frame();
  ExpectNear(o->transform().position(), {1, 3, 5});
}

TEST_F(Followers, StickToTagetKeepsItsOwnDepth) {
  const float k = CamerResize::sync_size();
  Object* target = Object::create("Body");
  target->transform().set_position({-1, 1, 3});
  Object* o = Object::create("Tag");
  o->transform().set_position({0, 0, -2});
  auto* s = o->add_component<StickToTaget>();
  s->Taget = target;
  s->offset = {1, -0.5f};
  frame();
  // x and y follow the target with the offset times k, while z stays at the tag's −2.
  ExpectNear(o->transform().position(), {-1 + k, 1 - 0.5f * k, -2});
}

TEST_F(Followers, FixedScaleUndoesTheGivenObjectsScaleButNotAZeroOne) {
  Object* window = Object::create("Window");
  window->transform().set_local_scale({2, 4, 0});
  Object* o = Object::create("Icon", window);
  auto* f = o->add_component<FixedScale>();
  f->parent = window;
  f->FixeScale = 1.5f;
  frame();
  // 1.5 / 2 = 0.75 and 1.5 / 4 = 0.375; the window's z scale of 0 cannot be divided by, so that
  // axis keeps 1.
  ExpectNear(o->transform().local_scale(), {0.75f, 0.375f, 1});
}

TEST_F(Followers, RotateAroundTurnsAboutTheVerticalOrLooksAlongTheWholeDirection) {
  Object* target = Object::create("Target");
  target->transform().set_local_position({1, 5, 0});
  Object* o = Object::create("Turner");
  auto* r = o->add_component<RotateAround>();
  r->target = target;
  frame();
  // By default the target's height of 5 is ignored, which leaves +x and keeps the turner upright.
  ExpectNear(o->transform().forward(), {1, 0, 0});
  ExpectNear(o->transform().up(), {0, 1, 0});

  target->transform().set_local_position({0, 1, 1});
  r->LookAt2D = false;
  r->invertDir = true;
  frame();
  const float h = std::sqrt(0.5f);
  // (0, 1, 1) has length √2, so y and z each have size h; inverting turns z over but leaves y
  // positive.
  ExpectNear(o->transform().forward(), {0, h, -h});
}

TEST_F(Followers, BezierDrawLaysOutMarkersAndMovesThePathAlongTheCurve) {
  Object* anchor = Object::create("Anchor");
  Object* control = Object::create("Control");
  Object* path_template = Object::create("Path");
  Object* curve_holder = Object::create("Curve");
  auto* curve = curve_holder->add_component<beziercurve>();

  Object* tool;
  beziercurveDraw* draw;
  {
    engine::World::Batch batch(*world);  // configured before it wakes, as a scene builder does
    tool = Object::create("Editor");
    // The order matters: the checks below find the markers under child 1 and the path under child
    // 2.
    for (const char* n : {"Lines", "Markers", "Paths"})
      Object::create(n, tool);
    draw = tool->add_component<beziercurveDraw>();
    draw->ancher = anchor;
    draw->CPoint = control;
    draw->TargetPath = path_template;
  }
  ASSERT_EQ(draw->markers.size(), 7u);
  EXPECT_EQ(tool->child(1)->child_count(), 7);
  EXPECT_EQ(draw->markers[0]->name(), "Anchor(Clone)");
  EXPECT_EQ(draw->markers[1]->name(), "Control(Clone)");
  EXPECT_EQ(draw->markers[3]->name(), "Anchor(Clone)");
  // Markers stand half a unit apart from x = 0.5, so index 6 is at 0.5 + 6 × 0.5 = 3.5.
  ExpectNear(draw->markers[6]->transform().local_position(), {3.5f, -0.5f, 0});
  ASSERT_NE(draw->path, nullptr);
  EXPECT_EQ(draw->path->parent(), tool->child(2));

  draw->bezier_curve = curve;
  CelestialBodies::CurruntObserver.IllumenatedFraction = 0.25f;
  frame();
  ASSERT_EQ(curve->points.size(), 7u);
  EXPECT_EQ(curve->points[2], (engine::Vec2{1.5f, -0.5f}));
  // The illuminated fraction set above serves as the curve parameter, so the path must stand where
  // the curve itself puts 0.25.
  engine::Vec2 at = curve->Two_Vorn_Curve(0.25f);
  ExpectNear(draw->path->transform().local_position(), {at.x, at.y, 0});

  draw->p_v = beziercurveDraw::PathValue::SunShiftVAlue;  // always at the start of the curve
  frame();
  // The fraction is still 0.25, yet the path stands on the first marker.
  ExpectNear(draw->path->transform().local_position(), {0.5f, -0.5f, 0});
  // The test wrote to the static CurruntObserver, while the Followers destructor restores only
  // CamerResize::Def.
  MapState::Reset();
}

}  // namespace
}  // namespace qv::test
