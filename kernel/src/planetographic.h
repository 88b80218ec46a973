// The Earth as seen from a planet, in the planet's equatorial frame of 1950 or of date as its pole
// is given: the steps that the physical ephemerides of Mars (Meeus, ch. 42) and Jupiter (ch. 43)
// share.
#pragma once

namespace qoraa::planetographic {

struct EarthSeen {
  double alpha_deg;  // right ascension of the Earth-planet direction
  double dec_deg;    // its declination
  double xi_deg;     // the meridian's offset: central meridian = the body's W − ξ
};

// (x, y, z): the planet's geocentric ecliptic place (au) after light time; eps0: the mean
// obliquity; (a0, d0): the planet's north pole, degrees.
EarthSeen earth_seen_from(double x, double y, double z, double eps0, double a0, double d0);

}  // namespace qoraa::planetographic
