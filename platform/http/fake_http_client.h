// A scriptable HTTP client for tests: a reply for each path (the part of the address between the
// host and the query), a failure for every other path, and every address asked recorded in order.
// Safe to call from worker threads.
//
//   FakeHttpClient fake;
//   fake.reply("/data/2.5/weather", 200, current_xml);
//   fake.fail("/data/2.5/forecast", "Couldn't connect to server");
//   const HttpClient* before = HttpClient::install(&fake);
//   ... code under test ...
//   EXPECT_EQ(fake.requests().size(), 2u);
//   HttpClient::install(before);
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace qv::platform {

class FakeHttpClient final : public HttpClient {
 public:
  // The reply to a GET of `path`: `status` with `body`.
  void reply(const std::string& path, int status, std::string body);
  // A GET of `path` fails before any reply, with `error`.
  void fail(const std::string& path, std::string error);

  HttpResponse get(const std::string& url) const override;

  // The addresses asked for, in order.
  std::vector<std::string> requests() const;

  // The path of a web address: "https://h:1/a/b?q" → "/a/b".
  static std::string path_of(const std::string& url);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, HttpResponse> replies_;
  mutable std::vector<std::string> requests_;
};

}  // namespace qv::platform
