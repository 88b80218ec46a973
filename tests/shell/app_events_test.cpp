/*
 * Checks a list of argument-less listeners and the AppEvents lists built on it: the order of
 * calls, duplicates, removal, changes made during a raise, failures and concurrent use. The plain
 * tests read the order of calls from a shared journal, which has to point at a live vector before
 * a listener runs. The scene tests instead register components from start() and count their calls,
 * so a frame has to pass between creating a component and raising the event. The AppEvents lists
 * are static and outlast a test, so whoever fills them has to clear them.
 */
#include "shell/app_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;

// Global because a listener takes no arguments and StaticListener has no object to hold a vector.
// Each user points it at its own vector and resets it afterwards; a listener that writes to it
// while it is null dereferences a null pointer.
std::vector<std::string>* journal = nullptr;

// Bound by address, so a Listener must stay where it is from the add until the matching remove.
// Moving one, for example by growing its vector, leaves the list with a stale pointer.
struct Listener {
  std::string name;
  void Hear() { journal->push_back(name); }
  void Other() { journal->push_back(name + ".other"); }
  AppEventListener hear() { return AppEventListener::bind<&Listener::Hear>(this); }
};

// Covers the form with no object: a plain function pointer converts to an AppEventListener.
void StaticListener() {
  journal->push_back("static");
}

class AppEventListTest : public ::testing::Test {
 protected:
  // The members are built before this body runs and destroyed after the destructor's body, so the
  // journal points at a live vector for the whole test.
  AppEventListTest() { journal = &heard; }
  ~AppEventListTest() override { journal = nullptr; }
  std::vector<std::string> heard;
  AppEventList list;
  Listener a{"a"}, b{"b"};
};

// An empty list is represented by a null snapshot, both before the first add and after the last
// remove, so a raise has to cope with null.
TEST_F(AppEventListTest, NoListenerMeansNoListAndARaiseThatDoesNothing) {
  EXPECT_EQ(list.snapshot(), nullptr);
  list.raise();
  list.add(a.hear());
  list.remove(a.hear());
  EXPECT_EQ(list.snapshot(), nullptr);  // empty again is no list again
  list.remove(a.hear());                // removing what is not there is harmless
  list.raise();
  EXPECT_TRUE(heard.empty());
}

TEST_F(AppEventListTest, RaisesInOrderOfAddingAndDuplicatesRunTwice) {
  list += a.hear();
  list += &StaticListener;
  list += b.hear();
  list += a.hear();
  list.raise();
  EXPECT_THAT(heard, ElementsAre("a", "static", "b", "a"));
  heard.clear();
  list -= a.hear();  // the last registration goes
  list.raise();
  // Taking out the first match instead would have left "static", "b", "a"; this order shows that
  // the search runs from the end.
  EXPECT_THAT(heard, ElementsAre("a", "static", "b"));
}

// Equality decides what a removal finds, so each near miss here differs from the registered
// listener in one respect: the object, the function, or having no object at all.
TEST_F(AppEventListTest, ListenersAreEqualOnlyForTheSameObjectAndFunction) {
  list += a.hear();
  auto before = list.snapshot();
  list -= b.hear();                                      // same function, other object
  list -= AppEventListener::bind<&Listener::Other>(&a);  // same object, other function
  list -= &StaticListener;
  EXPECT_EQ(list.snapshot(), before);  // nothing matched: the very same list stays
  EXPECT_TRUE(AppEventListener::bind<&Listener::Hear>(&a) == a.hear());
  EXPECT_FALSE(AppEventListener(&StaticListener) == a.hear());
}

// The raise walks a snapshot, so a listener may change the list while it is being called. The
// first raise still reaches b after the removal and leaves out the static listener; the second
// sees both changes, with the newcomer at the end.
TEST_F(AppEventListTest, ARaiseRunsOverTheListAsItWasWhenItBegan) {
  struct SelfRemover {
    AppEventList* list;
    void Hear() {
      journal->push_back("remover");
      // No handle is kept from the registration: binding the same function to the same object
      // again gives an equal listener.
      list->remove(AppEventListener::bind<&SelfRemover::Hear>(this));
      list->add(&StaticListener);  // joins for the next raise, not this one
    }
  } remover{&list};
  list += a.hear();
  list += AppEventListener::bind<&SelfRemover::Hear>(&remover);
  list += b.hear();
  list.raise();
  EXPECT_THAT(heard, ElementsAre("a", "remover", "b"));
  heard.clear();
  list.raise();
  EXPECT_THAT(heard, ElementsAre("a", "b", "static"));
}

// The exception is not caught inside the raise, so b, which comes after the thrower, is not
// called. All three registrations stay for the next raise.
TEST_F(AppEventListTest, AFailingListenerEndsTheRaiseAndTheFailureReachesTheRaiser) {
  struct Thrower {
    void Hear() { throw std::runtime_error("listener failed"); }
  } thrower;
  list += a.hear();
  list += AppEventListener::bind<&Thrower::Hear>(&thrower);
  list += b.hear();
  EXPECT_THROW(list.raise(), std::runtime_error);
  EXPECT_THAT(heard, ElementsAre("a"));
  EXPECT_EQ(list.size(), 3u);  // the list itself is unharmed
}

TEST_F(AppEventListTest, ConcurrentAddsAndRemovesLoseNothing) {
  constexpr int kThreads = 4, kEach = 500;
  // Sized once, before any address is taken, so the 2000 bound pointers stay valid through both
  // rounds.
  std::vector<Listener> listeners(kThreads * kEach);
  auto work = [&](int t, bool add) {
    for (int i = 0; i < kEach; ++i) {
      // Each thread has a range of its own, for example t = 2 works on 1000 to 1499, so the list
      // is the only thing the threads contend for.
      AppEventListener l = listeners[t * kEach + i].hear();
      add ? list.add(l) : list.remove(l);
    }
  };
  // The adds are joined before the removes start, which makes both sizes exact: 2000 after the
  // first round, 0 after the second. A lost update would show as a different count.
  for (bool add : {true, false}) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back(work, t, add);
    for (auto& th : threads)
      th.join();
    EXPECT_EQ(list.size(), add ? listeners.size() : 0u);
  }
}

// Listener i writes its own index, so a raise wired to the wrong list records another number, and
// one that reaches two lists records two entries.
TEST(AppEvents, EachRaiseCallsItsOwnListOnly) {
  struct Event {
    AppEventList* list;
    void (*raise)();
  };
  const Event events[] = {
      {&AppEvents::register_OnCbodies_Updated, &AppEvents::OnCbodies_Updated},
      {&AppEvents::register_OnTime_Changed, &AppEvents::OnTime_Changed},
      {&AppEvents::register_OnMapRotated_Changed, &AppEvents::OnMapRotated},
      {&AppEvents::register_PinPointLocation_Changed, &AppEvents::OnPinPointLocation_Changed},
      {&AppEvents::register_ButtonClicked, &AppEvents::OnButtonClicked},
      {&AppEvents::register_ButtonUP, &AppEvents::OnButtonUP},
      {&AppEvents::register_TimeSkipped, &AppEvents::OnTimeSkipped},
      {&AppEvents::register_IntroFadedOut, &AppEvents::OnIntroFadedOut},
      {&AppEvents::register_ResolutionChanged, &AppEvents::OnResolutionChanged},
      {&AppEvents::register_AnyInputReleased, &AppEvents::OnAnyInputReleased},
      {&AppEvents::register_AnyInputDown, &AppEvents::OnAnynputCDown},
      {&AppEvents::register_ScreenshotDone, &AppEvents::OnScreenshotDone},
      {&AppEvents::register_DoubleTouchControlChanged, &AppEvents::OnDoubleTouchControlChanged},
      {&AppEvents::register_UIIsUpdating, &AppEvents::OnUIIsUpdating},
  };
  std::vector<std::string> heard;
  journal = &heard;
  std::vector<Listener> listeners;
  // All listeners are in place before the first is bound below; push_back may reallocate and would
  // move those already bound.
  for (size_t i = 0; i < std::size(events); ++i)
    listeners.push_back({std::to_string(i)});
  for (size_t i = 0; i < std::size(events); ++i)
    events[i].list->add(listeners[i].hear());
  for (size_t i = 0; i < std::size(events); ++i) {
    heard.clear();
    events[i].raise();
    EXPECT_THAT(heard, ElementsAre(std::to_string(i)));
  }
  // The lists are static while the listeners are local, so they must be emptied before this
  // function returns.
  AppEvents::ClearAll();
  for (const Event& e : events)
    EXPECT_TRUE(e.list->empty());
  journal = nullptr;
}

// A component that listens from its start until it is destroyed, as the shell and the dome do.
class TimeListener : public engine::Cloneable<TimeListener> {
 public:
  explicit TimeListener(int* count) : count_(count) {}
  void Heard() { ++*count_; }

 protected:
  // Registered in start() and not in the constructor, so the component hears nothing until a frame
  // has started it.
  void start() override { AppEvents::register_OnTime_Changed += Me(); }
  void on_destroy() override { AppEvents::register_OnTime_Changed -= Me(); }

 private:
  // Builds an equal listener on each call, which is how the removal in on_destroy() finds what
  // start() added.
  AppEventListener Me() { return AppEventListener::bind<&TimeListener::Heard>(this); }
  int* count_;
};

class AppEventsScene : public SceneTest {
 protected:
  // Clears what a test left behind, so that no later test raises an event into this one's
  // components.
  ~AppEventsScene() override { AppEvents::ClearAll(); }
};

// The old count stays at 1 across the second raise. The final size of 1 shows more than the counts
// do: the old listener was taken out of the list, not merely passed over.
TEST_F(AppEventsScene, AfterASceneChangeNoListenerOfADestroyedComponentIsCalled) {
  int old_heard = 0, new_heard = 0;
  engine::SceneManager::register_scene(
      "Old", [&] { engine::Object::create("Dome")->add_component<TimeListener>(&old_heard); });
  engine::SceneManager::register_scene(
      "New", [&] { engine::Object::create("Bar")->add_component<TimeListener>(&new_heard); });
  engine::SceneManager::load_scene("Old");
  frame();
  AppEvents::OnTime_Changed();
  EXPECT_EQ(old_heard, 1);
  engine::SceneManager::load_scene("New");
  frame();
  AppEvents::OnTime_Changed();
  EXPECT_EQ(old_heard, 1);
  EXPECT_EQ(new_heard, 1);
  EXPECT_EQ(AppEvents::register_OnTime_Changed.size(), 1u);
}

// One that forgets to take itself out.
class ForgetfulListener : public engine::Cloneable<ForgetfulListener> {
 public:
  explicit ForgetfulListener(int* count) : count_(count) {}
  void Heard() { ++*count_; }

 protected:
  void start() override {
    AppEvents::register_UIIsUpdating += AppEventListener::bind<&ForgetfulListener::Heard>(this);
  }

 private:
  int* count_;
};

// All three components share one counter, so the first raise adds 3 and the second adds 1. Both
// ways of losing a component are covered, since a listener has to notice the end of its component
// even when the object lives on.
TEST_F(AppEventsScene, AForgottenListenerOfADestroyedComponentIsSkippedNotCalled) {
  int heard = 0;
  engine::Object* gone = engine::Object::create("Path");
  gone->add_component<ForgetfulListener>(&heard);
  engine::Object* kept = engine::Object::create("Grid");
  auto* removed = kept->add_component<ForgetfulListener>(&heard);
  auto* stays = engine::Object::create("Dome")->add_component<ForgetfulListener>(&heard);
  frame();
  AppEvents::OnUIIsUpdating();
  EXPECT_EQ(heard, 3);
  engine::Object::destroy(gone);     // the object and its component
  engine::Object::destroy(removed);  // the component alone; its object stays
  frame();
  AppEvents::OnUIIsUpdating();
  EXPECT_EQ(heard, 4);  // only the one still there
  EXPECT_TRUE(AppEventListener::bind<&ForgetfulListener::Heard>(stays).alive());
}

}  // namespace
}  // namespace qv::test
