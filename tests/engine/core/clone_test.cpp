/*
 * Checks what Object::instantiate makes of an object tree. Linker holds pointers into its own tree
 * and one out of it, and Recorder writes its lifecycle calls to the fixture's journal. The first
 * test builds a source tree, copies it under a new parent and compares structure, fields, pointer
 * targets and the calls the copy received. The second destroys a copy and looks for damage to the
 * source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "recorder.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;
using ::testing::ElementsAre;

// Holds references into its own tree and one outside it.
class Linker : public engine::Cloneable<Linker> {
 public:
  float speed = 1;
  Object* label = nullptr;
  Recorder* recorder = nullptr;
  Object* outside = nullptr;
  int awake_calls = 0;
  // On the source this ends up as 1, because awake runs inside add_component, before the test sets
  // speed to 7. A 7 on the copy therefore proves that its awake came after the fields were copied.
  float speed_at_awake = 0;
  void awake() override {
    ++awake_calls;
    speed_at_awake = speed;
  }
  // Copied pointers still lead to the source tree until this runs. The map swaps a pointer into
  // that tree for its copy and hands back one from outside unchanged, so a new reference field
  // needs its own line here.
  void remap(const engine::CloneMap& map) override {
    label = map.map(label);
    recorder = map.map(recorder);
    outside = map.map(outside);
  }
};

class CloneTest : public SceneTest {
 protected:
  Journal journal;
};

TEST_F(CloneTest, CopiesTheTreeInOrderWithFieldsAndRemapsReferencesInsideIt) {
  Object* outside = Object::create("outside");
  Object* root = Object::create("Window");
  root->set_tag("Dialog");
  root->set_layer(5);
  root->transform().set_local_position({1, 2, 3});
  Object* title = Object::create("Title", root);
  Object* body = Object::create("Body", root);
  body->set_active(false);
  Object::create("Line", body);
  auto* rec = title->add_component<Recorder>(&journal, "title");
  auto* link = root->add_component<Linker>();
  link->speed = 7;
  link->label = body;
  link->recorder = rec;
  link->outside = outside;

  Object* parent = Object::create("Canvas");
  // Drops the lines the source's Recorder wrote when it was added, leaving just those of the copy.
  journal.clear();
  Object* copy = Object::instantiate(*root, parent);

  EXPECT_EQ(copy->name(), "Window(Clone)");
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->tag(), "Dialog");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform().local_position(), (engine::Vec3{1, 2, 3}));
  ASSERT_EQ(copy->child_count(), 2);
  EXPECT_EQ(copy->child(0)->name(), "Title");
  EXPECT_EQ(copy->child(1)->name(), "Body");
  EXPECT_FALSE(copy->child(1)->active_self());
  EXPECT_EQ(copy->child(1)->child(0)->name(), "Line");

  auto* link2 = copy->get_component<Linker>();
  ASSERT_NE(link2, nullptr);
  EXPECT_NE(link2, link);
  EXPECT_EQ(link2->speed, 7);
  EXPECT_EQ(link2->speed_at_awake, 7);                   // woken after the copy was complete
  EXPECT_EQ(link2->awake_calls, link->awake_calls + 1);  // the count is a copied field
  EXPECT_EQ(link2->label, copy->child(1));
  EXPECT_EQ(link2->recorder, copy->child(0)->get_component<Recorder>());
  EXPECT_EQ(link2->outside, outside);
  EXPECT_THAT(journal, ElementsAre("title.awake", "title.enable"));
}

TEST_F(CloneTest, DestroyingTheCloneLeavesTheOriginal) {
  Object* root = Object::create("Template");
  Object::create("Child", root);
  Object* copy = Object::instantiate(*root);
  Object::destroy(copy);
  // Destruction waits for the end of a frame, so the copy can still be found before this call.
  frame();
  EXPECT_EQ(Object::find("Template(Clone)"), nullptr);
  EXPECT_EQ(Object::find("Template"), root);
  EXPECT_EQ(root->child(0)->name(), "Child");
}

}  // namespace
}  // namespace qv::test
