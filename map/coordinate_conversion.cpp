/*
 * Both directions of the map projection share one picture of the disc, read from EarthSript at the
 * time of the call: centre, prime-meridian direction and rim radius. Longitude becomes an angle
 * from that direction and latitude a fraction of the rim, and the inverse undoes both steps. A sky
 * position reaches the map in two calls: first its sub-point, then that point's place on the disc.
 */
#include "map/coordinate_conversion.h"

#include <algorithm>
#include <cmath>

#include "map/earth_sript.h"
#include "shell/commons.h"
#include "sky/qor_aa.h"
#include "time/time_date.h"

namespace qv {
namespace {

using engine::Vec2;

// A direction of unit length, or zero when the vector is too short to have one.
Vec2 direction(Vec2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 0.00001f) return {v.x / len, v.y / len};
  return {0, 0};
}

// The disc's frame as it stands: its centre, the prime meridian's angle (radians) and its rim.
struct DiscFrame {
  Vec2 c;
  float beta;
  float rim;

  // Dereferences EarthSript::Instance without a test, so the disc must exist before the first
  // conversion.
  static DiscFrame current() {
    const EarthSript& earth = *EarthSript::Instance;
    const Vec2 c = earth.EarthFixedPos();
    const Vec2 u = direction(earth.PrimeMeridian() - c);
    return {c, Commons::AngleIn2PI(u, {1, 0}), earth.GetEarthMaxDeclination()};
  }

  Vec2 to_world(float Longitude, float Latitude) const {
    float lon = Longitude < 0 ? Longitude + 360 : Longitude;
    float theta = (lon + beta * 57.29578f) * 0.017453292f;
    // Colatitude as a fraction of the rim: latitude 90 gives 0, 45 gives 0.25, 0 gives 0.5 and −90
    // gives 1. The clamp holds anything outside that range at the centre or the rim.
    float t = std::clamp((Latitude - 90) / -180.0f, 0.0f, 1.0f);
    float r = t * rim;
    return {c.x + r * std::cos(theta), c.y + r * std::sin(theta)};
  }
};

}  // namespace

Vec2 CoordinateConversion::GeographicToWorld2D(float Longitude, float Latitude) {
  return DiscFrame::current().to_world(Longitude, Latitude);
}

void CoordinateConversion::GeographicToWorld2D(std::span<const float> Longitudes, float Latitude,
                                               std::span<Vec2> out) {
  const DiscFrame frame = DiscFrame::current();
  for (size_t i = 0; i < Longitudes.size() && i < out.size(); ++i)
    out[i] = frame.to_world(Longitudes[i], Latitude);
}

Vec2 CoordinateConversion::World2DToGeographic(Vec2 Pos2D) {
  const EarthSript& earth = *EarthSript::Instance;
  Vec2 c = earth.EarthFixedPos();
  float R = earth.GetEarthMaxDeclination();
  Vec2 q = Pos2D - c;
  float t = 0;
  // A disc of zero radius leaves t at 0, which reads as latitude 90, instead of dividing by zero.
  if (R != 0) t = std::clamp(std::sqrt(q.x * q.x + q.y * q.y) / R, 0.0f, 1.0f);
  float latitude = 90 - 180 * t;
  Vec2 u = direction(earth.PrimeMeridian() - c);
  Vec2 v = direction(q);
  return {Commons::FullAngleIn180(v, u), latitude};
}

Vec2 CoordinateConversion::Equatorial2Geographic(float RA, float Decl) {
  // Right ascension goes in as hours, degrees divided by 15, so 90 becomes 6. The returned
  // longitude is negated to match the map's sign.
  QorAA::Vec2 hd = QorAA::Equatorial2Geographic(TimeDate::GreenwitchSiderealtime,
                                                RA * 0.06666666666666667, Decl);
  return {static_cast<float>(-hd.X), static_cast<float>(hd.Y)};
}

}  // namespace qv
