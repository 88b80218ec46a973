// ClockReading: the simulation clock's last reading, kept with the sky model because the sky
// model needs it and the clock, which computes its moments through the sky model's kernel facade,
// sits above it. The clock (TimeDate) publishes its reading here under its own names, which are
// references to these fields; the body brackets and the observer records read them.
//
//   TimeDate::JulianTime = 2460676.5;        // the same variable as ClockReading::JulianTime
//   double hours = ClockReading::CurrentTotatlHourse;
#pragma once

#include "engine/core/date_time.h"

namespace qv {

class ClockReading {
 public:
  // The shown moment as hours since 1970-01-01 00:00 UTC, and how far it moved in the last tick.
  static inline double CurrentTotatlHourse = 0;
  static inline double delta_CurrentTotatlHourse = 0;
  // The shown moment as the device's local and as UTC date-times, and its UTC Julian Day. Before
  // the first tick both date-times are the first instant of year 1, marked UTC so that converting
  // them cannot leave the calendar.
  static inline engine::DateTime LocalDateTime{0, engine::DateTimeKind::Utc};
  static inline engine::DateTime UniversalDateTime{0, engine::DateTimeKind::Utc};
  static inline double JulianTime = 0;

  // Back to the reading of a clock that never ticked.
  static void Reset() {
    CurrentTotatlHourse = delta_CurrentTotatlHourse = JulianTime = 0;
    LocalDateTime = UniversalDateTime = engine::DateTime(0, engine::DateTimeKind::Utc);
  }
};

}  // namespace qv
