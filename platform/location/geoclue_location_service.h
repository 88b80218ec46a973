// The desktop location service: GeoClue2 on the system bus, through libgeoclue, on GLib's default
// main context.
//
// What it does: start() opens a connection of its own to the system bus (DBUS_SYSTEM_BUS_ADDRESS
// when set), asks GeoClue's Manager for a client, names the app ("qorvane") and the accuracy
// wanted (exact), starts the client and reads each location GeoClue announces (LocationUpdated).
// Until the first one it is Initializing; then Running with that fix, later ones replacing it.
// Anything that goes wrong (no system bus, GeoClue not on it, access denied, a location without
// a usable latitude and longitude, the bus going away) makes it Failed, with one warning in the
// log saying what failed; a fix is never made up from a missing answer. enabled_by_user() is the
// Manager's AvailableAccuracyLevel (0 when the user has switched location off), read when first
// asked and kept up to date from its PropertiesChanged; true until it is known. stop() stops and
// deletes the client and keeps the connection, so the switch stays watched.
// What it does not do: threads of its own (every answer is taken in poll(), which runs GLib's
// default main context dry without blocking), time-outs, or any contact with the bus before the
// first start() or enabled_by_user() (creating it costs nothing). A Failed service tries again
// from the start, the bus included, on the next start().
//
//   GeoClueLocationService geoclue;
//   geoclue.start();
//   while (geoclue.status() == LocationStatus::Initializing) { geoclue.poll(); /* next frame */ }
//   if (auto fix = geoclue.last_fix(); fix && geoclue.status() == LocationStatus::Running)
//     place_pin(fix->latitude, fix->longitude);
#pragma once

#include <memory>

#include "platform/location/location_service.h"

namespace qv::platform {

class GeoClueLocationService final : public LocationService {
 public:
  GeoClueLocationService();
  ~GeoClueLocationService() override;
  GeoClueLocationService(const GeoClueLocationService&) = delete;
  GeoClueLocationService& operator=(const GeoClueLocationService&) = delete;

  void start() override;
  void stop() override;
  LocationStatus status() const override;
  bool enabled_by_user() const override;
  std::optional<LocationFix> last_fix() const override;
  void poll() override;

 private:
  class Session;  // the GLib side, kept out of this header
  std::unique_ptr<Session> session_;
};

}  // namespace qv::platform
