// LoopbackServer: a small HTTP server on 127.0.0.1 for tests, on a port the system picks, with a
// fixed reply for each path; every other path answers 404. It serves from its own thread from
// construction until it is destroyed, and counts the requests it answered with their queries.
// hold() makes it a server that accepts and reads requests but answers none until release().
//
//   LoopbackServer server;
//   server.serve("/data/2.5/weather", read_file("current.xml"));
//   server.start();
//   CurlHttpClient().get(server.base_url() + "/data/2.5/weather?lat=1");   // 200
//   EXPECT_EQ(server.queries("/data/2.5/weather").size(), 1u);
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() {
    release();  // a held request would keep the server from stopping
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Before start(): `path` answers `status` with `body`, after `delay`.
  void serve(const std::string& path, std::string body, int status = 200,
             std::chrono::milliseconds delay = {}) {
    server_.Get(path, [this, path, body = std::move(body), status, delay](
                          const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        queries_[path].push_back(request.params.empty() ? "" : query_of(request));
      }
      if (delay.count() > 0) std::this_thread::sleep_for(delay);
      {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !holding_; });
      }
      response.status = status;
      response.set_content(body, "application/xml");
    });
  }

  // Requests from now on wait, unanswered, until release().
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // The held requests, and those to come, are answered.
  void release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    released_.notify_all();
  }

  // Binds a free port and starts serving; false when no port could be bound.
  bool start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only ends a server that is running, so the destructor waits for that.
    while (!server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }

  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // The queries of the requests `path` answered, in order ("a=1&b=2", the order of the
  // request's own text).
  std::vector<std::string> queries(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = queries_.find(path);
    return it == queries_.end() ? std::vector<std::string>{} : it->second;
  }

 private:
  static std::string query_of(const httplib::Request& request) {
    const std::string& target = request.target;
    const size_t q = target.find('?');
    return q == std::string::npos ? "" : target.substr(q + 1);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  std::map<std::string, std::vector<std::string>> queries_;
};

}  // namespace qv::test
