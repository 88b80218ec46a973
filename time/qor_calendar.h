// QorCalendar: a calendar date as the date display shows it, Gregorian or Hijri.
#pragma once

#include <cstdint>

#include "engine/core/date_time.h"
#include "time/calendar_type.h"

namespace qv {

struct QorCalendar {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  CalendarType type = CalendarType::Gregorian;

  QorCalendar() = default;
  QorCalendar(int32_t year, int32_t month, int32_t day, CalendarType t)
      : Year(year), Month(month), Day(day), type(t) {}
  // The Gregorian date of a date-time.
  explicit QorCalendar(const engine::DateTime& dt)
      : Year(dt.year()), Month(dt.month()), Day(dt.day()) {}
};

}  // namespace qv
