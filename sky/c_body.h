// CBody: the value record of one body at one moment, built by AstroMain from the kernel's
// apparent geocentric place. Copies are independent, observer cache included.
//
//   CBody moon = AstroMain::Moon();
//   float ra_deg = moon.GeocentricEquatorial.x;   // the kernel's hours x 15
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec.h"
#include "sky/cbody_name.h"
#include "sky/observer.h"
#include "sky/qor_aa.h"

namespace qv {

struct CBody {
  CbodyName body_name = CbodyName::Sun;
  engine::Vec3 GeocentricEquatorial;  // (RA degrees, Dec degrees, distance au), single precision
  double JD = 0;                      // the UTC Julian Day of the record
  QorAA::CelestialBodyDetails GeocentricDetails{};
  std::string Name;  // "Moon", "Sun", ...
  int32_t fc = -1;   // frame of Cashed_Observer, -1 when never filled
  Observer Cashed_Observer;

  CBody() = default;
  CBody(double jd, engine::Vec3 ocord, const QorAA::CelestialBodyDetails& celestialBodyDetails,
        CbodyName bn);
};

}  // namespace qv
