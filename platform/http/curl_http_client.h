// CurlHttpClient: the HTTP client over libcurl.
//
// What it does: one GET per call on its own easy handle (so threads never share one), http and
// https only, no redirects followed, certificates checked as libcurl does by default. A request
// ends after `timeout_ms` in all; connecting alone may take at most kConnectTimeoutMs of it. A
// body larger than `max_body_bytes` (announced or arriving) ends it as a failure rather than
// filling the memory, and a status other than 2xx is a failure too. The error texts are
// libcurl's short descriptions ("Couldn't connect to server", "Timeout was reached") or
// "HTTP <status>": never the web address, which may carry a key.
// What it does not do: proxies beyond libcurl's environment variables, compression, uploads.
//
//   CurlHttpClient curl;            // 6 s (3 s to connect), 1 MiB
//   HttpResponse r = curl.get("https://example.org/");
//   CurlHttpClient quick(500);      // half a second
#pragma once

#include <cstddef>

#include "platform/http/http_client.h"

namespace qv::platform {

class CurlHttpClient final : public HttpClient {
 public:
  // 6 s a request: the weather's two requests, one after the other, end within the 13.5 s the
  // refresh waits for them, so a late reply is never one it still counts on.
  static constexpr long kDefaultTimeoutMs = 6000;
  static constexpr long kConnectTimeoutMs = 3000;
  // The service's replies are a few tens of KiB.
  static constexpr size_t kDefaultMaxBodyBytes = 1u << 20;

  explicit CurlHttpClient(long timeout_ms = kDefaultTimeoutMs,
                          size_t max_body_bytes = kDefaultMaxBodyBytes);

  HttpResponse get(const std::string& url) const override;

 private:
  long timeout_ms_;
  size_t max_body_bytes_;
};

}  // namespace qv::platform
