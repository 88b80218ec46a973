/*
 * Downloads the two weather documents on a pool thread and publishes them together through static
 * members. The constructor draws an attempt number and submits Download(), which builds the
 * addresses, fetches both documents through GetXML() and publishes only if its number is still the
 * current one. publish_mutex_ guards that number and the publishing, while the network work runs
 * outside it. Before a new attempt the caller must clear both flags and count.
 */
#include "weather/weather_api.h"

#include <pugixml.hpp>

#include <charconv>
#include <stdexcept>

#include "engine/core/log.h"
#include "platform/http/curl_http_client.h"
#include "platform/http/http_client.h"
#include "platform/thread_pool/thread_pool.h"
#include "shell/commons.h"
#include "weather/weather_data_go.h"

namespace qv {

// The two requests run one after the other; both end before the refresh stops waiting, so a
// reply it no longer waits for cannot arrive while it still counts on one.
static_assert(2 * platform::CurlHttpClient::kDefaultTimeoutMs <=
              WeatherDataGO::kDownloadPolls * WeatherDataGO::kPoll * 1000);

WeatherAPI::WeatherAPI(float lon, float lat) {
  Lon = lon;
  Lat = lat;
  if (IsEveryThingDownloaded.load(std::memory_order_acquire)) return;
  // Set here, on the main thread that owns it, as the task starts.
  Commons::DontDisturb = true;
  uint64_t attempt;
  {
    std::lock_guard lock(publish_mutex_);
    attempt = ++attempt_;
  }
  // Made before the submit, so a task still waiting in the queue already counts as running; copies
  // of the lambda share this one mark.
  auto mark = std::make_shared<TaskMark>();
  platform::ThreadPool::current().submit(
      [mark, lon, lat, attempt] { Download(lon, lat, attempt); });
}

// Stops no thread: it only makes the running task's number stale, and Download() notices at its
// next check.
void WeatherAPI::Abandon() {
  std::lock_guard lock(publish_mutex_);
  ++attempt_;
}

std::string WeatherAPI::CoordinateText(float degrees) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, degrees);
  // to_chars writes no terminating zero, so the text is built from its end pointer.
  return ec == std::errc() ? std::string(text, end) : "0";
}

void WeatherAPI::SetCurrentURL(float lon, float lat) {
  const std::string query = "?lat=" + CoordinateText(lat) + "&lon=" + CoordinateText(lon) +
                            "&mode=xml&units=metric&APPID=" + APIKEY;
  CurrentURL = ServiceURL + "/data/2.5/weather" + query;
  ForecastURL = ServiceURL + "/data/2.5/forecast" + query;
}

std::shared_ptr<const pugi::xml_document> WeatherAPI::GetXML(const std::string& url) {
  platform::HttpResponse reply = platform::HttpClient::current().get(url);
  if (!reply.ok()) throw std::runtime_error(reply.error);
  auto document = std::make_shared<pugi::xml_document>();
  // load_buffer parses a copy of its own, so the document may outlive the reply.
  const pugi::xml_parse_result parsed = document->load_buffer(reply.body.data(), reply.body.size());
  if (!parsed)
    throw std::runtime_error(std::string("the reply is not a whole XML document (") +
                             parsed.description() + " at byte " + std::to_string(parsed.offset) +
                             ")");
  if (!document->document_element()) throw std::runtime_error("the reply holds no XML element");
  count.fetch_add(1, std::memory_order_acq_rel);
  return document;
}

void WeatherAPI::Download(float lon, float lat, uint64_t attempt) {
  std::string current_url, forecast_url;
  {
    std::lock_guard lock(publish_mutex_);
    // An attempt abandoned while still queued ends here without a request.
    if (attempt != attempt_) return;
    SetCurrentURL(lon, lat);
    // Copied under the lock, because a later attempt may rewrite the shared strings during the
    // download.
    current_url = CurrentURL;
    forecast_url = ForecastURL;
  }
  try {
    WeatherDataGO::DebugMassage.set("Trying To Download .....");
    auto current = GetXML(current_url);
    auto forecast = GetXML(forecast_url);
    std::lock_guard lock(publish_mutex_);
    if (attempt != attempt_) return;  // given up on: the next attempt's state is not ours
    // Runs before the documents are replaced, so that if it throws, the previous pair stays in
    // place.
    WeatherDataGO::ReturnNodNum(*forecast);
    CurrentW_xmlDocument = std::move(current);
    Fcast_xmlDocument = std::move(forecast);
    // Each successful GetXML() added one to count, so two successes from zero raise the flag, last
    // of all.
    if (count.load(std::memory_order_acquire) >= 2)
      IsEveryThingDownloaded.store(true, std::memory_order_release);
  } catch (const std::exception& e) {
    engine::Log::info(
        WeatherServiceConfig::Redacted(std::string("Weather download failed: ") + e.what()));
    // The lock taken inside the try block was released by unwinding, so taking it again cannot
    // deadlock.
    std::lock_guard lock(publish_mutex_);
    if (attempt == attempt_) FailedToDownload.store(true, std::memory_order_release);
  }
}

bool WeatherAPI::UseService(const WeatherServiceConfig& service) {
  // Set even for unusable settings, so ReadServiceOnce() neither reads nor logs them again.
  service_known_ = true;
  ServiceURL = service.url;
  APIKEY = service.problem.empty() ? service.key : "";
  return !APIKEY.empty();
}

bool WeatherAPI::ReadServiceOnce() {
  if (service_known_) return !APIKEY.empty();
  const WeatherServiceConfig service = WeatherServiceConfig::Read();
  if (!service.problem.empty()) engine::Log::info("The weather stays off: " + service.problem);
  return UseService(service);
}

void WeatherAPI::Reset() {
  APIKEY.clear();
  ServiceURL.clear();
  CurrentURL.clear();
  ForecastURL.clear();
  CurrentW_xmlDocument.reset();
  Fcast_xmlDocument.reset();
  IsEveryThingDownloaded = false;
  FailedToDownload = false;
  Lon = Lat = 0;
  count = 0;
  service_known_ = false;
  // The attempt number is raised, not zeroed, so an older task cannot match a later attempt;
  // running_tasks_ is left to the live marks, which still count themselves down.
  Abandon();
}

}  // namespace qv
