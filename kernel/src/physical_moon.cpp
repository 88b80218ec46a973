/*
 * Reduces a direction to selenographic angles in two stages: optical() projects it onto the mean
 * lunar equator, and physical() supplies small corrections that the callers rotate by the angle A
 * kept in Optical. geocentric() and topocentric() differ in the place of the Moon they hand to
 * librations(), which joins the two stages and adds the axis. selenographic_sun() feeds in the
 * Moon's heliocentric place and joins the stages itself, as it needs no axis. Longitudes must
 * reach optical() free of nutation, while the right ascension for the axis includes it.
 */
#include "physical_moon.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"
#include "moon.h"
#include "nutation.h"
#include "parallax.h"
#include "sidereal_time.h"
#include "sun.h"

namespace qoraa::physical_moon {
namespace {

constexpr double kI = 1.54242;  // inclination of the mean lunar equator on the ecliptic
constexpr double kKmToAu = 6.6845871088633344e-09;

struct Optical {
  double l_dash, b_dash, a_deg;
};

// The optical librations of a place of the Moon (lambda on the mean equinox of date, beta).
Optical optical(double lambda_mean, double beta, const moon::Arguments& a) {
  // The node a.omega is also free of nutation here; a longitude that still held it would shift w
  // and every angle derived from it.
  const double w = lambda_mean - a.omega;
  const double y = sin_deg(w) * cos_deg(beta) * cos_deg(kI) - sin_deg(beta) * sin_deg(kI);
  const double x = cos_deg(w) * cos_deg(beta);
  const double big_a = std::atan2(y, x) * kRadToDeg;
  Optical o;
  o.a_deg = big_a;
  o.l_dash = reduce_degrees(big_a - a.f);
  // Folds the result into (-180, 180] so that a libration reads as a small signed angle: A = 5 and
  // F = 8 reduce to 357, which becomes -3.
  if (o.l_dash > 180) o.l_dash -= 360;
  o.b_dash = std::asin(-sin_deg(w) * cos_deg(beta) * sin_deg(kI) - sin_deg(beta) * cos_deg(kI)) *
             kRadToDeg;
  return o;
}

struct Physical {
  double rho, sigma, tau;
};

// rho, sigma, tau of ch. 53 (degrees).
Physical physical(const moon::Arguments& a, double t) {
  // t is in Julian centuries from J2000.0 and must belong to the same moment as the arguments in
  // a, since tau mixes both.
  const double k1 = 119.75 + 131.849 * t;
  const double k2 = 72.56 + 20.186 * t;
  const double d = a.d, m = a.m, mp = a.mp, f = a.f, e = a.e;
  Physical p;
  p.rho = -0.02752 * cos_deg(mp) - 0.02245 * sin_deg(f) + 0.00684 * cos_deg(mp - 2 * f) -
          0.00293 * cos_deg(2 * f) - 0.00085 * cos_deg(2 * f - 2 * d) -
          0.00054 * cos_deg(mp - 2 * d) - 0.00020 * sin_deg(mp + f) -
          0.00020 * cos_deg(mp + 2 * f) - 0.00020 * cos_deg(mp - f) +
          0.00014 * cos_deg(mp + 2 * f - 2 * d);
  p.sigma = -0.02816 * sin_deg(mp) + 0.02244 * cos_deg(f) - 0.00682 * sin_deg(mp - 2 * f) -
            0.00279 * sin_deg(2 * f) - 0.00083 * sin_deg(2 * f - 2 * d) +
            0.00069 * sin_deg(mp - 2 * d) + 0.00040 * cos_deg(mp + f) - 0.00025 * sin_deg(2 * mp) -
            0.00023 * sin_deg(mp + 2 * f) + 0.00020 * cos_deg(mp - f) + 0.00019 * sin_deg(mp - f) +
            0.00013 * sin_deg(mp + 2 * f - 2 * d) - 0.00010 * cos_deg(mp - 3 * f);
  p.tau = 0.02520 * e * sin_deg(m) + 0.00473 * sin_deg(2 * mp - 2 * f) - 0.00467 * sin_deg(mp) +
          0.00396 * sin_deg(k1) + 0.00276 * sin_deg(2 * mp - 2 * d) + 0.00196 * sin_deg(a.omega) -
          0.00183 * cos_deg(mp - f) + 0.00115 * sin_deg(mp - 2 * d) - 0.00096 * sin_deg(mp - d) +
          0.00046 * sin_deg(2 * f - 2 * d) - 0.00039 * sin_deg(mp - f) -
          0.00032 * sin_deg(mp - m - d) + 0.00027 * sin_deg(2 * mp - m - 2 * d) +
          0.00023 * sin_deg(k2) - 0.00014 * sin_deg(2 * d) + 0.00014 * cos_deg(2 * mp - 2 * f) -
          0.00012 * sin_deg(mp - 2 * f) - 0.00012 * sin_deg(2 * mp) +
          0.00011 * sin_deg(2 * mp - 2 * m - 2 * d);
  return p;
}

// The librations and the axis for a place of the Moon: ecliptic (lambda on the mean equinox,
// beta) and its apparent right ascension (degrees).
Details librations(double lambda_mean, double beta, double alpha_deg, const moon::Arguments& a,
                   const nutation::Nutation& n, double t) {
  const Optical o = optical(lambda_mean, beta, a);
  const Physical p = physical(a, t);
  Details out;
  out.l_dash = o.l_dash;
  out.b_dash = o.b_dash;
  // A and b' must come from the same optical() result, because they turn rho and sigma into the
  // direction being viewed.
  out.l_dash2 = -p.tau + (p.rho * cos_deg(o.a_deg) + p.sigma * sin_deg(o.a_deg)) *
                             std::tan(o.b_dash * kDegToRad);
  out.b_dash2 = p.sigma * cos_deg(o.a_deg) - p.rho * sin_deg(o.a_deg);
  out.l = o.l_dash + out.l_dash2;
  out.b = o.b_dash + out.b_dash2;
  // The position angle of the axis.
  const double v = a.omega + n.dpsi_arcsec / 3600.0 + p.sigma / sin_deg(kI);
  const double x = sin_deg(kI + p.rho) * sin_deg(v);
  const double y = sin_deg(kI + p.rho) * cos_deg(v) * cos_deg(n.true_eps_deg) -
                   cos_deg(kI + p.rho) * sin_deg(n.true_eps_deg);
  // x is deliberately the first argument: omega is measured from the y axis, with tan omega = x /
  // y.
  const double omega = std::atan2(x, y) * kRadToDeg;
  // Uses the total latitude, so out.b has to be set before this step; asin keeps P within -90 to
  // 90 degrees.
  out.p =
      std::asin(std::sqrt(x * x + y * y) * cos_deg(alpha_deg - omega) / cos_deg(out.b)) * kRadToDeg;
  return out;
}

}  // namespace

Details geocentric(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  const moon::Place m = moon::geocentric(jd);
  const nutation::Nutation n = nutation::at(jd);
  // The apparent right ascension: the longitude with nutation, the true obliquity.
  const auto eq = coordinate_transform::ecliptic_to_equatorial(m.lon_deg + n.dpsi_arcsec / 3600.0,
                                                               m.lat_deg, n.true_eps_deg);
  return librations(m.lon_deg, m.lat_deg, eq.ra_hours * 15.0, moon::arguments(jd), n, t);
}

Details topocentric(double jd, double lon_west_deg, double lat_deg) {
  const double t = (jd - 2451545.0) / 36525.0;
  const moon::Place m = moon::geocentric(jd);
  const nutation::Nutation n = nutation::at(jd);
  const double lambda = m.lon_deg + n.dpsi_arcsec / 3600.0;
  const auto eq = coordinate_transform::ecliptic_to_equatorial(lambda, m.lat_deg, n.true_eps_deg);
  // The topocentric place (ch. 40) back on the ecliptic, then the same formulae.
  const double hour_angle =
      (sidereal_time::apparent(jd, n) - lon_west_deg / 15.0 - eq.ra_hours) * 15.0;
  // The hour angle goes in as degrees but the right ascension as hours: sidereal time 10 h,
  // longitude 30 west and right ascension 5 h give (10 - 2 - 5) * 15 = 45.
  const parallax::Topocentric topo = parallax::topocentric(
      eq.ra_hours, eq.dec_deg, m.distance_km * kKmToAu, hour_angle, lat_deg, 0.0);
  const double ra = topo.ra_hours * 15.0 * kDegToRad, dec = topo.dec_deg * kDegToRad;
  const double e = n.true_eps_deg * kDegToRad;
  const double lam =
      std::atan2(std::sin(ra) * std::cos(e) + std::tan(dec) * std::sin(e), std::cos(ra)) *
      kRadToDeg;
  const double bet =
      std::asin(std::sin(dec) * std::cos(e) - std::cos(dec) * std::sin(e) * std::sin(ra)) *
      kRadToDeg;
  // lam was formed from a place that includes nutation, so dpsi comes off again before optical();
  // the right ascension keeps it.
  return librations(lam - n.dpsi_arcsec / 3600.0, bet, topo.ra_hours * 15.0, moon::arguments(jd), n,
                    t);
}

Sun selenographic_sun(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  const moon::Place m = moon::geocentric(jd);
  const nutation::Nutation n = nutation::at(jd);
  const sun::Place s = sun::apparent(jd, false, n);
  // The heliocentric place of the Moon, then the same formulae as for the Earth.
  const double lambda = m.lon_deg + n.dpsi_arcsec / 3600.0;
  // The Moon's distance over the Sun's, about 0.0026, so seen from the Sun the Moon strays at most
  // about 0.15 degrees from the Earth's direction.
  const double ratio = m.distance_km * kKmToAu / s.r_au;
  const double lambda_h =
      s.lon_deg + 180.0 + ratio * kRadToDeg * cos_deg(m.lat_deg) * sin_deg(s.lon_deg - lambda);
  const double beta_h = ratio * m.lat_deg;
  const moon::Arguments a = moon::arguments(jd);
  const Optical o = optical(lambda_h - n.dpsi_arcsec / 3600.0, beta_h, a);
  const Physical p = physical(a, t);
  Sun out;
  // The same corrections as l'' and b'' in librations(); a change of sign or term there has to be
  // repeated here.
  out.l0 = o.l_dash - p.tau +
           (p.rho * cos_deg(o.a_deg) + p.sigma * sin_deg(o.a_deg)) * std::tan(o.b_dash * kDegToRad);
  out.b0 = o.b_dash + p.sigma * cos_deg(o.a_deg) - p.rho * sin_deg(o.a_deg);
  // Wraps the colongitude: l0 = 100 gives -10, stored as 350.
  out.c0 = reduce_degrees(90.0 - out.l0);
  return out;
}

}  // namespace qoraa::physical_moon
