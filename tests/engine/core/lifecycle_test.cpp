/*
 * Checks when components receive their lifecycle calls and in what order. Recorder components
 * write each call to one shared journal, so a single list shows the order across objects. A test
 * sets up objects, often clears the journal to drop the setup calls, runs frames and compares the
 * list. Other tests cover scene loading, pausing, lookup by name and tag, failing callbacks and
 * messages from another thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "recorder.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::World;
using ::testing::ElementsAre;

class LifecycleTest : public SceneTest {
 protected:
  Journal journal;
  // The label prefixes each journal line, so give components in one test different labels. On an
  // active object the awake and enable lines are already written when this returns.
  Recorder* add(Object* o, const std::string& label) {
    return o->add_component<Recorder>(&journal, label);
  }
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceStartsBeforeFirstUpdateThenRunsEachPhase) {
  Object* o = Object::create("o");
  add(o, "a");
  add(o, "b");
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "b.awake", "b.enable"));
  journal.clear();
  frame();
  // A phase runs through both components before the next phase begins, so b.start comes ahead of
  // a.update. Start happens once and is missing from the second frame.
  EXPECT_THAT(journal,
              ElementsAre("a.start", "b.start", "a.update", "b.update", "a.late", "b.late"));
  journal.clear();
  frame();
  EXPECT_THAT(journal, ElementsAre("a.update", "b.update", "a.late", "b.late"));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrameAndDestroyedOnesGoAtFrameEnd) {
  Object* host = Object::create("host");
  Recorder* r = add(host, "h");
  Object* victim = Object::create("victim");
  add(victim, "v");
  frame();
  journal.clear();
  r->on_update_hook = [&] {
    add(Object::create("late"), "n");
    Object::destroy(victim);
    // The hook removes itself so that the second frame does not create another object or destroy
    // the victim again.
    r->on_update_hook = nullptr;
  };
  frame();
  // The new component wakes at once but neither starts nor updates in this frame; the destroyed
  // one still gets its late update, then goes after the frame.
  EXPECT_THAT(journal, ElementsAre("h.update", "n.awake", "n.enable", "v.update", "h.late",
                                   "v.late", "v.disable", "v.destroy"));
  EXPECT_EQ(Object::find("victim"), nullptr);
  journal.clear();
  frame();
  // The start postponed from the last frame now runs ahead of the updates, even that of the older
  // host.
  EXPECT_THAT(journal, ElementsAre("n.start", "h.update", "n.update", "h.late", "n.late"));
}

TEST_F(LifecycleTest, EnabledFollowsActiveInHierarchy) {
  Object* parent = Object::create("parent");
  Object* child = Object::create("child", parent);
  Recorder* c = add(child, "c");
  journal.clear();

  // Switching off the parent disables the child's component although the child's own flag and the
  // component's enabled flag are still on.
  parent->set_active(false);
  EXPECT_FALSE(c->is_active_and_enabled());
  child->set_active(false);  // already inactive in the hierarchy: no call
  parent->set_active(true);  // the child's own flag keeps it off
  EXPECT_THAT(journal, ElementsAre("c.disable"));
  child->set_active(true);
  c->set_enabled(false);
  c->set_enabled(true);
  // The journal was not cleared in between, so the first entry is still the one from the parent.
  // The three after it come from activating the child and from the two set_enabled calls.
  EXPECT_THAT(journal, ElementsAre("c.disable", "c.enable", "c.disable", "c.enable"));
}

// Adding a component to an inactive object runs none of its callbacks, and frames pass it by. The
// first activation makes up for awake and enable, and the next frame brings start and update.
TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  Object* o = Object::create("o");
  o->set_active(false);
  add(o, "a");
  frame();
  EXPECT_TRUE(journal.empty());
  o->set_active(true);
  frame();
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.start", "a.update", "a.late"));
}

TEST_F(LifecycleTest, PauseReachesEveryAwakeComponent) {
  add(Object::create("o"), "a");
  journal.clear();
  world->set_paused(true);
  // Repeating the current state sends nothing, so the journal holds one pause.
  world->set_paused(true);
  world->set_paused(false);
  EXPECT_THAT(journal, ElementsAre("a.pause", "a.resume"));
}

TEST_F(LifecycleTest, FailingCallbackEndsOnlyThatCall) {
  struct Thrower : engine::Cloneable<Thrower> {
    void update() override { throw std::runtime_error("boom"); }
  };
  std::vector<std::string> logged;
  auto previous = engine::Log::set_sink(
      [&](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
  // Created before the Recorder's object, so its update throws first. The Recorder's update and
  // late update then show that the rest of the frame still runs.
  Object::create("t")->add_component<Thrower>();
  add(Object::create("o"), "a");
  journal.clear();
  frame();
  // The sink captures the local vector by reference, so it is replaced before the checks, where a
  // failed ASSERT would leave the function.
  engine::Log::set_sink(previous);
  EXPECT_THAT(journal, ElementsAre("a.start", "a.update", "a.late"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButKeptObjectsAndWakesTheSceneWhenBuilt) {
  engine::SceneManager::register_scene("First", [&] {
    Object* o = Object::create("first");
    add(o, "f");
    // Inside the build nothing is awake yet, so builders can configure components freely.
    journal.push_back("built");
  });
  engine::SceneManager::register_scene("Second", [&] { add(Object::create("second"), "s"); });
  Object* kept = Object::create("kept");
  // Marks the object to survive scene loads. Its component gets no disable or destroy line below
  // when the scenes change.
  kept->keep_across_loads();
  add(kept, "k");
  journal.clear();

  // Outside a frame the load happens inside this call: the builder runs to its end, then the new
  // components wake.
  engine::SceneManager::load_scene("First");
  EXPECT_THAT(journal, ElementsAre("built", "f.awake", "f.enable"));
  EXPECT_EQ(engine::SceneManager::active_scene(), "First");
  journal.clear();

  // Asked for during a frame, the load happens once the frame is over.
  Recorder* f = Object::find("first")->get_component<Recorder>();
  f->on_update_hook = [&] { engine::SceneManager::load_scene("Second"); };
  frame();
  // No frame has run before this one, so both components start here. First is torn down after the
  // late updates, then Second wakes; its start is left for the next frame.
  EXPECT_THAT(journal, ElementsAre("k.start", "f.start", "k.update", "f.update", "k.late", "f.late",
                                   "f.disable", "f.destroy", "s.awake", "s.enable"));
  EXPECT_EQ(Object::find("first"), nullptr);
  EXPECT_NE(Object::find("kept"), nullptr);
  EXPECT_NE(Object::find("second"), nullptr);
}

TEST_F(LifecycleTest, FindsByNameAndTagAmongActiveObjectsOnly) {
  Object* a = Object::create("Sun");
  a->set_tag("Sun");
  Object* b = Object::create("Moon");
  b->set_tag("Moon");
  Object* hidden = Object::create("Hidden");
  hidden->set_tag("Moon");
  hidden->set_active(false);
  EXPECT_EQ(Object::find("Sun"), a);
  // The lookups skip inactive objects, so Hidden is not found by name and does not count under the
  // tag it shares with Moon.
  EXPECT_EQ(Object::find("Hidden"), nullptr);
  EXPECT_EQ(Object::find_with_tag("Moon"), b);
  EXPECT_EQ(Object::find_all_with_tag("Moon").size(), 1u);
}

TEST_F(LifecycleTest, MessagesArriveAtTheStartOfTheNextFrame) {
  struct Receiver : engine::Cloneable<Receiver> {
    std::vector<std::string> got;
    bool on_message(std::string_view method, const std::string& text) override {
      if (method != "OnPermission") return false;
      got.push_back(text);
      return true;
    }
  };
  auto* r = Object::create("Bridge")->add_component<Receiver>();
  // Joining the thread guarantees that the message has been posted before the next check, so an
  // empty list there means it is waiting for a frame, not that the thread was slow.
  std::thread([&] { world->post_message("Bridge", "OnPermission", "granted"); }).join();
  EXPECT_TRUE(r->got.empty());
  frame();
  EXPECT_THAT(r->got, ElementsAre("granted"));
}

}  // namespace
}  // namespace qv::test
