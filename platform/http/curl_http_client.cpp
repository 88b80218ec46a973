/*
 * Runs each GET as one blocking libcurl transfer on a handle that lives only as long as the call.
 * While curl_easy_perform runs, libcurl hands the body piece by piece to append(), which gathers
 * it in a Body on the stack of get(). Afterwards get() turns the transfer's result code and that
 * Body into either an error text or a status with its body. The client's own fields are only read
 * there, so calls on several threads share no changing state.
 */
#include "platform/http/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace qv::platform {
namespace {

// curl_global_init is not thread-safe; the first client made does it for the process.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
  std::string text;
  size_t limit = 0;
  bool too_large = false;
};

size_t append(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  // Exactly `limit` bytes still pass: with a limit of 10 and 8 held, a piece of 2 is kept and one
  // of 3 is refused whole.
  if (body->text.size() + n > body->limit) {
    body->too_large = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  body->text.append(data, n);
  return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(long timeout_ms, size_t max_body_bytes)
    : timeout_ms_(timeout_ms), max_body_bytes_(max_body_bytes) {
  init_curl_once();
}

HttpResponse CurlHttpClient::get(const std::string& url) const {
  HttpResponse out;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    out.error = "the HTTP client could not start";
    return out;
  }
  Body body;
  body.limit = max_body_bytes_;
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Worker threads: no signals for the resolver's time-out.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout_ms_);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeout_ms_, kConnectTimeoutMs));
  // A reply that announces its size is refused before its body comes.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_body_bytes_));
  curl_easy_setopt(h, CURLOPT_USERAGENT, "qorvane");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, append);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);

  const CURLcode code = curl_easy_perform(h);
  // Tested before the general failure: a refusal by append() ends as a write error, whose text
  // would hide the real reason.
  if (body.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    out.error = "the reply is larger than " + std::to_string(max_body_bytes_) + " bytes";
    return out;
  }
  if (code != CURLE_OK) {
    out.error = curl_easy_strerror(code);
    return out;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  out.status = static_cast<int>(status);
  out.body = std::move(body.text);
  if (!out.ok()) out.error = "HTTP " + std::to_string(status);
  return out;
}

}  // namespace qv::platform
