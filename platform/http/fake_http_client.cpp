/*
 * Answers GETs from a map keyed by path, where a later reply() or fail() for the same path
 * replaces the earlier one. One mutex guards the map and the request list, and both are copied out
 * under it.
 */
#include "platform/http/fake_http_client.h"

namespace qv::platform {

void FakeHttpClient::reply(const std::string& path, int status, std::string body) {
  std::lock_guard lock(mutex_);
  HttpResponse& r = replies_[path];
  r.status = status;
  r.body = std::move(body);
  r.error = status >= 200 && status < 300 ? "" : "HTTP " + std::to_string(status);
}

void FakeHttpClient::fail(const std::string& path, std::string error) {
  std::lock_guard lock(mutex_);
  replies_[path] = HttpResponse{0, "", std::move(error)};
}

HttpResponse FakeHttpClient::get(const std::string& url) const {
  std::lock_guard lock(mutex_);
  // Recorded before the lookup, so a request without a scripted reply counts too.
  requests_.push_back(url);
  auto it = replies_.find(path_of(url));
  if (it == replies_.end()) return HttpResponse{0, "", "Couldn't connect to server"};
  return it->second;
}

std::vector<std::string> FakeHttpClient::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string FakeHttpClient::path_of(const std::string& url) {
  size_t start = url.find("://");
  start = start == std::string::npos ? 0 : url.find('/', start + 3);
  if (start == std::string::npos) return "/";
  const size_t end = url.find_first_of("?#", start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace qv::platform
