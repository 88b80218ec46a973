// Physical ephemeris of Mars, Meeus ch. 42: the planetocentric declinations of the Earth DE and
// of the Sun DS, the areographic longitude of the central meridian w, the position angle of the
// axis P and of the greatest defect of illumination X, the illuminated fraction k, the defect q
// (arcseconds) and the apparent diameter d (arcseconds).
#pragma once

namespace qoraa::physical_mars {

struct Details {
  double de, ds, w, p, x, k, q, d;
};

// At the Julian Day as given (the chapter's method, without conversion of the time scale).
Details at(double jd);

}  // namespace qoraa::physical_mars
