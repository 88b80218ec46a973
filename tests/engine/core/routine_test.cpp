/*
 * Checks coroutines that run as part of a component. start_routine runs a routine up to its first
 * wait, and later frames resume it at a point that depends on what it awaits. Waiter stamps each
 * step with the frame number, so the expected lists show both order and timing. The tests cover
 * the kinds of wait, nesting, and the ways a routine ends: by handle, with its object, by an error
 * or from within itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using ::testing::ElementsAre;

// Notes the frame number at each point a routine reaches.
class Waiter : public engine::Cloneable<Waiter> {
 public:
  std::vector<std::string> log;
  bool flag = false;
  // The count is still 0 before the first frame, so a step made directly by start_routine ends in
  // "@0".
  void note(const std::string& what) {
    log.push_back(what + "@" + std::to_string(Time::frame_count()));
  }

  void update() override { note("update"); }
  void late_update() override { note("late"); }

  Routine seconds_then_frame() {
    note("begin");
    co_await engine::seconds(0.25);
    note("after 0.25s");
    co_await engine::next_frame();
    note("next frame");
  }
  Routine end_of_frame_twice() {
    co_await engine::end_of_frame();
    note("eof");
    co_await engine::end_of_frame();
    note("eof");
  }
  Routine wait_for_flag() {
    co_await engine::until([this] { return flag; });
    note("flag");
  }
  Routine child() {
    note("child");
    co_await engine::next_frame();
    note("child done");
  }
  Routine parent() {
    co_await child();
    note("parent");
  }
  Routine forever() {
    for (;;) {
      note("tick");
      co_await engine::next_frame();
    }
  }
  Routine failing() {
    co_await engine::next_frame();
    throw std::runtime_error("routine failed");
  }
};

class RoutineTest : public SceneTest {
 protected:
  // Created after the SceneTest base has been constructed and before the test body, so frame 1
  // already updates it.
  Waiter* w = Object::create("w")->add_component<Waiter>();
  // Drops the lines written by update and late_update, recognised by their beginning. A routine
  // note that began with "update" or "late" would be lost as well.
  std::vector<std::string> routine_lines() {
    std::vector<std::string> out;
    for (auto& l : w->log)
      if (l.rfind("update", 0) != 0 && l.rfind("late", 0) != 0) out.push_back(l);
    return out;
  }
};

TEST_F(RoutineTest, TimedWaitResumesInTheFirstFrameItIsOverBetweenUpdateAndLate) {
  w->start_routine(w->seconds_then_frame());  // before frame 1
  frames(3, 0.1);                             // t = 0.1, 0.2, 0.3
  frame(0.1);
  // The wait of 0.25 s is not over at 0.2 and is over at 0.3, hence frame 3. The next_frame wait
  // begun there ends in frame 4.
  EXPECT_THAT(routine_lines(), ElementsAre("begin@0", "after 0.25s@3", "next frame@4"));
  // Resumed after the frame's updates and before its late updates.
  auto it = std::find(w->log.begin(), w->log.end(), "after 0.25s@3");
  EXPECT_EQ(*(it - 1), "update@3");
  EXPECT_EQ(*(it + 1), "late@3");
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleRealtimeWaitsTheClock) {
  struct Both : engine::Cloneable<Both> {
    std::vector<std::string> log;
    Routine scaled() {
      co_await engine::seconds(0.5);
      log.push_back("scaled@" + std::to_string(Time::frame_count()));
    }
    Routine real() {
      co_await engine::seconds_realtime(0.5);
      log.push_back("real@" + std::to_string(Time::frame_count()));
    }
  };
  auto* b = Object::create("b")->add_component<Both>();
  // At scale 0 scaled time stands still, while real time reaches 0.5 s in the second frame of 0.25
  // s. At scale 2 a frame of 0.25 s counts as 0.5 s, so the scaled wait ends in the first such
  // frame, the fourth in all.
  Time::set_time_scale(0);
  b->start_routine(b->scaled());
  b->start_routine(b->real());
  frames(3, 0.25);
  Time::set_time_scale(2);
  frames(2, 0.25);
  EXPECT_THAT(b->log, ElementsAre("real@2", "scaled@4"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheLateUpdatesOfTheSameFrame) {
  w->start_routine(w->end_of_frame_twice());
  frames(3);
  // The second wait is begun at the end of frame 1 and does not resume there again; it takes the
  // end of frame 2.
  EXPECT_THAT(w->log, ElementsAre("update@1", "late@1", "eof@1", "update@2", "late@2", "eof@2",
                                  "update@3", "late@3"));
}

TEST_F(RoutineTest, ConditionIsCheckedFromTheNextFrameOn) {
  w->flag = true;
  w->start_routine(w->wait_for_flag());
  // The flag is already true, yet starting the routine does not pass the wait; the condition is
  // first tested in frame 1.
  EXPECT_TRUE(routine_lines().empty());
  frame();
  w->flag = false;
  w->start_routine(w->wait_for_flag());
  frames(2);
  w->flag = true;
  frame();
  EXPECT_THAT(routine_lines(), ElementsAre("flag@1", "flag@4"));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndThenTheAwaitingOneGoesOnAtOnce) {
  w->start_routine(w->parent());
  frames(2);
  // The child begins inside start_routine, at frame 0. When it ends in frame 1 the parent goes on
  // in that same frame, without losing one to the hand-over.
  EXPECT_THAT(routine_lines(), ElementsAre("child@0", "child done@1", "parent@1"));
}

TEST_F(RoutineTest, StopsByHandleWithItsOwnerAndWithItsObjectButNotWhenDisabled) {
  RoutineHandle h = w->start_routine(w->forever());
  EXPECT_TRUE(w->routine_running(h));
  frame();
  w->stop_routine(h);
  EXPECT_FALSE(w->routine_running(h));
  frame();
  EXPECT_THAT(routine_lines(), ElementsAre("tick@0", "tick@1"));

  w->log.clear();
  h = w->start_routine(w->forever());
  w->set_enabled(false);  // a disabled component's routines go on
  frame();
  w->set_enabled(true);
  w->object().set_active(false);  // an inactive object's routines end
  // The routine ends within set_active itself, with no frame needed. Activating the object again
  // does not bring it back, so there is no tick in frame 4.
  EXPECT_FALSE(w->routine_running(h));
  w->object().set_active(true);
  frame();
  EXPECT_THAT(routine_lines(), ElementsAre("tick@2", "tick@3"));

  w->log.clear();
  h = w->start_routine(w->forever());
  Object::destroy(&w->object());
  frame();
  // Asks the world directly, because the component that would answer for its routines was
  // destroyed with its object at the end of the frame.
  EXPECT_FALSE(world->routines().running(h));
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
  w->object().set_active(false);
  // The handle that comes back tests as false. The empty log also shows that calling forever()
  // runs none of its body; it would first tick once started.
  EXPECT_FALSE(w->start_routine(w->forever()));
  EXPECT_TRUE(w->log.empty());
}

TEST_F(RoutineTest, ErrorEndsTheRoutineWithALogLine) {
  std::vector<std::string> logged;
  auto previous = engine::Log::set_sink(
      [&](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
  RoutineHandle h = w->start_routine(w->failing());
  // The error is thrown in the first frame; the second shows that the routine is not resumed and
  // nothing more is logged.
  frames(2);
  engine::Log::set_sink(previous);
  EXPECT_FALSE(w->routine_running(h));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("routine failed"), std::string::npos);
}

TEST_F(RoutineTest, RoutineCanStopItself) {
  struct SelfStopper : engine::Cloneable<SelfStopper> {
    RoutineHandle self;
    int passes = 0;
    Routine run() {
      for (;;) {
        ++passes;
        co_await engine::next_frame();
        // Stopping does not cut off the pass in progress. The loop goes round once more and raises
        // passes to 2, and the next wait is never resumed.
        stop_routine(self);
      }
    }
  };
  auto* s = Object::create("s")->add_component<SelfStopper>();
  // The handle is stored only once start_routine returns, after the first pass has already run.
  // The routine may use it because it waits a frame first.
  s->self = s->start_routine(s->run());
  frames(3);
  EXPECT_EQ(s->passes, 2);
  EXPECT_FALSE(s->routine_running(s->self));
}

}  // namespace
}  // namespace qv::test
