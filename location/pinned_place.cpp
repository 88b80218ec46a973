/*
 * Writes one place into the settings, the click point and the sky model, and saves last.
 */
#include "location/pinned_place.h"

#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "map/touch_control.h"
#include "shell/app_data.h"

namespace qv {

void PinnedPlace::Apply(float latitude, float longitude) {
  AppData::Lat = latitude;
  AppData::Lon = longitude;
  // The projection takes longitude first, the reverse of this method's parameters.
  const engine::Vec2 p = CoordinateConversion::GeographicToWorld2D(longitude, latitude);
  AppData::position = {p.x, p.y, 0};
  TouchControl::WorldMousPosOnClick = p;
  CelestialBodies::UpdateLonLatFromSavedData();  // the pin, the observer and the zone
  AppData::SaveData();
}

}  // namespace qv
