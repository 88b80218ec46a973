/*
 * Copies a kernel perigee or apogee into a list entry and formats that entry as one line of text.
 */
#include "sky/grop_info_m_size.h"

#include <cmath>

#include "sky/text_forms.h"

namespace qv {

using text_forms::two_digits;

GropInfo_M_Size GropInfo_M_Size::From(const QorAA::YearMoonPerigeeApogeeData& r) {
  GropInfo_M_Size e;
  e.Year = r.year;
  e.Month = r.month;
  e.Day = r.day;
  e.Hour = r.hour;
  e.Minute = r.minute;
  // nearbyint follows the thread's current rounding mode, so the half-to-even result holds while
  // that mode is left at its default.
  e.HC_Distance = static_cast<int32_t>(std::nearbyint(r.distance));  // the default mode: to even
  e.Julday = QorAA::GetJulianFromGregorian(r.year, r.month, r.day, r.hour, r.minute, r.second);
  return e;
}

std::string GropInfo_M_Size::ToString() const {
  return std::to_string(Year) + "/" + two_digits(Month) + "/" + two_digits(Day) + "   " +
         two_digits(Hour) + ":" + two_digits(Minute) + "   " + std::to_string(HC_Distance) +
         "Km  " + text_forms::fixed2(Julday);
}

}  // namespace qv
