// Sidereal time, the time scales and the calendars.
#include <array>
#include <cmath>

#include "QorAA.h"
#include "measurements.h"

namespace accuracy {

namespace {

using Date = std::array<int32_t, 3>;

// Integer division rounding toward minus infinity, for the day counts of negative years.
long floor_div(long a, long b) {
  // C++ division truncates toward zero, so one is taken off when there is a remainder and the
  // signs differ: floor_div(-1, 4) is 0 - 1 = -1, while floor_div(-8, 4) divides evenly and stays
  // -2.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Day numbers of a date, for measuring how far two dates of the same calendar lie apart (the
// standard Julian Day Number algorithms; the tabular Hijri count needs no epoch for a
// difference).
long gregorian_day(const Date& g) {
  // The year is counted from March, so that a leap day falls at its very end. a is 1 for January
  // and February, which moves them into the previous year, and 0 from March on.
  const long a = floor_div(14 - g[1], 12);
  // m runs from 0 for March to 11 for February.
  const long y = g[0] + 4800 - a, m = g[1] + 12 * a - 3;
  // (153m + 2) / 5 is the number of days before month m of the March-based year: 0, 31, 61 and so
  // on. For 2000-01-01, y is 6799 and m is 10, and the sum comes to 2451545.
  return g[2] + floor_div(153 * m + 2, 5) + 365 * y + floor_div(y, 4) - floor_div(y, 100) +
         floor_div(y, 400) - 32045;
}

long julian_day(const Date& g) {
  const long a = floor_div(14 - g[1], 12);
  const long y = g[0] + 4800 - a, m = g[1] + 12 * a - 3;
  // Without the century terms every fourth year is a leap year. The constant puts the count on the
  // same scale as gregorian_day: Julian 1582-10-04 gives 2299160 and Gregorian 1582-10-15 gives
  // 2299161, the next day.
  return g[2] + floor_div(153 * m + 2, 5) + 365 * y + floor_div(y, 4) - 32083;
}

long hijri_day(const Date& h) {
  // Months alternate between 30 and 29 days, which 29 per month plus h[1] / 2 adds up: 30 days
  // before month 2, 59 before month 3. The division by 30 spreads 11 leap days over 30 years; it
  // first reaches 1 at year 3, so year 2 has 355 days.
  return (h[0] - 1) * 354L + floor_div(3 + 11L * h[0], 30) + 29L * (h[1] - 1) + h[1] / 2 + h[2];
}

long day_in(const std::string& calendar, const Date& d) {
  // Any label other than "julian" is counted as Gregorian.
  return calendar == "julian" ? julian_day(d) : gregorian_day(d);
}

}  // namespace

Section measure_sidereal_time(const Reference& ref) {
  Section s{
      "Sidereal time",
      "`SiderealTime` (mean and apparent) at each case's UTC moment of `sidereal.json`, taken "
      "as UT1, against ERFA's IAU 1982 GMST (`gmst82`) and its apparent time (`gst94`).",
      false,
      {}};
  Row& mean = s.add("mean sidereal time", "Earth", "s of time", "ERFA gmst82");
  Row& apparent = s.add("apparent sidereal time", "Earth", "s of time", "ERFA gst94");
  for (const Json& c : ref.file("sidereal.json").at("cases")) {
    const double jd = c.at("jd_utc").get<double>();
    const auto diff_s = [](double a, double b) {
      // Sidereal time wraps at 24 h, so the difference is folded to the nearer side: 23.9999 h
      // against 0.0001 h is 0.72 s, not almost a day.
      return std::abs(std::remainder(a - b, 24.0)) * 3600;
    };
    mean.errors.add(diff_s(SiderealTime(jd, 0), c.at("gmst_hours").get<double>()));
    apparent.errors.add(diff_s(SiderealTime(jd, 1), c.at("gast_hours").get<double>()));
  }
  return s;
}

Section measure_time_scales(const Reference& ref) {
  Section s{"Time scales",
            "TT − UTC as the kernel applies it: `TT_JD` − JD of a `GetGeocentricRaDecl` record. "
            "ΔT: at each `deltat.json` case's JD outside the leap-second table's span "
            "(1961-01-01 to 2018-05-16, where the kernel uses TAI − UTC + 32.184 s instead), "
            "against Astronomy Engine's Espenak–Meeus polynomials. TT − UTC: at every "
            "`positions.json` case, against the value that case was computed with (both rules). "
            "A JD near 2.4e6 resolves about 40 µs, which bounds what can be seen.",
            false,
            {}};
  Row& dt = s.add("ΔT (Espenak–Meeus)", "—", "s", "Astronomy Engine");
  for (const Json& c : ref.file("deltat.json").at("cases")) {
    if (!c.contains("jd")) continue;  // 1582: the calendar switch has no decimal-year JD
    const double jd = c.at("jd").get<double>();
    // Both ends of the span are skipped too, so the polynomials are compared only where the kernel
    // applies them.
    if (jd >= 2437300.5 && jd <= 2458254.5) continue;
    CelestialBodyDetails d{};
    GetGeocentricRaDecl(jd, static_cast<int32_t>(CBODY::Sun), &d, 0);
    // The difference of the two Julian dates is in days, hence the factor before the reference's
    // seconds are subtracted.
    dt.errors.add(std::abs((d.TT_JD - jd) * kDaySeconds - c.at("delta_t_s").get<double>()));
  }
  Row& tt = s.add("TT − UTC", "—", "s", "`tt_minus_utc_s` of positions.json");
  for (const Json& c : ref.file("positions.json").at("cases")) {
    const double jd = c.at("jd_utc").get<double>();
    CelestialBodyDetails d{};
    GetGeocentricRaDecl(jd, static_cast<int32_t>(CBODY::Sun), &d, 0);
    tt.errors.add(std::abs((d.TT_JD - jd) * kDaySeconds - c.at("tt_minus_utc_s").get<double>()));
  }
  return s;
}

Section measure_calendars(const Reference& ref) {
  Section s{"Calendars",
            "`calendars.json`: `GetJulianFromGregorian` (proleptic Gregorian, also before 1582) "
            "against ERFA `cal2jd`; `GetGregorianFromJulian` (Julian calendar before 1582-10-15) "
            "and the tabular Hijri conversions against ICU 72.1. Errors are the distance between "
            "the kernel's answer and the reference's in the same calendar; 0 means every case "
            "exact.",
            false,
            {}};
  const Json& file = ref.file("calendars.json");
  Row& to_jd = s.add("Gregorian → JD", "—", "s", "ERFA cal2jd");
  for (const Json& c : file.at("gregorian_to_jd")) {
    const auto g = c.at("gregorian").get<std::array<int32_t, 6>>();
    const double jd = GetJulianFromGregorian(g[0], g[1], g[2], g[3], g[4], g[5]);
    to_jd.errors.add(std::abs(jd - c.at("jd").get<double>()) * kDaySeconds);
  }
  Row& from_jd = s.add("JD → calendar date", "—", "s", "ICU GregorianCalendar");
  from_jd.note = "the kernel truncates to the whole second, as the reference does";
  for (const Json& c : file.at("jd_to_date")) {
    std::array<int32_t, 6> v{};
    GetGregorianFromJulian(c.at("jd").get<double>(), &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    const auto date = c.at("date").get<Date>();
    const auto time = c.at("time").get<std::array<int32_t, 3>>();
    const std::string calendar = c.at("calendar").get<std::string>();
    // Both dates must be counted in the calendar the case names, or the offset between the
    // calendars would enter the error.
    const long days = day_in(calendar, Date{v[0], v[1], v[2]}) - day_in(calendar, date);
    // Days and seconds keep their signs until they are summed. 23:59:59 against 00:00:00 of the
    // next day gives -86400 + 86399, an error of 1 s.
    const long seconds = (v[3] - time[0]) * 3600L + (v[4] - time[1]) * 60L + (v[5] - time[2]);
    from_jd.errors.add(std::abs(static_cast<double>(days * 86400L + seconds)));
  }
  Row& to_hijri = s.add("Gregorian → Hijri", "—", "days", "ICU islamic-civil");
  for (const Json& c : file.at("gregorian_to_hijri")) {
    Date d = c.at("gregorian_proleptic").get<Date>();
    // The conversion overwrites the Gregorian date in d with the Hijri one.
    GregorianToHijry(&d[0], &d[1], &d[2]);
    // Comparing day counts keeps the distance right across month ends: day 30 of month 1 and day 1
    // of month 2 are one day apart.
    to_hijri.errors.add(
        std::abs(static_cast<double>(hijri_day(d) - hijri_day(c.at("hijri").get<Date>()))));
  }
  Row& from_hijri = s.add("Hijri → Gregorian/Julian", "—", "days", "ICU islamic-civil");
  for (const Json& c : file.at("hijri_to_gregorian")) {
    Date d = c.at("hijri").get<Date>();
    HijryToGregorian(&d[0], &d[1], &d[2]);
    const std::string calendar = c.at("calendar").get<std::string>();
    from_hijri.errors.add(std::abs(
        static_cast<double>(day_in(calendar, d) - day_in(calendar, c.at("date").get<Date>()))));
  }
  return s;
}

}  // namespace accuracy
