// ConfiguredPlaceLocationService: the desktop's location service when the user has configured the
// place (`qorvane --place LAT,LON`): it runs from its first start with that place as its fix, is
// never switched off, and asks nothing of the machine, so it needs no location permission. Where
// no place is configured the app uses the system's service (GeoClue).
//
//   ConfiguredPlaceLocationService configured({24.7136, 46.6753, 0});
//   LocationService* before = LocationService::install(&configured);
#pragma once

#include "platform/location/location_service.h"

namespace qv::platform {

class ConfiguredPlaceLocationService final : public LocationService {
 public:
  explicit ConfiguredPlaceLocationService(LocationFix place) : place_(place) {}

  void start() override {
    status_ = LocationStatus::Running;
    started_ = true;
  }
  void stop() override { status_ = LocationStatus::Stopped; }
  LocationStatus status() const override { return status_; }
  bool enabled_by_user() const override { return true; }
  std::optional<LocationFix> last_fix() const override;
  bool reads_the_device() const override { return false; }

 private:
  LocationFix place_;
  LocationStatus status_ = LocationStatus::Stopped;
  bool started_ = false;
};

}  // namespace qv::platform
