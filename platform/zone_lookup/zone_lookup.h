// The offline zone lookup: the IANA zone id of a latitude and longitude, without a network.
//
// What it does: answers the zone id of the place (a continent and a city such as "Asia/Riyadh";
// at sea and where no country's zone reaches, a nautical zone such as "Etc/GMT-3"). Latitudes past
// the poles are clamped to them, longitudes of any size wrap around the globe.
// What it does not do: offsets, names, daylight saving (that is the zone table's job) or more than
// one answer for disputed ground (the grid keeps one zone per cell).
//
// The app reaches the lookup through ZoneLookup::current(), which is the grid asset read on first
// use unless a test has installed another one:
//
//   std::string_view zone = ZoneLookup::current().zone_at(24.7136, 46.6753);  // "Asia/Riyadh"
//   if (zone.empty()) { /* NaN or infinite input, or the grid asset could not be read */ }
//   FakeZoneLookup fake;
//   const ZoneLookup* before = ZoneLookup::install(&fake);   // ... ZoneLookup::install(before);
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv::platform {

class ZoneLookup {
 public:
  virtual ~ZoneLookup() = default;

  // The zone id at `latitude`, `longitude` (degrees, north and east positive); empty when there is
  // none. The text lives as long as the lookup does. Never throws; cheap enough for every frame.
  virtual std::string_view zone_at(double latitude, double longitude) const = 0;

  // Every id zone_at can return, each once, sorted.
  virtual std::span<const std::string> zones() const = 0;

  // The lookup in use.
  static const ZoneLookup& current();
  // Installs `lookup` (not owned; nullptr restores the grid one) and returns the one installed
  // before (nullptr when that was the grid default).
  static const ZoneLookup* install(const ZoneLookup* lookup);
};

}  // namespace qv::platform
