/*
 * Runs coroutines that are kept as one stack per entry. start() runs a new routine at once up to
 * its first wait, and the two resume functions later walk entries_ and hand ready entries to
 * run(). There an awaited child is pushed and a finished one popped until the top routine waits
 * for something else. Stopping only marks an entry; collect_stopped() destroys it once
 * running_depth_ is back to zero.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace qv::engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    destroy_stack(*e);
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>(Entry{next_id_++, owner, {h}});
  // The reference survives growth of entries_ while the routine starts others, because the vector
  // holds pointers and the Entry itself never moves.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  // Taken before run(), since a routine that finishes at once is deleted by collect_stopped() and
  // `e` then dangles.
  RoutineHandle handle{e.id};
  run(e);
  collect_stopped();
  return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id) e->stopped = true;
  collect_stopped();
}

void RoutineScheduler::stop_owned_by(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  collect_stopped();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

bool RoutineScheduler::ready(const Entry& e) const {
  const RoutineWait& w = e.stack.back().promise().wait;
  // A wait set in frame 7 cannot pass before frame 8, even if its time or condition is already
  // met.
  if (w.set_in_frame >= Time::frame_count()) return false;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      return Time::time() >= w.target;
    case RoutineWait::Kind::RealSeconds:
      return Time::realtime_since_startup() >= w.target;
    case RoutineWait::Kind::Until:
      return !w.predicate || w.predicate();
    // End-of-frame waits land here and are left to resume_end_of_frame().
    default:
      return false;
  }
}

void RoutineScheduler::resume_waiting() {
  ++running_depth_;
  // The count is fixed first, so routines started during this pass, which start() has already run
  // to their first wait, are not resumed again in it.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.stack.empty()) continue;
    bool go;
    try {
      go = ready(e);
    } catch (const std::exception& ex) {
      Log::error(std::string("routine condition failed: ") + ex.what());
      e.stopped = true;
      continue;
    }
    if (go) run(e);
  }
  --running_depth_;
  collect_stopped();
}

void RoutineScheduler::resume_end_of_frame() {
  ++running_depth_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.stack.empty()) continue;
    if (e.stack.back().promise().wait.kind == RoutineWait::Kind::EndOfFrame) run(e);
  }
  --running_depth_;
  collect_stopped();
}

void RoutineScheduler::run(Entry& e) {
  e.running = true;
  ++running_depth_;
  while (!e.stopped && !e.stack.empty()) {
    Routine::Handle top = e.stack.back();
    // Clears the old wait so that the checks after resume() see only what this resumption set.
    top.promise().wait = {};
    top.resume();
    if (top.promise().error) {
      std::string what = "unknown error";
      try {
        std::rethrow_exception(top.promise().error);
      } catch (const std::exception& ex) {
        what = ex.what();
      } catch (...) {
      }
      Log::error("routine of " + (e.owner ? e.owner->type_name() : std::string("?")) +
                 " ended by an error: " + what);
      e.stopped = true;
      break;
    }
    if (top.done()) {
      top.destroy();
      e.stack.pop_back();
      continue;  // the awaiting routine goes on at once
    }
    RoutineWait& w = top.promise().wait;
    if (w.kind == RoutineWait::Kind::Child) {
      // Takes the child out of the promise, leaving the stack to destroy it; the loop then runs
      // the child immediately.
      e.stack.push_back(std::exchange(top.promise().child, {}));
      continue;
    }
    break;
  }
  --running_depth_;
  e.running = false;
  if (e.stack.empty()) e.stopped = true;
}

void RoutineScheduler::destroy_stack(Entry& e) {
  // Goes from the top down, so an awaited routine is destroyed before the one awaiting it.
  for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it)
    it->destroy();
  e.stack.clear();
}

void RoutineScheduler::collect_stopped() {
  // Entries are removed only when no routine is on the call stack, so indices held by the
  // resume loops further up stay valid.
  if (running_depth_ > 0) return;
  std::erase_if(entries_, [this](std::unique_ptr<Entry>& e) {
    if (!e->stopped || e->running) return false;
    destroy_stack(*e);
    return true;
  });
}

}  // namespace qv::engine
