// Low-precision heliocentric places of the planets and the Earth from the Keplerian elements of
// P. Schlyter, "How to compute planetary positions": elements linear in the day number, the
// main mutual perturbations of Jupiter, Saturn and Uranus, and the precession correction that
// refers the places to the J2000 ecliptic. Good to a minute or two of arc, which is what drawing
// a planet's face needs.
#pragma once

#include "vector3.h"

namespace qoraa::schlyter_orbits {

// Day number: d = 0 at 2000 January 0.0 TT (JD 2451543.5).
inline constexpr double kDayZeroJd = 2451543.5;

// The elements: each is base + rate × d; angles in degrees, a in au.
struct Linear {
  double base, rate;
  double at(double d) const { return base + rate * d; }
};
struct Elements {
  Linear node, inclination, perihelion_argument, semi_major_axis, eccentricity, mean_anomaly;
};

// Rows Sun, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune.
enum Orbit { kSun, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kOrbitCount };
extern const Elements kElements[kOrbitCount];

// A perturbation of the ecliptic longitude or latitude: amplitude × sin or cos of
// (j Mj + s Ms + u Mu + phase), degrees.
struct Perturbation {
  double amplitude;
  bool cosine;
  int j, s, u;
  double phase;
};
struct PerturbationSet {
  const Perturbation* longitude;
  int longitude_count;
  const Perturbation* latitude;
  int latitude_count;
};
extern const PerturbationSet kPerturbations[kOrbitCount];

struct Place {
  double lon_deg, lat_deg, r_au;  // heliocentric ecliptic
};

// The planet's (or, for kSun, the Earth's) heliocentric place referred to the ecliptic and
// equinox of date, before the precession correction.
Place of_date(Orbit orbit, double d);

// The heliocentric rectangular place on the J2000 ecliptic, au. For kSun this is the Earth: the
// negated geocentric place of the Sun, whose z is 0.
Vector3 heliocentric_j2000(Orbit orbit, double d);

}  // namespace qoraa::schlyter_orbits
