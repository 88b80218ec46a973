#include "horizon.h"

#include <cmath>

#include "angles.h"
#include "coordinate_transform.h"
#include "refraction.h"
#include "sidereal_time.h"

namespace qoraa::horizon {

// The hour angle comes from the sidereal time at the record's TT, not at the UTC moment: the
// geocentric record is all the topocentric correction is given, and the app's readings have
// always been made this way (it moves the Moon's place by up to ~20").
parallax::Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double tt,
                                  const nutation::Nutation& n_at_tt, double lon_west_deg,
                                  double lat_deg, double height_m) {
  // Only the geocentre matters here; the latitude's sine and cosine are not needed.
  const Site place{lon_west_deg, lat_deg, height_m, 0, 0, parallax::geocentre(lat_deg, height_m)};
  return topocentric(ra_hours, dec_deg, distance_au, tt, n_at_tt, place);
}

Site site(double lon_west_deg, double lat_deg, double height_m) {
  const double p = lat_deg * kDegToRad;
  return {lon_west_deg, lat_deg,     height_m,
          std::sin(p),  std::cos(p), parallax::geocentre(lat_deg, height_m)};
}

parallax::Topocentric topocentric(double ra_hours, double dec_deg, double distance_au, double tt,
                                  const nutation::Nutation& n_at_tt, const Site& place) {
  const double theta = sidereal_time::apparent(tt, n_at_tt);
  const double hour_angle = (theta - place.lon_west_deg / 15.0 - ra_hours) * 15.0;
  return parallax::topocentric(ra_hours, dec_deg, distance_au, hour_angle, place.geocentre);
}

Horizontal horizontal(double jd, double ra_hours, double dec_deg, double lon_west_deg,
                      double lat_deg, double pressure_mbar, double temperature_c) {
  // Only the latitude's sine and cosine matter here; the geocentre is not needed.
  const double p = lat_deg * kDegToRad;
  const Site place{lon_west_deg, lat_deg, 0, std::sin(p), std::cos(p), {0, 0}};
  return horizontal(jd, nutation::at(jd), ra_hours, dec_deg, place, pressure_mbar, temperature_c);
}

Horizontal horizontal(double jd, const nutation::Nutation& n_at_jd, double ra_hours, double dec_deg,
                      const Site& place, double pressure_mbar, double temperature_c) {
  const double h = sidereal_time::apparent(jd, n_at_jd) - place.lon_west_deg / 15.0 - ra_hours;
  const auto hz = coordinate_transform::equatorial_to_horizontal(h * 15.0, dec_deg, place.sin_lat,
                                                                 place.cos_lat);
  return {
      reduce_degrees(hz.azimuth_south_deg + 180.0),
      hz.altitude_deg + refraction::arcmin(hz.altitude_deg, pressure_mbar, temperature_c) / 60.0};
}

// With H the geocentric hour angle (westward) at TT, the direction is (cos d cos H, cos d sin H,
// sin d) in the frame of the place's meridian; the topocentric one subtracts the observer's
// place, (rho cos phi', 0, rho sin phi') sin pi (the vector form of 40.2 and 40.3); a turn about
// the pole by the change of sidereal time brings it to the UTC moment's meridian, where 13.5 and
// 13.6 (times the direction's length and cos d, which leaves the angles as they are) give the
// azimuth and the altitude.
Turns turns(double theta_tt_hours, double theta_hours, const Site& place) {
  const double lst = lst_angle(theta_tt_hours, place);
  const double turn = turn_angle(theta_tt_hours, theta_hours);
  return {std::sin(lst), std::cos(lst), std::sin(turn), std::cos(turn)};
}

Horizontal horizontal_of_direction(double ux, double uy, double uz, double distance_au,
                                   const Turns& turns, const Site& place, double pressure_mbar,
                                   double temperature_c) {
  const double sl = turns.sin_lst, cl = turns.cos_lst;
  const double st = turns.sin_turn, ct = turns.cos_turn;
  const double sin_pi = std::sin(8.794 * kArcsecToRad) / distance_au;
  const double x = cl * ux + sl * uy - place.geocentre.rho_cos * sin_pi;
  const double y = sl * ux - cl * uy;
  const double z = uz - place.geocentre.rho_sin * sin_pi;
  const double xm = x * ct - y * st;  // cos d' cos H'', H'' = H' + turn
  const double ym = x * st + y * ct;  // cos d' sin H''
  const double south = xm * place.sin_lat - z * place.cos_lat;
  const double up = z * place.sin_lat + xm * place.cos_lat;
  const double az = std::atan2(ym, south) * kRadToDeg;
  const double alt = std::atan2(up, std::sqrt(south * south + ym * ym)) * kRadToDeg;
  return {reduce_degrees(az + 180.0),
          alt + refraction::arcmin(alt, pressure_mbar, temperature_c) / 60.0};
}

}  // namespace qoraa::horizon
