// The worker pool runs every task off the calling thread, goes on after a task throws and waits
// for a running task when it is destroyed; the fake runs tasks only when told.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/network/fake_reachability.h"
#include "platform/network/reachability.h"
#include "platform/thread_pool/fake_thread_pool.h"
#include "platform/thread_pool/worker_thread_pool.h"

namespace qv::platform {
namespace {

TEST(WorkerThreadPool, RunsTasksOffTheCallerAndSurvivesOneThatThrows) {
  std::vector<std::string> lines;
  // The sink is called on worker threads, so the vector needs a lock.
  std::mutex lines_mutex;
  auto before = engine::Log::set_sink([&](engine::Log::Level, std::string_view line) {
    std::lock_guard lock(lines_mutex);
    lines.emplace_back(line);
  });
  std::atomic<int> done{0};
  std::promise<std::thread::id> where;
  {
    // The pool lives in an inner scope, so its workers are gone before the sink is restored and
    // before the locals its tasks refer to are destroyed.
    WorkerThreadPool pool(2);
    pool.submit([] { throw std::runtime_error("broken reply"); });
    pool.submit([&] { where.set_value(std::this_thread::get_id()); });
    for (int i = 0; i < 100; ++i)
      pool.submit([&] { ++done; });
    // get blocks until the task has run on a worker.
    EXPECT_NE(where.get_future().get(), std::this_thread::get_id());
    // Waits for the count here, so the test does not depend on what the destructor does with tasks
    // still queued.
    while (done.load() < 100)
      std::this_thread::yield();
  }
  engine::Log::set_sink(before);
  EXPECT_EQ(done.load(), 100);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "A background task failed: broken reply");
}

TEST(WorkerThreadPool, DestructionWaitsForTheRunningTask) {
  std::atomic<bool> release{false}, started{false}, finished{false};
  std::thread destroyer;
  {
    auto pool = std::make_unique<WorkerThreadPool>(1);
    pool->submit([&] {
      started = true;
      while (!release)
        std::this_thread::yield();
      finished = true;
    });
    // The task must be running, not just queued, before the pool is destroyed.
    while (!started)
      std::this_thread::yield();
    // Destruction waits for a task that itself waits for release. On this thread it would block
    // before release could be set, so another thread takes the pool over.
    destroyer = std::thread([p = std::move(pool)]() mutable { p.reset(); });
    release = true;
  }
  // The join returns only after the destructor has, so finished must be true by then.
  destroyer.join();
  EXPECT_TRUE(finished);
}

TEST(FakeThreadPool, RunsTasksOnlyWhenTold) {
  FakeThreadPool pool;
  std::vector<int> order;
  pool.submit([&] {
    order.push_back(1);
    // A task submitted from a running task goes to the back of the queue, behind the one already
    // waiting: 1, 2, 3.
    pool.submit([&] { order.push_back(3); });
  });
  pool.submit([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(pool.pending(), 2u);
  EXPECT_TRUE(pool.run_next());
  EXPECT_EQ(order, std::vector<int>{1});
  pool.run_all();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // The count includes the task submitted from inside another.
  EXPECT_EQ(pool.submitted(), 3u);
  EXPECT_FALSE(pool.run_next());

  ThreadPool* before = ThreadPool::install(&pool);
  EXPECT_EQ(&ThreadPool::current(), &pool);
  ThreadPool::install(before);
}

TEST(Reachability, InstallReplacesTheAnswer) {
  FakeReachability offline(false);
  const Reachability* before = Reachability::install(&offline);
  EXPECT_FALSE(Reachability::current().internet_reachable());
  offline.reachable = true;
  EXPECT_TRUE(Reachability::current().internet_reachable());
  // Each of the two calls above asked the fake anew; no answer was kept from the first.
  EXPECT_EQ(offline.questions.load(), 2);
  // The fake is a local, so the earlier one is put back before it goes.
  Reachability::install(before);
  EXPECT_NE(&Reachability::current(), &offline);
}

}  // namespace
}  // namespace qv::platform
