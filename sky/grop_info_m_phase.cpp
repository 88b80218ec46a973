/*
 * Copies a kernel Moon phase into a list entry and formats that entry as one line of text.
 */
#include "sky/grop_info_m_phase.h"

#include "sky/text_forms.h"

namespace qv {

using text_forms::two_digits;

GropInfo_M_Phase GropInfo_M_Phase::From(const QorAA::YearMoonPhasesData& r) {
  GropInfo_M_Phase e;
  e.Year = r.year;
  e.Month = r.month;
  e.Days = r.day;
  e.Hour = r.hour;
  e.Minute = r.minute;
  // The entry has no seconds field, so they survive only here: 23:56:40 prints as 23:56, while
  // Julday keeps the 40 seconds.
  e.Julday = QorAA::GetJulianFromGregorian(r.year, r.month, r.day, r.hour, r.minute, r.second);
  e.Phase = r.phase;
  return e;
}

std::string GropInfo_M_Phase::ToString() const {
  return std::to_string(Year) + "/" + two_digits(Month) + "/" + two_digits(Days) + "    " +
         two_digits(Hour) + ":" + two_digits(Minute) + "   " + text_forms::shortest(Phase) + "  " +
         text_forms::fixed2(Julday);
}

std::string GropInfo_M_Phase::AdjestPrinting(int val) {
  return val < 10 ? "/0" : "/";
}

}  // namespace qv
