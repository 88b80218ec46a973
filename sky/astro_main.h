// AstroMain: the moment and the observer's place the bodies are computed for, and the builders
// of the bodies' CBody records. Static state for the whole process, main thread only: a body
// built between another component's update() and the restoring update() gets the wrong moment.
//
//   AstroMain::Lon = 46.7f; AstroMain::Lat = 24.6f;      // east-positive
//   AstroMain::update(engine::DateTime::utc_now());
//   CBody sun = AstroMain::Sun();
//   CBody body = AstroMain::CalculateCbody(CbodyName::Mars);
#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "sky/c_body.h"
#include "sky/cbody_name.h"

namespace qv {

class AstroMain {
 public:
  static float Lon;                     // observer longitude, degrees, positive EAST
  static float Lat;                     // observer latitude, degrees, positive north
  static engine::DateTime system_time;  // the UTC moment of the last update()
  static double JD;                     // UTC Julian Day of system_time, whole seconds

  // Remembers the UTC moment and its Julian Day; fractions of a second are dropped.
  static void update(const engine::DateTime& utc);

  static CBody Sun();
  static CBody Moon();
  static CBody Mercury();
  static CBody Venus();
  static CBody Mars();
  static CBody Jupiter();
  static CBody Saturn();
  static CBody Uranus();
  static CBody Neptune();

  // The body's record; the Sun for CbodyName::Sun and for any value outside the enumeration.
  static CBody CalculateCbody(CbodyName BN);

  static std::string GetCbodyName(CbodyName bn);

 private:
  static CBody build(CbodyName bn);
};

}  // namespace qv
