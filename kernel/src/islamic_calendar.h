// The tabular (arithmetical) Islamic calendar, Meeus ch. 9: a 30-year cycle with 11 leap years,
// epoch 1 Muharram 1 = 16 July 622 (Julian calendar).
#pragma once

namespace qoraa::islamic_calendar {

struct Date {
  int year, month, day;
};

// Julian-calendar date to the Hijri date of the same day ("Julian to Moslem").
Date from_julian_calendar(int year, int month, int day);

// Hijri date to the Julian-calendar date of the same day ("Moslem to Julian").
Date to_julian_calendar(int year, int month, int day);

}  // namespace qoraa::islamic_calendar
