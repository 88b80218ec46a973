// GropInfo_M_Phase: one principal Moon phase of the events panel's list (UTC, with its Julian
// Day including the seconds).
#pragma once

#include <cstdint>
#include <string>

#include "sky/qor_aa.h"

namespace qv {

struct GropInfo_M_Phase {
  int32_t Year = 0, Month = 0, Days = 0, Hour = 0, Minute = 0;
  double Julday = 0;
  float Phase = 0;  // 0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter

  // "2025/01/06    23:56   0.25  2460682.50": two-digit fields, the phase as its shortest text
  // and the Julian Day with two decimals (half away from zero).
  // The record of a kernel phase: its UTC fields and the Julian Day with its seconds.
  static GropInfo_M_Phase From(const QorAA::YearMoonPhasesData& r);

  std::string ToString() const;
  // "/0" below 10, else "/".
  static std::string AdjestPrinting(int val);
};

}  // namespace qv
