/*
 * Gives the apparent place of any supported body in one common record. apparent picks the Moon,
 * Sun or planet theory by body code, and the result is copied into a Place whose model tag tells
 * callers which fields were filled. Planets go through the light-time iteration in elliptical,
 * while the Sun and the Moon arrive from their own modules and are only repacked or converted.
 */
#include "geocentric.h"

#include "coordinate_transform.h"
#include "elliptical.h"
#include "moon.h"
#include "sun.h"
#include "vsop87.h"

namespace qoraa::geocentric {
namespace {

constexpr double kKmToAu = 6.6845871088633344e-09;  // 1 / 149597871 km

const vsop87::Planet* planet_series(Body body) {
  switch (body) {
    case Body::Mercury:
      return &vsop87::kMercury;
    case Body::Venus:
      return &vsop87::kVenus;
    case Body::Mars:
      return &vsop87::kMars;
    case Body::Jupiter:
      return &vsop87::kJupiter;
    case Body::Saturn:
      return &vsop87::kSaturn;
    case Body::Uranus:
      return &vsop87::kUranus;
    case Body::Neptune:
      return &vsop87::kNeptune;
    // The Sun, the Moon, stars and unknown codes have no planet series; the null makes apparent
    // skip its planet branch.
    default:
      return nullptr;
  }
}

}  // namespace

// The longitude stays on the mean equinox of date; the true obliquity turns it to RA/Dec.
Place from_moon(const moon::Place& m, const nutation::Nutation& n) {
  const auto eq =
      coordinate_transform::ecliptic_to_equatorial(m.lon_deg, m.lat_deg, n.true_eps_deg);
  Place out;
  out.model = Model::SunOrMoon;
  out.lon_deg = m.lon_deg;
  out.lat_deg = m.lat_deg;
  out.distance_au = from_moon_distance(m);
  out.ra_hours = eq.ra_hours;
  out.dec_deg = eq.dec_deg;
  return out;
}

// The mean lunar distance of 384400 km becomes about 0.00257 au, the unit used for the other
// bodies.
double from_moon_distance(const moon::Place& m) {
  return m.distance_km * kKmToAu;
}

// The Sun's place already carries RA and declination, so unlike the Moon's it needs no obliquity
// here.
Place from_sun(const sun::Place& s) {
  Place out;
  out.model = Model::SunOrMoon;
  out.lon_deg = s.lon_deg;
  out.lat_deg = s.lat_deg;
  out.distance_au = s.r_au;
  out.ra_hours = s.ra_hours;
  out.dec_deg = s.dec_deg;
  return out;
}

// The nutation must be the one at jde. high_precision affects the Sun alone. A body that matches
// no branch returns the Place as constructed, which GetGeocentricRaDecl recognises by Model::None.
Place apparent(Body body, double jde, bool high_precision, const nutation::Nutation& n) {
  Place out;
  if (body == Body::Moon) {
    out = from_moon(moon::geocentric(jde), n);
  } else if (body == Body::Sun) {
    out = from_sun(sun::apparent(jde, high_precision, n));
  } else if (const vsop87::Planet* series = planet_series(body)) {
    const elliptical::Place p = elliptical::apparent(*series, jde, n);
    out.model = Model::Planet;
    out.lon_deg = p.lon_deg;
    out.lat_deg = p.lat_deg;
    out.distance_au = p.delta_au;
    out.light_time_days = p.light_time_days;
    out.ra_hours = p.ra_hours;
    out.dec_deg = p.dec_deg;
    out.last_delta_au = p.last_delta_au;
    out.r_au = p.r_au;
  }
  return out;
}

}  // namespace qoraa::geocentric
