#include "platform/http/http_client.h"

#include <atomic>

#include "platform/http/curl_http_client.h"

namespace qv::platform {
namespace {

// Read from the weather's worker threads while a test installs its fake on the main thread.
std::atomic<const HttpClient*> installed{nullptr};

}  // namespace

const HttpClient& HttpClient::current() {
  if (const HttpClient* c = installed.load(std::memory_order_acquire)) return *c;
  // Never destroyed: a worker still downloading while the process exits (the pool joins it
  // late in the exit) keeps a client to finish with.
  static const CurlHttpClient* curl = new CurlHttpClient;
  return *curl;
}

const HttpClient* HttpClient::install(const HttpClient* client) {
  return installed.exchange(client, std::memory_order_acq_rel);
}

}  // namespace qv::platform
