// WorkerThreadPool: the thread pool over a fixed number of std::threads and one queue, tasks
// taken first in, first out.
//
// Destroying the pool drops the tasks that have not started and waits for the running ones to
// end, so nothing runs after it is gone; a task that blocks (a download) delays that by as long
// as it blocks.
//
//   WorkerThreadPool pool(2);
//   pool.submit([] { work(); });
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/thread_pool/thread_pool.h"

namespace qv::platform {

class WorkerThreadPool final : public ThreadPool {
 public:
  explicit WorkerThreadPool(int threads = 2);
  ~WorkerThreadPool() override;
  WorkerThreadPool(const WorkerThreadPool&) = delete;
  WorkerThreadPool& operator=(const WorkerThreadPool&) = delete;

  void submit(Task task) override;

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace qv::platform
