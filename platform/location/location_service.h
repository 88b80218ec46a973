// The device's location service: whether it runs, whether the user has switched location off, and
// the last fix it delivered.
//
// What it does: starts and stops reading the device's place and reports the reading's state
// (Stopped, Initializing while it looks for the first fix, Running once it has one, Failed when it
// cannot read at all) and the latest fix. Answers arrive on the main thread: poll(), called once a
// frame, takes them in, so status() and last_fix() only change inside poll() (or start()/stop()).
// What it does not do: permissions (the app's bridge asks for them), time-outs (the caller counts
// its own waits), compass headings, or more than one reader at a time.
//
// The app reaches the service through LocationService::current(), which is GeoClue on the system
// bus unless a test has installed another one:
//
//   LocationService& gps = LocationService::current();
//   gps.start();                                   // Initializing
//   ... every frame: gps.poll(); ...
//   if (gps.status() == LocationStatus::Running) use(*gps.last_fix());
//   FakeLocationService fake;
//   LocationService* before = LocationService::install(&fake);   // ... install(before);
#pragma once

#include <optional>

namespace qv::platform {

enum class LocationStatus { Stopped, Initializing, Running, Failed };

struct LocationFix {
  double latitude = 0;    // degrees, north positive
  double longitude = 0;   // degrees, east positive
  double accuracy_m = 0;  // radius of the fix's uncertainty, metres
};

class LocationService {
 public:
  virtual ~LocationService() = default;

  // Stopped or Failed -> Initializing (and on to Running or Failed); Running stays Running and
  // Initializing stays Initializing.
  virtual void start() = 0;
  // -> Stopped.
  virtual void stop() = 0;
  virtual LocationStatus status() const = 0;
  // False when the user has switched the machine's location off.
  virtual bool enabled_by_user() const = 0;
  // A real fix only: none before the first one; afterwards the latest, kept across stop() and
  // failures (the status says whether it is current).
  virtual std::optional<LocationFix> last_fix() const = 0;
  // Main thread, once a frame: takes the service's answers.
  virtual void poll() {}
  // True when the place is a reading of this machine's whereabouts, which only the user's
  // permission lets the app take; false for a place the user configured.
  virtual bool reads_the_device() const { return true; }

  // The service in use: the GeoClue service unless a test installed another.
  static LocationService& current();
  // Installs `service` (not owned; nullptr restores the default) and returns the one installed
  // before (nullptr when that was the default).
  static LocationService* install(LocationService* service);
};

}  // namespace qv::platform
