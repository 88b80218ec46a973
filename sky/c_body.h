// CBody: the value record of one body at one moment, built by AstroMain from the kernel's
// apparent geocentric place. Copies are independent, observer cache included.
//
//   CBody moon = AstroMain::Moon();
//   float ra_deg = moon.GeocentricEquatorial.x;   // the kernel's hours x 15
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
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

  // The topocentric (RA hours, Dec degrees) for AstroMain's place at 194 m.
  QorAA::Vec2 Topocentric() const;

  // What the observer at AstroMain's place sees of the body at the record's own JD; computed on
  // the first call in an engine frame and cached in this copy (fc, Cashed_Observer) for the rest
  // of the frame.
  Observer observer_data();

  // The computation also reads the Sun record the markers keep (ShownSky's Sun; computed at the
  // record's JD while no marker has stored one) and the clock's local date-time (ClockReading).
  //
  // Observer records computed (cache misses), for tests and benchmarks.
  static int64_t observer_computations;
};

}  // namespace qv
