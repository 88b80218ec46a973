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
#include <vector>

#include "engine/core/date_time.h"
#include "sky/c_body.h"
#include "sky/cbody_name.h"
#include "sky/grop_info_m_phase.h"
#include "sky/grop_info_m_size.h"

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

  // The principal Moon phases, or the perigees and apogees, whose UTC date lies in `year`, in
  // time order, with their Julian Days: every one of them, taken from the kernel's tables of that
  // year and of the neighbouring years (a table follows its lunations, not the calendar year),
  // each once. Then FreeAll, which also releases any other kernel block not yet copied.
  static std::vector<GropInfo_M_Phase> GetMoonPhaseEvents(int year);
  static std::vector<GropInfo_M_Size> GetMoonSizeEvents(int year);

  // The focused body's distance (ShownSky's body in focus, as its marker record has it) as a
  // fraction between its nearest (0, largest) and farthest (1) distance, clamped to [0, 1]; 0
  // when the two are equal.
  static float LerpSize();

  // Back to the moment and place of a process that has computed nothing yet.
  static void Reset();

 private:
  static CBody build(CbodyName bn);
};

}  // namespace qv
