// Physical ephemeris of Jupiter, Meeus ch. 43 (the more accurate method): the Jovicentric
// declinations of the Earth DE and of the Sun DS, the longitudes of the central meridian in
// Systems I and II (geometric, and apparent with the correction for phase) and the position angle
// of the axis P.
#pragma once

namespace qoraa::physical_jupiter {

struct Details {
  double de, ds, geometric_w1, geometric_w2, apparent_w1, apparent_w2, p;
};

// At the Julian Day as given (the chapter's method, without conversion of the time scale).
Details at(double jd);

}  // namespace qoraa::physical_jupiter
