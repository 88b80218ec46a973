/*
 * Replaces zero coordinates, then pins the place when an earth disc exists or else only saves it
 * in AppData. start() turns that second outcome into a warning.
 */
#include "apps/qorvane/start_place.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "location/pinned_place.h"
#include "map/earth_sript.h"
#include "shell/app_data.h"

namespace qv::app {

float StartPlace::NonZero(float v) {
  // The fixed floor decides, since a millionth of |v| cannot reach |v|: 0 becomes 0.1, while
  // 0.00001 stays.
  float tolerance = std::max(std::fabs(v) * 0.000001f, 8 * std::numeric_limits<float>::min());
  return std::fabs(v) <= tolerance ? 0.1f : v;
}

bool StartPlace::Apply(float lat, float lon) {
  lat = NonZero(lat);
  lon = NonZero(lon);
  if (!EarthSript::Instance) {
    AppData::Lat = lat;
    AppData::Lon = lon;
    AppData::SaveData();
    return false;
  }
  PinnedPlace::Apply(lat, lon);
  return true;
}

void StartPlace::start() {
  if (!Apply(lat, lon))
    engine::Log::warning(
        "--place: this scene has no earth disc; only the latitude and longitude "
        "were saved");
  engine::Object::destroy(this);
}

}  // namespace qv::app
