// Rise, transit, set and twilight search by sampling the refracted topocentric altitude and
// walking the time axis with a step-halving walk (no analytic solution): the culminations
// first, then, between them, the crossings of fixed altitudes.
//
// Deliberate quirks kept from the app's readings: the observer's longitude and latitude are
// narrowed to single precision for the whole search; the Sun and the Moon rise through +0.05
// degrees but set through -0.583; planets cross 0.
//
// Every event is the next of its kind at or after the start: the culminations are the first
// ones after it, also inside the walk's first step; a crossing is searched only where the
// altitude passes its threshold between the culminations, and reported only where its walk
// stopped within the tolerance of the threshold.
#pragma once

#include <vector>

#include "body.h"

namespace qoraa::rise_transit_set {

// The kernel's event codes (RiseTransitSetDetailsType).
enum Type {
  kRise = 1,
  kSet = 2,
  kZenith = 3,
  kNadir = 4,
  kCivilDusk = 5,
  kNauticalDusk = 6,
  kAstronomicalDusk = 7,
  kAstronomicalDawn = 8,
  kNauticalDawn = 9,
  kCivilDawn = 10,
  kTheMidnightSun = 11,
  kPolarNight = 12,
};

struct Event {
  double jd;            // UTC Julian Day
  double altitude_deg;  // refracted topocentric altitude of the centre at the last sample
  double azimuth_deg;   // from the north through east
  int type;
};

// What a search cost: samples the walks asked for, and positions actually computed (a walk
// that asks again for a moment already sampled in this call reuses that sample).
struct Cost {
  int samples = 0;
  int computed = 0;
};

// The events of the body for the place (longitude positive west, latitude),
// searched from the UTC Julian Day `jd`: Zenith, Nadir, then TheMidnightSun or PolarNight,
// Rise, Set, and for the Sun the dawn/dusk pairs (civil, nautical, astronomical), each crossing
// only where it exists. Empty for a code without a position model.
std::vector<Event> search(double jd, Body body, double lon_west_deg, double lat_deg,
                          Cost* cost = nullptr);

}  // namespace qoraa::rise_transit_set
