// The thread pool: background work off the main thread.
//
// What it does: submit() queues a task and returns at once; a worker runs it later. A task that
// throws ends with one error line in the log, and the pool goes on. Tasks may submit tasks.
// What it does not do: results, cancellation, priorities or an order between tasks: a task
// hands its result over through state it shares with its caller (an atomic flag, a slot behind a
// mutex), which the caller polls.
//
// The app reaches the pool through ThreadPool::current(), which is a pool of worker threads made
// on first use unless a test has installed another one:
//
//   ThreadPool::current().submit([] { download(); done.store(true, std::memory_order_release); });
//   FakeThreadPool fake;
//   ThreadPool* before = ThreadPool::install(&fake);
//   ... fake.run_all();  ...  ThreadPool::install(before);
#pragma once

#include <functional>

namespace qv::platform {

class ThreadPool {
 public:
  using Task = std::function<void()>;

  virtual ~ThreadPool() = default;

  virtual void submit(Task task) = 0;

  // The pool in use.
  static ThreadPool& current();
  // Installs `pool` (not owned; nullptr restores the workers) and returns the one installed
  // before (nullptr when that was the default).
  static ThreadPool* install(ThreadPool* pool);
};

}  // namespace qv::platform
