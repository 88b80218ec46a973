// WeatherAPI: the weather service client. One client is made per download attempt; making it
// starts a background task that fetches the current weather and the forecast for one place, one
// after the other, parses both replies as XML and analyses the forecast's structure
// (WeatherDataGO::ReturnNodNum), then raises IsEveryThingDownloaded, or FailedToDownload on any
// failure: no network, an HTTP error, a reply that is not a whole well-formed document, a
// forecast without the expected elements. The main thread polls the two flags.
//
// The requests are the service's base address (from the settings, WeatherServiceConfig) followed
// by "/data/2.5/weather" and "/data/2.5/forecast" and the query "lat=...&lon=...&mode=xml&
// units=metric&APPID=<key>"; the coordinates are written with "." whatever the user's locale.
// The documents are replaced only when both arrived and the forecast could be analysed, so a
// failed attempt leaves the last good pair. The key never reaches the log.
// An attempt the pipeline has given up on (Abandon()) publishes nothing when its reply comes late:
// no documents, no structure, no flag.
// What it does not do: time-outs of its own (the HTTP client's two requests end within the
// pipeline's wait), retries, reading the records (WeatherData), or start a task while an earlier
// attempt's task still runs (the pipeline waits for RunningTasks() to be 0).
//
// Threads: the flags are atomics, raised last with release ordering; the documents and the
// forecast structure are written by the task, under the lock Abandon() takes, before it raises a
// flag, and read after the flag is seen (acquire), by the gathering task or by tests.
//
//   WeatherAPI::UseService(WeatherServiceConfig::Read());
//   WeatherAPI::IsEveryThingDownloaded = false; WeatherAPI::FailedToDownload = false;
//   WeatherAPI::count = 0;
//   WeatherAPI client(46.6753f, 24.7136f);          // the task is on the thread pool now
//   ... poll WeatherAPI::IsEveryThingDownloaded / WeatherAPI::FailedToDownload ...
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "weather/weather_service_config.h"

namespace pugi {
class xml_document;
}

namespace qv {

class WeatherAPI {
 public:
  static inline std::string APIKEY;
  // The service's base address the request paths are appended to.
  static inline std::string ServiceURL;
  static inline std::string CurrentURL;
  static inline std::string ForecastURL;
  static inline std::shared_ptr<const pugi::xml_document> CurrentW_xmlDocument;
  static inline std::shared_ptr<const pugi::xml_document> Fcast_xmlDocument;
  static inline std::atomic<bool> IsEveryThingDownloaded{false};
  static inline std::atomic<bool> FailedToDownload{false};
  static inline float Lon = 0;
  static inline float Lat = 0;
  static inline std::atomic<uint8_t> count{0};

  // Stores the place and, unless IsEveryThingDownloaded is still set, asks the buttons to rest
  // (Commons::DontDisturb) and starts the download task.
  WeatherAPI(float lon, float lat);

  // Builds CurrentURL and ForecastURL for the place.
  static void SetCurrentURL(float Lon, float Lat);
  // Downloads `url` and parses the body as one whole XML document; counts the success in
  // `count`. Throws std::runtime_error (without the address) on any failure.
  static std::shared_ptr<const pugi::xml_document> GetXML(const std::string& url);
  // A coordinate as the requests write it: the float's shortest decimal form, "." as separator.
  static std::string CoordinateText(float degrees);

  // Takes the service's address and key; false, with the key cleared, when they cannot be used.
  static bool UseService(const WeatherServiceConfig& service);
  // The settings were read into ServiceURL and APIKEY (UseService or ReadServiceOnce).
  static bool ServiceKnown() { return service_known_; }
  // Reads the settings the first time it is called in the process (logging why, once, when
  // they cannot be used); true when a download can be asked for.
  static bool ReadServiceOnce();

  // The pipeline stops waiting for the attempt under way: whatever it still downloads is dropped.
  static void Abandon();

  // Weather tasks (downloads and gatherings) still running on the thread pool.
  static int RunningTasks() { return running_tasks_.load(std::memory_order_acquire); }
  // Counts a task as running while it lives; every weather task holds one.
  class TaskMark {
   public:
    TaskMark() { running_tasks_.fetch_add(1, std::memory_order_acq_rel); }
    ~TaskMark() { running_tasks_.fetch_sub(1, std::memory_order_acq_rel); }
    TaskMark(const TaskMark&) = delete;
    TaskMark& operator=(const TaskMark&) = delete;
  };

  // Back to a new process's state (tests).
  static void Reset();

 private:
  static void Download(float lon, float lat, uint64_t attempt);
  static inline std::atomic<int> running_tasks_{0};
  // The attempt under way; a task publishes only while it is still its own.
  static inline std::mutex publish_mutex_;
  static inline uint64_t attempt_ = 0;
  static inline bool service_known_ = false;
};

}  // namespace qv
