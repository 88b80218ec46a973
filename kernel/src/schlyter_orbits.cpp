/*
 * Solves Kepler's equation for the position in the orbit, turns it by the elements into ecliptic
 * longitude and latitude, and adds the perturbations as plain angles, leaving the radius
 * unperturbed. The J2000 form calls the of-date one, then takes the precession since day zero off
 * the longitude.
 */
#include "schlyter_orbits.h"

#include <cmath>

#include "angles.h"

namespace qoraa::schlyter_orbits {
namespace {

// Longitudes of date referred to the J2000 equinox: the general precession, degrees per day.
constexpr double kPrecessionPerDay = 3.82394e-5;

// Kepler's equation from Schlyter's first approximation and two Newton steps, in single
// precision as the drawing needs no more (radians).
float eccentric_anomaly(float m, float e) {
  float ea = m + e * std::sin(m) * (1.0f + e * std::cos(m));
  // The divisor is at least 1 - e, about 0.79 for the table's largest eccentricity (Mercury), so
  // it stays well away from zero.
  for (int step = 0; step < 2; ++step)
    ea -= (ea - e * std::sin(ea) - m) / (1.0f - e * std::cos(ea));
  return ea;
}

double perturbation_sum(const Perturbation* terms, int count, double mj, double ms, double mu) {
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    const Perturbation& p = terms[k];
    const double arg = (p.j * mj + p.s * ms + p.u * mu + p.phase) * kDegToRad;
    sum += p.amplitude * (p.cosine ? std::cos(arg) : std::sin(arg));
  }
  return sum;
}

}  // namespace

Place of_date(Orbit orbit, double d) {
  const Elements& el = kElements[orbit];
  const double a = el.semi_major_axis.at(d), e = el.eccentricity.at(d);
  // Reduce before narrowing to float: Mercury at d = 10000 has an anomaly near 717 radians, where
  // floats are about 0.00006 apart, over a hundred times coarser than below one turn.
  const double m = reduce_degrees(el.mean_anomaly.at(d));
  const double ea = eccentric_anomaly(static_cast<float>(m * kDegToRad), static_cast<float>(e));
  const double xv = a * (std::cos(ea) - e);
  const double yv = a * std::sqrt(1 - e * e) * std::sin(ea);
  const double v = std::atan2(yv, xv) * kRadToDeg;
  const double r = std::hypot(xv, yv);
  const double w = el.perihelion_argument.at(d);

  // At d = 0, v is about -4.09, so the Earth's longitude is -4.09 + 282.94 + 180, reduced to about
  // 98.85.
  if (orbit == kSun) {  // the Sun's geocentric orbit: the Earth lies opposite
    return {reduce_degrees(v + w + 180.0), 0.0, r};
  }
  const double n = el.node.at(d), i = el.inclination.at(d);
  const double u = v + w;  // argument of latitude
  const double xh = r * (cos_deg(n) * cos_deg(u) - sin_deg(n) * sin_deg(u) * cos_deg(i));
  const double yh = r * (sin_deg(n) * cos_deg(u) + cos_deg(n) * sin_deg(u) * cos_deg(i));
  const double zh = r * sin_deg(u) * sin_deg(i);
  double lon = std::atan2(yh, xh) * kRadToDeg;
  double lat = std::atan2(zh, std::hypot(xh, yh)) * kRadToDeg;

  const PerturbationSet& set = kPerturbations[orbit];
  // The anomalies may stay unreduced, as they only enter sines and cosines with whole-number
  // factors.
  if (set.longitude_count + set.latitude_count > 0) {
    const double mj = kElements[kJupiter].mean_anomaly.at(d);
    const double ms = kElements[kSaturn].mean_anomaly.at(d);
    const double mu = kElements[kUranus].mean_anomaly.at(d);
    lon += perturbation_sum(set.longitude, set.longitude_count, mj, ms, mu);
    lat += perturbation_sum(set.latitude, set.latitude_count, mj, ms, mu);
  }
  return {reduce_degrees(lon), lat, r};
}

Vector3 heliocentric_j2000(Orbit orbit, double d) {
  const Place p = of_date(orbit, d);
  // At d = 36525 this takes off about 1.397 degrees; the latitude is left as it is.
  const Vector3 u = unit_vector_deg(p.lon_deg - kPrecessionPerDay * d, p.lat_deg);
  return {p.r_au * u.x, p.r_au * u.y, p.r_au * u.z};
}

}  // namespace qoraa::schlyter_orbits
