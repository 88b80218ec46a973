// The HTTP client: a plain GET of a web address, answered with the status and the body.
//
// What it does: get() blocks the calling thread until the reply has arrived, the request has
// failed or the client's time-out has passed, and never throws; any thread may call it, also
// several at once. The reply's body comes back as the bytes that arrived (text for the app's
// XML replies).
// What it does not do: other methods, headers, cookies, retries, or keep anything between
// requests. It logs nothing, so a web address with a key in it never reaches the log from here.
//
// The app reaches the client through HttpClient::current(), which is the libcurl one unless a
// test has installed another one:
//
//   HttpResponse r = HttpClient::current().get("https://example.org/data?x=1");
//   if (!r.ok()) { /* r.error says why: no network, a time-out, HTTP 404, ... */ }
//   FakeHttpClient fake;
//   const HttpClient* before = HttpClient::install(&fake);   // ... HttpClient::install(before);
#pragma once

#include <string>

namespace qv::platform {

struct HttpResponse {
  int status = 0;     // the HTTP status; 0 when no reply arrived
  std::string body;   // what the server sent (empty when no reply arrived)
  std::string error;  // why the request failed; empty when a reply arrived

  // A reply arrived and its status is a success (2xx).
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  virtual HttpResponse get(const std::string& url) const = 0;

  // The client in use.
  static const HttpClient& current();
  // Installs `client` (not owned; nullptr restores the libcurl one) and returns the one installed
  // before (nullptr when that was the default).
  static const HttpClient* install(const HttpClient* client);
};

}  // namespace qv::platform
