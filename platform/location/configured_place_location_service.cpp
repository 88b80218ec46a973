#include "platform/location/configured_place_location_service.h"

namespace qv::platform {

std::optional<LocationFix> ConfiguredPlaceLocationService::last_fix() const {
  // As every service: no fix before the first start, the place from then on.
  if (!started_) return std::nullopt;
  return place_;
}

}  // namespace qv::platform
