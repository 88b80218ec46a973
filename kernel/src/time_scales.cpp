#include "time_scales.h"

#include "delta_t.h"
#include "leap_seconds.h"

namespace qoraa::time_scales {
namespace {
inline bool in_leap_table_span(double jd) {
  return jd >= kLeapTableFirstJd && jd <= kLeapTableLastJd;
}
}  // namespace

// Delta T and TAI - UTC are both evaluated at the JD passed in; inside the table's span the
// UT1 step and the Delta T step cancel to (TAI - UTC) + 32.184 s.
double utc_to_tt(double jd) {
  return utc_to_tt(jd, delta_t::year_span(jd));
}

double utc_to_tt(double jd, const delta_t::YearSpan& span) {
  const double d = delta_t::seconds_at_year(span.decimal_year(jd));
  double jd_ut1 = jd;
  if (in_leap_table_span(jd)) {
    jd_ut1 = jd - (d - leap_seconds::tai_minus_utc(jd) - 32.184) / 86400.0;
  }
  return jd_ut1 + d / 86400.0;
}

double tt_to_utc(double jde) {
  const double d = delta_t::seconds(jde);
  const double ut1 = jde - d / 86400.0;
  if (in_leap_table_span(jde)) {
    return ut1 + (d - leap_seconds::tai_minus_utc(jde) - 32.184) / 86400.0;
  }
  return ut1;
}

}  // namespace qoraa::time_scales
