/*
 * Checks how an object's place, turn and size combine with those of its parents, and how children
 * are ordered and found. The tests on objects build a small tree, change it through transform()
 * and read the result back, while the Euler test works on quaternions alone. Vectors are compared
 * through expect_near, because turning by 90 degrees leaves small rounding errors in floats.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;

void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public SceneTest {};

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
  Object* disc = Object::create("disc");
  disc->transform().set_local_position({10, 0, 0});
  disc->transform().set_local_euler_angles({0, 0, 90});
  disc->transform().set_local_scale({2, 2, 2});
  Object* pin = Object::create("pin", disc);
  pin->transform().set_local_position({1, 0, 0});
  // The local point is scaled, then turned, then moved: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
  // 0), then (10, 2, 0).
  expect_near(pin->transform().position(), {10, 2, 0});
  expect_near(disc->transform().inverse_transform_point({10, 2, 0}), {1, 0, 0});

  pin->transform().set_position({10, 0, 0});
  expect_near(pin->transform().local_position(), {0, 0, 0});
  pin->transform().set_parent(nullptr);  // keeps its place in the world
  expect_near(pin->transform().position(), {10, 0, 0});
  expect_near(pin->transform().local_scale(), {2, 2, 2});
}

TEST_F(TransformTest, EulerAnglesRoundTripInZxyOrder) {
  for (Vec3 e : {Vec3{0, 0, 45}, Vec3{30, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 270, 0}}) {
    // The angles that come back may differ from e and still mean the same turn, so what is
    // compared is where both send a point.
    Vec3 back = Quat::euler(e).euler_angles();
    Quat a = Quat::euler(e), b = Quat::euler(back);
    expect_near(a * Vec3{1, 2, 3}, b * Vec3{1, 2, 3});
  }
  // z turns first, then x, then y, about fixed axes.
  Quat q = Quat::euler(90, 90, 0);
  // Turning about x first sends +z to -y, which the y turn leaves alone; the other order would end
  // at +x.
  expect_near(q * Vec3{0, 0, 1},
              Quat::angle_axis(90, {0, 1, 0}) * (Quat::angle_axis(90, {1, 0, 0}) * Vec3{0, 0, 1}));
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  Object* root = Object::create("root");
  Object* a = Object::create("a", root);
  Object* b = Object::create("b", root);
  Object* c = Object::create("c", b);
  b->transform().set_as_first_sibling();
  EXPECT_EQ(root->child(0), b);
  EXPECT_EQ(a->transform().sibling_index(), 1);
  EXPECT_EQ(root->transform().find("b/c"), &c->transform());
  EXPECT_EQ(root->transform().find("b/x"), nullptr);
  // A parent cannot become its own descendant's child.
  root->transform().set_parent(&c->transform());
  // The refused call leaves the tree as it was.
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
  Object* o = Object::create("o");
  o->transform().set_position({1, 0, 0});
  o->transform().rotate_around({0, 0, 0}, {0, 0, 1}, 90);
  expect_near(o->transform().position(), {0, 1, 0});
  expect_near(o->transform().right(), {0, 1, 0});
}

}  // namespace
}  // namespace qv::test
