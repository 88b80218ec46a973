// CurlHttpClient: the HTTP client over libcurl.
//
// What it does: one GET per call on its own easy handle (so threads never share one), http and
// https only, no redirects followed, certificates checked as libcurl does by default. A request
// ends after `timeout_ms` in all (the time-out covers connecting too); a body larger than
// `max_body_bytes` ends it as a failure rather than filling the memory. The error texts are
// libcurl's short descriptions ("Couldn't connect to server", "Timeout was reached") or
// "HTTP <status>": never the web address, which may carry a key.
// What it does not do: proxies beyond libcurl's environment variables, compression, uploads.
//
//   CurlHttpClient curl;            // 12 s, 8 MiB
//   HttpResponse r = curl.get("https://example.org/");
//   CurlHttpClient quick(500);      // half a second
#pragma once

#include <cstddef>

#include "platform/http/http_client.h"

namespace qv::platform {

class CurlHttpClient final : public HttpClient {
 public:
  // 12 s: a reply later than that is one the weather refresh no longer waits for.
  static constexpr long kDefaultTimeoutMs = 12000;
  static constexpr size_t kDefaultMaxBodyBytes = 8u << 20;

  explicit CurlHttpClient(long timeout_ms = kDefaultTimeoutMs,
                          size_t max_body_bytes = kDefaultMaxBodyBytes);

  HttpResponse get(const std::string& url) const override;

 private:
  long timeout_ms_;
  size_t max_body_bytes_;
};

}  // namespace qv::platform
