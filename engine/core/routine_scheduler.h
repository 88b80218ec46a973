// The world's running routines: who owns each, what it waits on, and when to resume it.
//
// Each started routine is an entry with a stack of coroutines (a routine awaiting another has the
// awaited one on top). Entries are resumed in the order they were started. Stopping an entry that
// is running right now (a routine stopping itself) takes effect when it next suspends.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace qv::engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle start(Component* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stop_owned_by(const Component* owner);
  bool running(RoutineHandle handle) const;

  // Resumes the routines whose time, next-frame or condition wait is over.
  void resume_waiting();
  // Resumes the routines waiting for the end of the frame.
  void resume_end_of_frame();

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    std::vector<Routine::Handle> stack;
    bool stopped = false;
    bool running = false;
  };
  void run(Entry& entry);
  bool ready(const Entry& entry) const;
  void destroy_stack(Entry& entry);
  void collect_stopped();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t next_id_ = 1;
  int running_depth_ = 0;
};

}  // namespace qv::engine
