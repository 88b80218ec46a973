/*
 * Carries out the subcommands that compute places, sidereal time, calendar dates, rise and set,
 * and the Moon's yearly events. A command first refuses options it does not know, then parses its
 * arguments, calls the kernel or the app's own classes, and adds rows to a Report in the order
 * they are to be printed. Options and output count longitude east positive; the sign is turned
 * just for the kernel calls. Tables that the kernel hands out through pointers are turned into
 * rows before FreeAll is called.
 */
#include "commands.h"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "QorAA.h"
#include "arguments.h"
#include "sky/astro_main.h"
#include "sky/bind.h"

namespace qoraa_cli {

namespace {

// The calendars take any year whose day numbers fit the kernel's and the tabular Hijri
// calendar's 32-bit integers with room to spare.
constexpr int kCalendarYearLimit = 1000000;

// Proleptic Gregorian date of the civil day of a Julian Day (days-from-civil inverse, H. Hinnant).
Moment proleptic_gregorian(double jd) {
  // Adding 0.5 moves the day boundary from noon to midnight. The constants then count days from
  // 0000-03-01: JD 2451544.5 gives 2451545 - 2440588 + 719468 = 730425, which the steps below turn
  // into 2000-01-01.
  long long z = static_cast<long long>(std::floor(jd + 0.5)) - 2440588 + 719468;
  // Integer division rounds toward zero, so negative days are shifted first to round down: z = -1
  // gives era -1 and day 146096 of it, keeping doe within 0 to 146096.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Years here begin in March, which puts the leap day at the very end, where it does not disturb
  // the month arithmetic.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March as 0, so 10 and 11 are January and February. They belong to the next
  // calendar year, hence the m <= 2 added to y.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const long long y = yoe + era * 400 + (m <= 2);
  return {static_cast<int>(y), m, d, 0, 0, 0};
}

// The rows common to every calendar query: the JD, its split, the proleptic Gregorian day, the
// weekday and the Hijri day.
void describe_jd(Report& r, double jd) {
  int y, mo, d, h, mi, s;
  GetGregorianFromJulian(jd, &y, &mo, &d, &h, &mi, &s);
  r.number("jd", "Julian Day", jd, 6);
  // JD 2299160.5 is midnight at the start of 1582-10-15, the first Gregorian day. The labels must
  // change at the same instant as the kernel's conversion, or the date would carry the wrong
  // calendar's name.
  const bool gregorian = jd >= 2299160.5;
  r.text("calendar", "Calendar", gregorian ? "gregorian" : "julian");
  r.text("date", gregorian ? "Date (Gregorian)" : "Date (Julian)", date_text(y, mo, d));
  r.text("time", "Time", format("%02d:%02d:%02d", h, mi, s));
  const Moment g = proleptic_gregorian(jd);
  r.text("proleptic_gregorian_date", "Proleptic Gregorian", date_text(g.year, g.month, g.day));
  static const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  const long long day = static_cast<long long>(std::floor(jd + 0.5));
  // Day number 2451545 (2000-01-01) gives 2451546 % 7 = 6, Saturday. The second modulo keeps the
  // index from going negative for days before JD 0.
  r.text("weekday", "Weekday", kWeekdays[((day + 1) % 7 + 7) % 7]);
  // The conversion overwrites its arguments, so it gets copies. It is fed the proleptic Gregorian
  // day, not the date printed above, which is Julian before the changeover.
  int hy = g.year, hm = g.month, hd = g.day;
  GregorianToHijry(&hy, &hm, &hd);
  r.text("hijri", "Hijri (tabular)", date_text(hy, hm, hd));
}

// A right ascension or hour angle in hours, and a declination or other angle in degrees, each in
// its sexagesimal form beside the decimal one.
std::string hours_text(double hours, int decimals) {
  // A second is 1/3600 of the unit, so the sexagesimal form needs about four decimals fewer for
  // the same precision: 7 decimals of an hour go with 3 on the seconds. `decimals` must therefore
  // be at least 4.
  return format("%s  (%.*f h)", hms(hours, decimals - 4).c_str(), decimals, hours);
}
std::string degrees_text(double degrees, int decimals) {
  return format("%s  (%.*f deg)", dms(degrees, decimals - 4).c_str(), decimals, degrees);
}

}  // namespace

Report position(const Options& o) {
  allow_only(o, {"body", "at", "lat", "lon", "height", "any-year"}, "position");
  Report r;
  const int code = body_code(required(o, "body", "position"));
  const Moment m = moment_option(o, "at", "position", r);
  // Any one of the three options asks for a place, and then both coordinates are required:
  // --height alone ends in the error that --lat is needed.
  const bool place = o.count("lat") || o.count("lon") || o.count("height");
  const double lat = place ? degrees_option(o, "lat", 90, "position") : 0;
  const double lon = place ? degrees_option(o, "lon", 180, "position") : 0;
  // The app's observer stands 194 m above the ellipsoid.
  const double height =
      o.count("height") ? number_option(o, "height", -1000, 100000, "metres", "position") : 194;
  const double jd = julian_day(m);
  CelestialBodyDetails d{};
  // Fills d, from which the geocentric rows are read and which the topocentric step below starts
  // from.
  GetGeocentricRaDecl(jd, code, &d, 0);

  r.text("body", "Body", CbodyToString(code));
  r.text("utc", "UTC", iso(m));
  r.number("jd_utc", "JD (UTC)", jd, 6);
  // Both are Julian Days, so the difference is in days, and 86400 turns it into seconds.
  r.number("tt_minus_utc_s", "TT - UTC", (d.TT_JD - jd) * 86400.0, 3,
           format("%.3f s", (d.TT_JD - jd) * 86400.0));
  r.number("ra_hours", "Right ascension", d.ApparentGeocentricRA, 7,
           hours_text(d.ApparentGeocentricRA, 7));
  r.number("dec_deg", "Declination", d.ApparentGeocentricDeclination, 6,
           degrees_text(d.ApparentGeocentricDeclination, 6));
  r.number("distance_au", "Distance", d.ApparentGeocentricDistance, 9,
           format("%.9f au  (%.1f km)", d.ApparentGeocentricDistance,
                  d.ApparentGeocentricDistance * 149597871.0));
  r.number("ecl_lon_deg", "Ecliptic longitude", d.ApparentGeocentricLongitude, 6,
           format("%.6f deg", d.ApparentGeocentricLongitude));
  r.number("ecl_lat_deg", "Ecliptic latitude", d.ApparentGeocentricLatitude, 6,
           format("%.6f deg", d.ApparentGeocentricLatitude));
  // The Sun and the Moon get neither of these rows, so a reader of the JSON must not expect the
  // keys for every body.
  if (code != +CBODY::Moon && code != +CBODY::Sun) {
    r.number("light_time_days", "Light time", d.ApparentLightTime, 8,
             format("%.8f d  (%.1f s)", d.ApparentLightTime, d.ApparentLightTime * 86400.0));
    r.number("heliocentric_distance_au", "Distance from the Sun", d._Raw_distance, 9,
             format("%.9f au", d._Raw_distance));
  }
  r.text("frame", "Frame",
         code == +CBODY::Moon ? "ecliptic of date, mean equinox; RA/Dec with the true obliquity"
                              : "true equator and equinox of date");
  // Without a place the report ends with the geocentric rows; those below are added after them and
  // never replace them.
  if (!place) return r;

  // Seen from the place, by the kernel's routines with the app's arguments: the parallax of the
  // place at its height, refraction for 1010 hPa and 10 C, the kernel's west-positive longitude.
  const double lon_west = -lon;
  Vec2 topo{};
  // This has to come first: the altitude and azimuth, the hour angle and the parallactic angle are
  // all worked out from the topocentric place.
  GetTopocentricRaDecl(&topo, d, lon_west, lat, height, 0);
  Vec2 horizontal{};
  Get_Azim_Alt(jd, topo, &horizontal, lon_west, lat, 1010.0f, 10.0f);
  const double hour_angle = GetLocalHourAngle(jd, topo.X, lon_west);
  // Takes the hour angle as the kernel gave it. The reduction below is for display: 30.5 h becomes
  // 6.5 h and 20 h becomes -4 h.
  const double parallactic = ParallacticAngle(hour_angle, lat, topo.Y);
  // The kernel's hour angle is not reduced; shown within a half day of the meridian, negative
  // east of it.
  const double reduced_hour_angle = std::remainder(hour_angle, 24.0);
  r.number("lat_deg", "Latitude", lat, 4, format("%.4f deg", lat));
  // Prints the longitude as it was typed, not lon_west, to agree with the key.
  r.number("lon_deg_east", "Longitude (east)", lon, 4, format("%.4f deg", lon));
  r.number("height_m", "Height", height, 1, format("%.1f m", height));
  r.number("topo_ra_hours", "Topocentric RA", topo.X, 7, hours_text(topo.X, 7));
  r.number("topo_dec_deg", "Topocentric Dec", topo.Y, 6, degrees_text(topo.Y, 6));
  // In this pair Y is the altitude and X the azimuth.
  r.number("altitude_deg", "Altitude (refracted)", horizontal.Y, 6,
           format("%.6f deg  (1010 hPa, 10 C)", horizontal.Y));
  r.number("azimuth_deg", "Azimuth", horizontal.X, 6,
           format("%.6f deg  (from north through east)", horizontal.X));
  r.number("hour_angle_hours", "Local hour angle", reduced_hour_angle, 7,
           hours_text(reduced_hour_angle, 7));
  r.number("parallactic_deg", "Parallactic angle", parallactic, 6, format("%.6f deg", parallactic));
  return r;
}

Report sidereal(const Options& o) {
  allow_only(o, {"at", "any-year"}, "sidereal");
  Report r;
  const Moment m = moment_option(o, "at", "sidereal", r);
  const double jd = julian_day(m);
  const double mean = SiderealTime(jd, 0);
  const double apparent = SiderealTime(jd, 1);
  // The two times can lie on either side of 0 h. With mean 23.9999 h and apparent 0.0001 h the
  // plain difference is -23.9998 h; the remainder gives 0.0002 h, or 0.72 s.
  const double eqeq = std::remainder(apparent - mean, 24.0) * 3600.0;
  r.text("utc", "UTC", iso(m));
  r.number("jd_utc", "JD (UTC)", jd, 6);
  r.number("gmst_hours", "Mean sidereal time", mean, 9,
           format("%s  (%.9f h)", hms(mean, 4).c_str(), mean));
  r.number("gast_hours", "Apparent sidereal time", apparent, 9,
           format("%s  (%.9f h)", hms(apparent, 4).c_str(), apparent));
  r.number("eqeq_s", "Equation of the equinoxes", eqeq, 4, format("%.4f s", eqeq));
  return r;
}

Report calendar(const Options& o) {
  allow_only(o, {"jd", "date", "hijri"}, "calendar");
  // Each key occurs at most once in the map, so the sum is the number of the three options given.
  const int given = static_cast<int>(o.count("jd") + o.count("date") + o.count("hijri"));
  if (given != 1) throw UsageError("calendar needs exactly one of --jd, --date, --hijri");
  Report r;
  if (o.count("jd")) {
    const std::string& s = o.at("jd");
    double jd = 0;
    if (!read_number(s, jd)) throw UsageError("bad Julian Day '" + s + "'");
    // The bounds come from the same kernel conversion as the dates. The upper one is the start of
    // the year after the last and is itself excluded, so the whole last year is accepted. The
    // check must precede describe_jd, whose day arithmetic ends in int fields.
    const double first = GetJulianFromGregorian(-kCalendarYearLimit, 1, 1, 0, 0, 0);
    const double past_last = GetJulianFromGregorian(kCalendarYearLimit + 1, 1, 1, 0, 0, 0);
    if (jd < first || jd >= past_last) {
      throw UsageError(
          format("--jd %s is past the calendars' years -%d to %d (Julian Days %.1f "
                 "to %.1f)",
                 s.c_str(), kCalendarYearLimit, kCalendarYearLimit, first, past_last));
    }
    describe_jd(r, jd);
  } else if (o.count("date")) {
    const std::string& s = o.at("date");
    std::size_t pos = 0;
    Moment m = parse_date(s, pos, "date");
    // The time is optional here, and no Z is read: a date alone means 0 h, and a trailing Z is
    // refused by the end test.
    if (expect(s, pos, 'T')) parse_time(s, pos, m, "date");
    if (pos != s.size()) throw UsageError("bad date '" + s + "': expected YYYY-MM-DD[Thh:mm:ss]");
    check_gregorian(m, s);
    // parse_date takes years up to 9999999, so the limit has to be applied before the conversion.
    if (std::abs(m.year) > kCalendarYearLimit) {
      throw UsageError(format("--date %s is past the calendars' years -%d to %d", s.c_str(),
                              kCalendarYearLimit, kCalendarYearLimit));
    }
    describe_jd(r, julian_day(m));
  } else {
    const std::string& s = o.at("hijri");
    std::size_t pos = 0;
    // A Hijri year may have a single digit, as in 1-01-01, while the month and day still need two.
    const Moment h = parse_date(s, pos, "Hijri date", 1);
    if (pos != s.size()) throw UsageError("bad Hijri date '" + s + "': expected YYYY-MM-DD");
    if (h.year < 1 || h.month < 1 || h.month > 12 || h.day < 1 || h.day > 30) {
      throw UsageError("no such Hijri date '" + s + "'");
    }
    if (h.year > kCalendarYearLimit) {
      throw UsageError(
          format("--hijri %s is past the calendar's years 1 to %d", s.c_str(), kCalendarYearLimit));
    }
    // The conversion overwrites its arguments. Working on copies keeps h as typed for the
    // hijri_input row.
    int y = h.year, mo = h.month, d = h.day;
    HijryToGregorian(&y, &mo, &d);
    // Noon of that day, in the calendar the kernel returned it in.
    const bool julian = y < 1582 || (y == 1582 && (mo < 10 || (mo == 10 && d < 15)));
    double jd;
    if (julian) {
      // Meeus 7.1 without the Gregorian correction.
      const int yy = mo <= 2 ? y - 1 : y, mm = mo <= 2 ? mo + 12 : mo;
      // January and February count as months 13 and 14 of the year before. For 622-07-16 the sum
      // is 1949704 + 244 + 16 - 1524 = 1948440, and the final + 0.5 is what moves midnight to
      // noon. Noon lies well inside the civil day, so describe_jd cannot slip to a neighbouring
      // date.
      jd = std::floor(365.25 * (yy + 4716)) + std::floor(30.6001 * (mm + 1)) + d - 1524.5 + 0.5;
    } else {
      jd = GetJulianFromGregorian(y, mo, d, 12, 0, 0);
    }
    r.text("hijri_input", "Hijri", date_text(h.year, h.month, h.day));
    describe_jd(r, jd);
  }
  return r;
}

namespace {

int year_argument(const Options& o, const std::string& command, Report& r) {
  // allow_only_year accepts a command line without a YEAR, so its absence is caught here.
  auto it = o.find(kPositional);
  if (it == o.end()) throw UsageError(command + " needs a YEAR");
  const std::string& s = it->second;
  // Digits after an optional sign, nothing else (strtol alone would skip leading blanks).
  const std::size_t digits = s.starts_with('-') || s.starts_with('+') ? 1 : 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // A lone sign has no digits and is refused. On overflow strtol returns the largest or smallest
  // long, which fails the range test. One year beyond each limit is let through, so 100001 gets
  // check_year's message naming the range, and the cast to int below cannot overflow.
  if (s.size() == digits || s.find_first_not_of("0123456789", digits) != std::string::npos ||
      *end != '\0' || v < -kAnyYearLimit - 1 || v > kAnyYearLimit + 1)
    throw UsageError("bad YEAR '" + s + "'");
  const int year = static_cast<int>(v);
  check_year(o, year, "YEAR " + s, r);
  return year;
}

template <class Record>
std::string utc_text(const Record& r) {
  return iso({r.year, r.month, r.day, r.hour, r.minute, r.second});
}

// An event of the app's lists, to its minute as the app shows it.
template <class Event>
std::string minute_text(const Event& e, int day) {
  // The day is passed separately because the two event types name that field differently, Days and
  // Day; the other fields are shared.
  return date_text(e.Year, e.Month, day) + format("T%02d:%02dZ", e.Hour, e.Minute);
}

const char* phase_name(float phase) {
  static const char* const kNames[] = {"New Moon", "First Quarter", "Full Moon", "Last Quarter"};
  // Quarters map to 0 to 3: 0.5 * 4 = 2 is Full Moon. The mask turns 1.0 back into New Moon. The
  // cast truncates, so a value just under a quarter would take the name before it.
  return kNames[static_cast<int>(phase * 4) & 3];
}

// The local time in `zone` of a whole UTC second.
std::string local_text(const date::time_zone* zone, const Moment& m) {
  // Builds the instant by Gregorian day arithmetic, and the zone's rules then give the offset and
  // the abbreviation. The caller must keep the year within what date::year can hold.
  const date::sys_seconds t = date::sys_days(date::year{m.year} / m.month / m.day) +
                              std::chrono::hours(m.hour) + std::chrono::minutes(m.minute) +
                              std::chrono::seconds(m.second);
  return date::format("%Y-%m-%d %H:%M:%S %Z", date::make_zoned(zone, t));
}

// The kernel's own table of the year, a little wider than it, to the second.
Report raw_phases(int year, Report r) {
  // The report comes in by value with any year warning already in it, so it has to be the one
  // filled and returned.
  YearMoonPhasesData* table = nullptr;
  int32_t count = 0;
  MoonPhasesOfTheYear(year, &table, &count);
  r.list("phases", {{"utc", "UTC"}, {"phase", "Phase", true}, {"name", "Name"}});
  r.bare_lines();
  for (int i = 0; i < count; ++i) {
    const YearMoonPhasesData& p = table[i];
    r.row({utc_text(p), format("%.2f", p.phase), phase_name(p.phase)});
  }
  // p refers into the kernel's table, so this call has to stay after the last row is formatted.
  FreeAll();
  return r;
}

Report raw_apsides(int year, Report r) {
  YearMoonPerigeeApogeeData* table = nullptr;
  int32_t count = 0;
  MoonPerigeeApogeeOfTheYear(year, &table, &count);
  r.list("apsides", {{"utc", "UTC"}, {"kind", "Kind"}, {"distance_km", "Distance", true, " km"}});
  r.bare_lines();
  for (int i = 0; i < count; ++i) {  // perigee first, then alternating
    const YearMoonPerigeeApogeeData& a = table[i];
    // The kind follows from the position in the table, not from the distance, so skipping or
    // sorting entries before this point would swap the names.
    r.row({utc_text(a), i % 2 == 0 ? "perigee" : "apogee", format("%.1f", a.distance)});
  }
  FreeAll();
  return r;
}

}  // namespace

Report riseset(const Options& o) {
  allow_only(o, {"body", "lat", "lon", "at", "tz", "any-year"}, "riseset");
  Report r;
  const int code = body_code(required(o, "body", "riseset"));
  const double lat = degrees_option(o, "lat", 90, "riseset");
  const double lon = degrees_option(o, "lon", 180, "riseset");
  const Moment m = moment_option(o, "at", "riseset", r);
  const std::string zone_name = o.count("tz") ? o.at("tz") : "UTC";
  const date::time_zone* zone = nullptr;
  // locate_zone throws for a name it does not know. It is turned into a UsageError here because
  // that is the type main reports with status 2.
  try {
    zone = date::locate_zone(zone_name);
  } catch (const std::exception&) {
    throw UsageError("unknown time zone '" + zone_name + "' (an IANA name such as Asia/Riyadh)");
  }
  const double jd = julian_day(m);
  RiseTransSetInfo* events = nullptr;
  int32_t count = 0;
  GetRiseSetTimes(&events, &count, jd, code, -lon, lat);  // the kernel counts longitude west

  r.text("body", "Body", CbodyToString(code));
  r.number("lat_deg", "Latitude", lat, 4, format("%.4f deg", lat));
  r.number("lon_deg_east", "Longitude (east)", lon, 4, format("%.4f deg", lon));
  r.text("from_utc", "From", iso(m));
  r.text("zone", "Zone", zone->name());
  // The cells of each row below must keep the order of these columns.
  r.list("events", {{"event", "Event"},
                    {"utc", "UTC"},
                    {"local", "Local"},
                    {"jd_utc", "JD (UTC)", true},
                    {"altitude_deg", "Altitude", true},
                    {"azimuth_deg", "Azimuth", true}});
  for (int i = 0; i < count; ++i) {
    const RiseTransSetInfo& e = events[i];
    Moment t{};
    GetGregorianFromJulian(e.JD_Time, &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
    // The zone rules hold years -32767 to 32767 only; past them the local time is left out.
    const bool local = std::abs(t.year) <= 32767;
    // An empty local time still takes its cell, so the columns after it stay in place.
    r.row({RiseTransitSetTypesToString(e.RiseSetTransit_TYPE), iso(t),
           local ? local_text(zone, t) : "", format("%.6f", e.JD_Time), format("%.3f", e.altitude),
           format("%.3f", e.azemith)});
  }
  FreeAll();
  return r;
}

Report phases(const Options& o) {
  allow_only_year(o, "phases");
  Report r;
  const int year = year_argument(o, "phases", r);
  // The raw table has times to the second but no Julian Day column; the app's list below has the
  // opposite.
  if (o.count("raw")) return raw_phases(year, r);
  r.list("phases",
         {{"utc", "UTC"}, {"phase", "Phase", true}, {"name", "Name"}, {"jd_utc", "JD", true}});
  r.bare_lines();
  for (const qv::GropInfo_M_Phase& e : qv::AstroMain::GetMoonPhaseEvents(year)) {
    r.row({minute_text(e, e.Days), format("%.2f", e.Phase), phase_name(e.Phase),
           format("%.5f", e.Julday)});
  }
  return r;
}

Report apsides(const Options& o) {
  allow_only_year(o, "apsides");
  Report r;
  const int year = year_argument(o, "apsides", r);
  if (o.count("raw")) return raw_apsides(year, r);
  r.list("apsides", {{"utc", "UTC"},
                     {"kind", "Kind"},
                     {"distance_km", "Distance", true, " km"},
                     {"jd_utc", "JD", true}});
  r.bare_lines();
  // Here the distance decides the kind, unlike in raw_apsides. The limit of 385000 lies in the
  // wide gap between the two ranges, so the exact figure is not critical.
  for (const qv::GropInfo_M_Size& e : qv::AstroMain::GetMoonSizeEvents(year)) {
    // Perigees lie within about 356000 to 370500 km, apogees within 404000 to 406800 km.
    r.row({minute_text(e, e.Day), e.HC_Distance < 385000 ? "perigee" : "apogee",
           format("%d", e.HC_Distance), format("%.5f", e.Julday)});
  }
  return r;
}

std::string diagnostics(const Options& o) {
  for (const auto& [key, value] : o) {
    // The result is plain text and not a Report, so even --json and --csv are refused.
    if (key == kPositional) throw UsageError("unexpected argument '" + value + "'");
    if (key != "at") throw UsageError("unknown option --" + key + " for diagnostics (text only)");
  }
  qv::engine::DateTime t = qv::engine::DateTime::utc_now();
  if (o.count("at")) {
    const Moment m = parse_utc(o.at("at"));
    // Checked without the --any-year way out, because this report runs on the app's calendar.
    check_app_year(m.year, "--at " + o.at("at"));
    t = qv::engine::DateTime(m.year, m.month, m.day, m.hour, m.minute, m.second, 0,
                             qv::engine::DateTimeKind::Utc);
  }
  std::vector<RiseTransSetInfo> rts;
  std::vector<YearMoonPhasesData> ymd;
  std::vector<YearMoonPerigeeApogeeData> ympad;
  unsigned char buffer[64] = {};
  // The vectors and the buffer are working space for the call; the returned string is what is
  // used, and it holds its own text after FreeAll.
  const std::string text = qv::bind::Report(t, rts, ymd, ympad, buffer);
  FreeAll();
  return text;
}

}  // namespace qoraa_cli
