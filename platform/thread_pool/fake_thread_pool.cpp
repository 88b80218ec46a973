/*
 * Queues tasks under a mutex and runs them one at a time on the thread that calls run_next() or
 * run_all().
 */
#include "platform/thread_pool/fake_thread_pool.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace qv::platform {

void FakeThreadPool::submit(Task task) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  ++submitted_;
}

bool FakeThreadPool::run_next() {
  Task task;
  {
    // The lock ends before the task runs: the task may call submit(), which takes the same
    // non-recursive mutex.
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    task = std::move(queue_.front());
    queue_.pop_front();
  }
  try {
    task();
  } catch (const std::exception& e) {
    engine::Log::error(std::string("A background task failed: ") + e.what());
  } catch (...) {
    engine::Log::error("A background task failed");
  }
  return true;
}

void FakeThreadPool::run_all() {
  // A task that always submits another keeps this loop from ending.
  while (run_next()) {
  }
}

size_t FakeThreadPool::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

size_t FakeThreadPool::submitted() const {
  std::lock_guard lock(mutex_);
  return submitted_;
}

}  // namespace qv::platform
