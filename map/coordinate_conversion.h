// CoordinateConversion: the map's projection, a north-polar azimuthal equidistant disc — the North
// Pole at the disc's centre, the South Pole on its rim, the radius growing linearly with
// colatitude, longitude counter-clockwise from the prime-meridian direction.
//
// Nothing is fixed here: every call reads the disc frame afresh from EarthSript::Instance (its
// centre child, its prime-meridian child and its rim radius), so whatever turns, moves or scales
// the disc is followed by everything converted through this class. Results carry x and y only;
// callers add z. Single precision throughout, degrees unless a name says otherwise. Needs the
// disc's EarthSript to exist.
//
//   engine::Vec2 p = CoordinateConversion::GeographicToWorld2D(46.7f, 24.6f);
//   engine::Vec2 lonlat = CoordinateConversion::World2DToGeographic(p);
//   engine::Vec2 sub = CoordinateConversion::Equatorial2Geographic(ra_deg, dec_deg);
//   CoordinateConversion::GeographicToWorld2D(lons, 23.4f, points);  // a whole parallel at once
#pragma once

#include <span>

#include "engine/core/vec.h"

namespace qv {

class CoordinateConversion {
 public:
  // (Longitude, Latitude) → world (x, y). Any longitude; latitudes below −90 land on the rim.
  static engine::Vec2 GeographicToWorld2D(float Longitude, float Latitude);
  // The same for each of `Longitudes` along one `Latitude`, the disc frame read once, into the
  // first Longitudes.size() places of `out` (which must have as many).
  static void GeographicToWorld2D(std::span<const float> Longitudes, float Latitude,
                                  std::span<engine::Vec2> out);
  // World (x, y) → (longitude in −180…180, latitude); points beyond the rim give −90.
  static engine::Vec2 World2DToGeographic(engine::Vec2 Pos2D);
  // (RA degrees, Decl degrees) → (longitude, latitude) of the sub-point at the clock's moment;
  // the longitude lies in [−180, 360) and is not folded back.
  static engine::Vec2 Equatorial2Geographic(float RA, float Decl);
};

}  // namespace qv
