// The planetographic points under the Earth and under the Sun, and the position angle of a
// planet's north pole, for drawing the planet's face: Schlyter's low-precision places (no light
// time), the pole and prime meridian of the body table, all taken to the mean equator of date
// with the long-term precession.
#pragma once

#include "body.h"
#include "vector3.h"

namespace qoraa::sub_observer_points {

struct Points {
  double sub_observer_lat, sub_observer_lon;  // planetographic, degrees
  double sub_solar_lat, sub_solar_lon;
  double pa;  // position angle of the north pole, from the north through east, [0, 360)
};

// For a planet at the UTC Julian Day jd; false (and out untouched) for any other.
// Latitudes are planetographic, tan φ' = tan φ / (1 − f)²; longitudes run against the sense of
// rotation (westward for prograde rotators), so that a fixed direction's longitude grows.
bool planet(double jd, Body body, Points& out);

// The ICRS to the mean equator of date at jd, per thread: the precession is formed again only
// when jd lies more than a day from the moment it was last formed for.
const Matrix3& bias_precession_near(double jd);

}  // namespace qoraa::sub_observer_points
