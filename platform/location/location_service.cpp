#include "platform/location/location_service.h"

#include "platform/location/geoclue_location_service.h"

namespace qv::platform {
namespace {

LocationService* installed = nullptr;

}  // namespace

LocationService& LocationService::current() {
  if (installed) return *installed;
  // Made on first use; it contacts nothing until it is started or asked whether location is on.
  static GeoClueLocationService geoclue;
  return geoclue;
}

LocationService* LocationService::install(LocationService* service) {
  LocationService* before = installed;
  installed = service;
  return before;
}

}  // namespace qv::platform
