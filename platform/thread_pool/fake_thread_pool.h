// A thread pool for tests: tasks wait in a queue until the test runs them, on its own thread,
// so a test decides when background work happens (or that it never does: a server that never
// answers). A task that throws ends as it would on a worker, with one error line in the log.
//
//   FakeThreadPool pool;
//   ThreadPool* before = ThreadPool::install(&pool);
//   start_download();
//   EXPECT_EQ(pool.pending(), 1u);
//   pool.run_all();        // also the tasks the tasks submit
//   ThreadPool::install(before);
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/thread_pool/thread_pool.h"

namespace qv::platform {

class FakeThreadPool final : public ThreadPool {
 public:
  void submit(Task task) override;

  // Runs the oldest waiting task; false when none waits.
  bool run_next();
  // Runs tasks until none waits.
  void run_all();
  size_t pending() const;
  // The tasks submitted so far.
  size_t submitted() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Task> queue_;
  size_t submitted_ = 0;
};

}  // namespace qv::platform
