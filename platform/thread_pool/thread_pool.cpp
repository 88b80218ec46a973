#include "platform/thread_pool/thread_pool.h"

#include <atomic>

#include "platform/thread_pool/worker_thread_pool.h"

namespace qv::platform {
namespace {

std::atomic<ThreadPool*> installed{nullptr};

}  // namespace

ThreadPool& ThreadPool::current() {
  if (ThreadPool* p = installed.load(std::memory_order_acquire)) return *p;
  // Made on first use, after the static state the tasks write to, so it is destroyed (its
  // workers joined) before that state is.
  static WorkerThreadPool workers;
  return workers;
}

ThreadPool* ThreadPool::install(ThreadPool* pool) {
  return installed.exchange(pool, std::memory_order_acq_rel);
}

}  // namespace qv::platform
