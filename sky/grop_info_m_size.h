// GropInfo_M_Size: one lunar perigee or apogee of the events panel's list (UTC, distance in km
// rounded half to even, Julian Day including the seconds).
#pragma once

#include <cstdint>
#include <string>

#include "sky/qor_aa.h"

namespace qv {

struct GropInfo_M_Size {
  int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
  int32_t HC_Distance = 0;  // km
  double Julday = 0;

  // "2025/01/08   00:06   370171Km  2460683.50"
  // The record of a kernel apsis: its UTC fields, the distance rounded to the nearest km (halves
  // to even: 356400.5 gives 356400, 356401.5 gives 356402) and the Julian Day with its seconds.
  static GropInfo_M_Size From(const QorAA::YearMoonPerigeeApogeeData& r);

  std::string ToString() const;
};

}  // namespace qv
