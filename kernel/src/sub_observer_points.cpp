#include "sub_observer_points.h"

#include <cmath>

#include "angles.h"
#include "long_term_precession.h"
#include "planet_rotation.h"
#include "schlyter_orbits.h"
#include "time_scales.h"

namespace qoraa::sub_observer_points {
namespace {

using schlyter_orbits::Orbit;

bool orbit_of(Body body, Orbit& orbit) {
  switch (body) {
    case Body::Venus:
      orbit = schlyter_orbits::kVenus;
      return true;
    case Body::Mercury:
      orbit = schlyter_orbits::kMercury;
      return true;
    case Body::Mars:
      orbit = schlyter_orbits::kMars;
      return true;
    case Body::Jupiter:
      orbit = schlyter_orbits::kJupiter;
      return true;
    case Body::Saturn:
      orbit = schlyter_orbits::kSaturn;
      return true;
    case Body::Uranus:
      orbit = schlyter_orbits::kUranus;
      return true;
    case Body::Neptune:
      orbit = schlyter_orbits::kNeptune;
      return true;
    default:
      return false;
  }
}

// The J2000 ecliptic to the ICRS: the J2000 obliquity, then the frame bias undone.
Matrix3 ecliptic_to_icrs() {
  constexpr double c = 0.9174821370869626, s = 0.3977769829016507;
  const Matrix3 to_equator{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
  return transposed(long_term_precession::frame_bias()) * to_equator;
}

// Planetographic latitude and longitude of the direction v, degrees, in the planet's frame: its
// pole p, its prime meridian m and p × m, east of m (the way m moves as W grows). The longitude
// runs against the rotation: westward for prograde rotators, eastward for retrograde ones.
struct LatLon {
  double lat, lon;
};
LatLon planetographic(const Vector3& v, const Vector3& p, const Vector3& m, double flattening,
                      bool prograde) {
  const Vector3 q = cross(p, m);
  const double along_m = dot(v, m), along_q = dot(v, q), along_p = dot(v, p);
  const double one_minus_f = 1 - flattening;
  const double lat = std::atan2(along_p, std::hypot(along_m, along_q) * one_minus_f * one_minus_f);
  const double east = std::atan2(along_q, along_m) * kRadToDeg;
  return {lat * kRadToDeg, reduce_degrees(prograde ? -east : east)};
}

// The position angle of the direction p at the place of the unit vector g (equatorial frame).
double position_angle(const Vector3& p, const Vector3& g) {
  const Vector3 z{0, 0, 1};
  const Vector3 east = cross(z, g);
  const Vector3 north = cross(g, east);
  return reduce_degrees(std::atan2(dot(p, east), dot(p, north)) * kRadToDeg);
}

}  // namespace

const Matrix3& bias_precession_near(double jd) {
  thread_local double formed_for = NAN;
  thread_local Matrix3 matrix;
  if (!(std::abs(jd - formed_for) <= 1.0)) {
    formed_for = jd;
    matrix =
        long_term_precession::bias_precession((time_scales::utc_to_tt(jd) - 2451545.0) / 36525.0);
  }
  return matrix;
}

bool planet(double jd, Body body, Points& out) {
  Orbit orbit;
  if (!orbit_of(body, orbit)) return false;
  const planet_rotation::Elements& el = *planet_rotation::elements(body);

  const double tt = time_scales::utc_to_tt(jd);
  const double d = tt - schlyter_orbits::kDayZeroJd;
  const Vector3 helio = schlyter_orbits::heliocentric_j2000(orbit, d);
  const Vector3 geo = helio - schlyter_orbits::heliocentric_j2000(schlyter_orbits::kSun, d);

  const Matrix3& icrs_to_date = bias_precession_near(jd);
  static const Matrix3 kEclipticToIcrs = ecliptic_to_icrs();
  const Matrix3 to_date = icrs_to_date * kEclipticToIcrs;
  const Vector3 to_earth = -normalized(to_date * geo);
  const Vector3 to_sun = -normalized(to_date * helio);

  const double t = (tt - 2451545.0) / 36525.0;
  const planet_rotation::Pole pole = planet_rotation::pole(body, t);
  const double w = planet_rotation::prime_meridian(body, tt, length(geo));
  const Vector3 p = icrs_to_date * unit_vector_deg(pole.alpha_deg, pole.delta_deg);
  const Vector3 m = icrs_to_date * planet_rotation::prime_meridian_direction(pole, w);

  const bool prograde = el.w_rate > 0;
  const LatLon earth = planetographic(to_earth, p, m, el.flattening, prograde);
  const LatLon sun = planetographic(to_sun, p, m, el.flattening, prograde);
  out = {earth.lat, earth.lon, sun.lat, sun.lon, position_angle(p, -to_earth)};
  return true;
}

}  // namespace qoraa::sub_observer_points
