#include "sky/c_body.h"

namespace qv {

CBody::CBody(double jd, engine::Vec3 ocord, const QorAA::CelestialBodyDetails& celestialBodyDetails,
             CbodyName bn)
    : body_name(bn),
      GeocentricEquatorial(ocord),
      JD(jd),
      GeocentricDetails(celestialBodyDetails),
      Name(QorAA::CbodyToSrting(static_cast<int>(bn))),
      fc(-1),
      Cashed_Observer() {}

}  // namespace qv
