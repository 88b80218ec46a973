/*
 * Builds the waits that routines co_await. The factory functions only fill in a RoutineWait; on
 * suspension it is stamped with the frame, given its final target and moved into the coroutine's
 * promise.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace qv::engine {

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) {
  wait_.set_in_frame = Time::frame_count();
  // Until here target is a duration. Adding the clock now starts the wait at the co_await, not at
  // the call to seconds(): seconds(2) awaited at time 10.5 gives 12.5.
  if (wait_.kind == RoutineWait::Kind::Seconds) wait_.target += Time::time();
  if (wait_.kind == RoutineWait::Kind::RealSeconds) wait_.target += Time::realtime_since_startup();
  h.promise().wait = std::move(wait_);
}

namespace {
RoutineWait wait_of(RoutineWait::Kind kind, double target = 0,
                    std::function<bool()> predicate = {}) {
  RoutineWait w;
  w.kind = kind;
  w.target = target;
  w.predicate = std::move(predicate);
  return w;
}
}  // namespace

RoutineWaitAwaiter seconds(double s) {
  return RoutineWaitAwaiter(wait_of(RoutineWait::Kind::Seconds, s));
}
RoutineWaitAwaiter seconds_realtime(double s) {
  return RoutineWaitAwaiter(wait_of(RoutineWait::Kind::RealSeconds, s));
}
RoutineWaitAwaiter next_frame() {
  return RoutineWaitAwaiter(wait_of(RoutineWait::Kind::NextFrame));
}
RoutineWaitAwaiter end_of_frame() {
  return RoutineWaitAwaiter(wait_of(RoutineWait::Kind::EndOfFrame));
}
RoutineWaitAwaiter until(std::function<bool()> predicate) {
  return RoutineWaitAwaiter(wait_of(RoutineWait::Kind::Until, 0, std::move(predicate)));
}

}  // namespace qv::engine
