// UTC <-> TT. Between 1961-01-01 and 2018-05-16 the leap-second table fixes TT - UTC =
// (TAI - UTC) + 32.184 s exactly; outside that span UTC is taken as UT1 and TT - UTC = Delta T.
#pragma once

#include "calendar.h"
#include "delta_t.h"

namespace qoraa::time_scales {

inline constexpr double kLeapTableFirstJd = 2437300.5;  // 1961-01-01
inline constexpr double kLeapTableLastJd = 2458254.5;   // 2018-05-16

// TT Julian Day of a UTC Julian Day.
double utc_to_tt(double jd);

// The same for a jd inside `span` (delta_t::year_span), without finding its year again.
double utc_to_tt(double jd, const delta_t::YearSpan& span);

// UTC Julian Day of a TT Julian Day.
double tt_to_utc(double jde);

// The UTC calendar date and time of a TT Julian Day (the split of GetGregorianFromJulian).
inline calendar::DateTime utc_split_of_tt(double jde) {
  return calendar::split(tt_to_utc(jde));
}

}  // namespace qoraa::time_scales
