/*
 * Runs queued tasks on threads that share one mutex, queue and stop flag. submit() wakes one
 * sleeping worker per task; the destructor sets the flag, wakes all and joins them.
 */
#include "platform/thread_pool/worker_thread_pool.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace qv::platform {

WorkerThreadPool::WorkerThreadPool(int threads) {
  // A count below 1, such as 0 or -3, still gives one worker.
  for (int i = 0; i < (threads < 1 ? 1 : threads); ++i)
    threads_.emplace_back([this] { work(); });
}

WorkerThreadPool::~WorkerThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_)
    t.join();
}

void WorkerThreadPool::submit(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerThreadPool::work() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      // The predicate is tested before sleeping too, so a task queued while every worker was busy
      // is not missed.
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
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
  }
}

}  // namespace qv::platform
