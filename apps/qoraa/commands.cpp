#include "commands.h"

#include <date/tz.h>
#include <cctype>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "QorAA.h"
#include "sky/bind.h"

namespace qoraa_cli {

const char* const kUsage =
    "usage: qoraa COMMAND [OPTIONS] [--json | --csv]\n"
    "\n"
    "Commands:\n"
    "  position --body NAME --at YYYY-MM-DDThh:mm:ssZ\n"
    "      apparent geocentric place of the Sun, the Moon or a planet (mercury, venus, mars,\n"
    "      jupiter, saturn, uranus, neptune): RA, Dec, distance, ecliptic longitude and\n"
    "      latitude of date, and the TT - UTC used\n"
    "  sidereal --at YYYY-MM-DDThh:mm:ssZ\n"
    "      Greenwich mean and apparent sidereal time\n"
    "  calendar --jd X | --date Y-M-D[Thh:mm:ss] | --hijri Y-M-D\n"
    "      a Julian Day, a (proleptic) Gregorian date or a tabular Hijri date in the others\n"
    "  zone --lat DEGREES --lon DEGREES\n"
    "      the time zone of a place (longitude east-positive) and its offset from UTC now\n"
    "\n"
    "Options:\n"
    "  riseset --body NAME --lat DEGREES --lon DEGREES --at YYYY-MM-DDThh:mm:ssZ [--tz ZONE]\n"
    "      the next culminations, rise and set (and the Sun's twilights) after that moment for\n"
    "      the place (longitude east-positive, 194 m), in the kernel's order: UTC, local time in\n"
    "      the IANA zone (UTC by default), refracted altitude and azimuth\n"
    "  phases YEAR\n"
    "      the kernel's table of principal Moon phases for the year (a little wider than it)\n"
    "  apsides YEAR\n"
    "      the kernel's table of lunar perigees and apogees for the year, with distances\n"
    "  diagnostics [--at YYYY-MM-DDThh:mm:ssZ]\n"
    "      the diagnostics panel's report for that moment (now by default): every kernel\n"
    "      function through the app's facade; text only\n"
    "\n"
    "Options:\n"
    "  --json    one JSON object instead of the table\n"
    "  --csv     the list (or the values) as CSV\n"
    "  --help    this text\n"
    "\n"
    "Times are UTC with whole seconds (fractions are dropped). Years are astronomical\n"
    "(0 = 1 BC). Dates before 1582-10-15 print in the Julian calendar, as the kernel does.\n";

namespace {

struct Moment {
  int year, month, day, hour, minute, second;
};

bool is_leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int days_in_month(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// Reads a signed integer of at least `min_digits` digits at s[pos].
bool read_int(const std::string& s, std::size_t& pos, int min_digits, bool allow_sign, int& out) {
  std::size_t p = pos;
  bool negative = false;
  if (allow_sign && p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
  const std::size_t start = p;
  long long v = 0;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])) && p - start < 7) {
    v = v * 10 + (s[p++] - '0');
  }
  if (p - start < static_cast<std::size_t>(min_digits)) return false;
  out = static_cast<int>(negative ? -v : v);
  pos = p;
  return true;
}

bool expect(const std::string& s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// Y-M-D with Y of `year_digits` or more digits and an optional sign; `what` names it in errors.
Moment parse_date(const std::string& s, std::size_t& pos, const std::string& what,
                  int year_digits = 4) {
  Moment m{0, 0, 0, 0, 0, 0};
  if (!read_int(s, pos, year_digits, true, m.year) || !expect(s, pos, '-') ||
      !read_int(s, pos, 2, false, m.month) || !expect(s, pos, '-') ||
      !read_int(s, pos, 2, false, m.day)) {
    throw UsageError("bad " + what + " '" + s + "': expected YYYY-MM-DD");
  }
  return m;
}

void parse_time(const std::string& s, std::size_t& pos, Moment& m, const std::string& what) {
  if (!read_int(s, pos, 2, false, m.hour) || !expect(s, pos, ':') ||
      !read_int(s, pos, 2, false, m.minute) || !expect(s, pos, ':') ||
      !read_int(s, pos, 2, false, m.second)) {
    throw UsageError("bad " + what + " '" + s + "': expected hh:mm:ss after T");
  }
  if (expect(s, pos, '.')) {  // fractions of a second are dropped, as the app does
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
      ++pos;
  }
}

void check_gregorian(const Moment& m, const std::string& s) {
  if (m.month < 1 || m.month > 12 || m.day < 1 || m.day > days_in_month(m.year, m.month) ||
      m.hour > 23 || m.minute > 59 || m.second > 59) {
    throw UsageError("no such date or time '" + s + "'");
  }
}

// YYYY-MM-DDThh:mm:ss[.fff]Z
Moment parse_utc(const std::string& s) {
  std::size_t pos = 0;
  Moment m = parse_date(s, pos, "time");
  if (!expect(s, pos, 'T')) throw UsageError("bad time '" + s + "': expected YYYY-MM-DDThh:mm:ssZ");
  parse_time(s, pos, m, "time");
  if (!expect(s, pos, 'Z') || pos != s.size()) {
    throw UsageError("bad time '" + s + "': UTC times end in Z (YYYY-MM-DDThh:mm:ssZ)");
  }
  check_gregorian(m, s);
  return m;
}

const std::string& required(const Options& o, const std::string& key, const std::string& command) {
  auto it = o.find(key);
  if (it == o.end()) throw UsageError(command + " needs --" + key);
  return it->second;
}

void allow_only(const Options& o, std::initializer_list<const char*> keys,
                const std::string& command) {
  for (const auto& [key, value] : o) {
    if (key == kPositional) throw UsageError("unexpected argument '" + value + "'");
    bool known = key == "json" || key == "csv";
    for (const char* k : keys)
      known = known || key == k;
    if (!known) throw UsageError("unknown option --" + key + " for " + command);
  }
}

std::string date_text(int y, int m, int d);

std::string iso(const Moment& m) {
  return date_text(m.year, m.month, m.day) + format("T%02d:%02d:%02dZ", m.hour, m.minute, m.second);
}

double julian_day(const Moment& m) {
  return GetJulianFromGregorian(m.year, m.month, m.day, m.hour, m.minute, m.second);
}

// 12h 34m 56.789s style, `decimals` on the seconds.
std::string sexagesimal(double value, const char* units, int decimals) {
  const bool negative = value < 0;
  double a = std::abs(value);
  const double scale = std::pow(10.0, decimals);
  double total = std::round(a * 3600.0 * scale) / scale;  // rounded once, then split
  const long long whole = static_cast<long long>(total / 3600.0);
  total -= whole * 3600.0;
  const int minutes = static_cast<int>(total / 60.0);
  const double seconds = total - minutes * 60.0;
  return format("%s%lld%c %02d%c %0*.*f%c", negative ? "-" : (units[3] ? "+" : ""), whole, units[0],
                minutes, units[1], decimals + 3, decimals, seconds, units[2]);
}

std::string hms(double hours, int decimals) {
  return sexagesimal(hours, "hms", decimals);
}
std::string dms(double degrees, int decimals) {
  return sexagesimal(degrees, "d'\"+", decimals);
}

int body_code(std::string name) {
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int code = 1; code <= 9; ++code) {
    std::string known = CbodyToString(code);
    for (char& c : known)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (known == name) return code;
  }
  throw UsageError("unknown body '" + name +
                   "': sun, moon, mercury, venus, mars, jupiter, saturn, uranus or neptune");
}

// Proleptic Gregorian date of the civil day of a Julian Day (days-from-civil inverse, H. Hinnant).
Moment proleptic_gregorian(double jd) {
  long long z = static_cast<long long>(std::floor(jd + 0.5)) - 2440588 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const long long y = yoe + era * 400 + (m <= 2);
  return {static_cast<int>(y), m, d, 0, 0, 0};
}

// ISO 8601 style, with a sign for years before 1 BC (-0044-03-15).
std::string date_text(int y, int m, int d) {
  return format("%s%04d-%02d-%02d", y < 0 ? "-" : "", y < 0 ? -y : y, m, d);
}

// The rows common to every calendar query: the JD, its split, the proleptic Gregorian day, the
// weekday and the Hijri day.
void describe_jd(Report& r, double jd) {
  int y, mo, d, h, mi, s;
  GetGregorianFromJulian(jd, &y, &mo, &d, &h, &mi, &s);
  r.number("jd", "Julian Day", jd, 6);
  const bool gregorian = jd >= 2299160.5;
  r.text("calendar", "Calendar", gregorian ? "gregorian" : "julian");
  r.text("date", gregorian ? "Date (Gregorian)" : "Date (Julian)", date_text(y, mo, d));
  r.text("time", "Time", format("%02d:%02d:%02d", h, mi, s));
  const Moment g = proleptic_gregorian(jd);
  r.text("proleptic_gregorian_date", "Proleptic Gregorian", date_text(g.year, g.month, g.day));
  static const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  const long long day = static_cast<long long>(std::floor(jd + 0.5));
  r.text("weekday", "Weekday", kWeekdays[((day + 1) % 7 + 7) % 7]);
  int hy = g.year, hm = g.month, hd = g.day;
  GregorianToHijry(&hy, &hm, &hd);
  r.text("hijri", "Hijri (tabular)", date_text(hy, hm, hd));
}

}  // namespace

Report position(const Options& o) {
  allow_only(o, {"body", "at"}, "position");
  const int code = body_code(required(o, "body", "position"));
  const Moment m = parse_utc(required(o, "at", "position"));
  const double jd = julian_day(m);
  CelestialBodyDetails d{};
  GetGeocentricRaDecl(jd, code, &d, 0);

  Report r;
  r.text("body", "Body", CbodyToString(code));
  r.text("utc", "UTC", iso(m));
  r.number("jd_utc", "JD (UTC)", jd, 6);
  r.number("tt_minus_utc_s", "TT - UTC", (d.TT_JD - jd) * 86400.0, 3,
           format("%.3f s", (d.TT_JD - jd) * 86400.0));
  r.number("ra_hours", "Right ascension", d.ApparentGeocentricRA, 7,
           format("%s  (%.7f h)", hms(d.ApparentGeocentricRA, 3).c_str(), d.ApparentGeocentricRA));
  r.number("dec_deg", "Declination", d.ApparentGeocentricDeclination, 6,
           format("%s  (%.6f deg)", dms(d.ApparentGeocentricDeclination, 2).c_str(),
                  d.ApparentGeocentricDeclination));
  r.number("distance_au", "Distance", d.ApparentGeocentricDistance, 9,
           format("%.9f au  (%.1f km)", d.ApparentGeocentricDistance,
                  d.ApparentGeocentricDistance * 149597871.0));
  r.number("ecl_lon_deg", "Ecliptic longitude", d.ApparentGeocentricLongitude, 6,
           format("%.6f deg", d.ApparentGeocentricLongitude));
  r.number("ecl_lat_deg", "Ecliptic latitude", d.ApparentGeocentricLatitude, 6,
           format("%.6f deg", d.ApparentGeocentricLatitude));
  if (code != 1 && code != 4) {
    r.number("light_time_days", "Light time", d.ApparentLightTime, 8,
             format("%.8f d  (%.1f s)", d.ApparentLightTime, d.ApparentLightTime * 86400.0));
    r.number("heliocentric_distance_au", "Distance from the Sun", d._Raw_distance, 9,
             format("%.9f au", d._Raw_distance));
  }
  r.text("frame", "Frame",
         code == 1 ? "ecliptic of date, mean equinox; RA/Dec with the true obliquity"
                   : "true equator and equinox of date");
  return r;
}

Report sidereal(const Options& o) {
  allow_only(o, {"at"}, "sidereal");
  const Moment m = parse_utc(required(o, "at", "sidereal"));
  const double jd = julian_day(m);
  const double mean = SiderealTime(jd, 0);
  const double apparent = SiderealTime(jd, 1);
  const double eqeq = std::remainder(apparent - mean, 24.0) * 3600.0;
  Report r;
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
  const int given = static_cast<int>(o.count("jd") + o.count("date") + o.count("hijri"));
  if (given != 1) throw UsageError("calendar needs exactly one of --jd, --date, --hijri");
  Report r;
  if (o.count("jd")) {
    const std::string& s = o.at("jd");
    char* end = nullptr;
    const double jd = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(jd))
      throw UsageError("bad Julian Day '" + s + "'");
    describe_jd(r, jd);
  } else if (o.count("date")) {
    const std::string& s = o.at("date");
    std::size_t pos = 0;
    Moment m = parse_date(s, pos, "date");
    if (expect(s, pos, 'T')) parse_time(s, pos, m, "date");
    if (pos != s.size()) throw UsageError("bad date '" + s + "': expected YYYY-MM-DD[Thh:mm:ss]");
    check_gregorian(m, s);
    describe_jd(r, julian_day(m));
  } else {
    const std::string& s = o.at("hijri");
    std::size_t pos = 0;
    const Moment h = parse_date(s, pos, "Hijri date", 1);
    if (pos != s.size()) throw UsageError("bad Hijri date '" + s + "': expected YYYY-MM-DD");
    if (h.year < 1 || h.month < 1 || h.month > 12 || h.day < 1 || h.day > 30) {
      throw UsageError("no such Hijri date '" + s + "'");
    }
    int y = h.year, mo = h.month, d = h.day;
    HijryToGregorian(&y, &mo, &d);
    // Noon of that day, in the calendar the kernel returned it in.
    const bool julian = y < 1582 || (y == 1582 && (mo < 10 || (mo == 10 && d < 15)));
    double jd;
    if (julian) {
      // Meeus 7.1 without the Gregorian correction.
      const int yy = mo <= 2 ? y - 1 : y, mm = mo <= 2 ? mo + 12 : mo;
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

// A number of degrees within +-limit.
double degrees_option(const Options& o, const std::string& key, double limit,
                      const std::string& command) {
  const std::string& s = required(o, key, command);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v) || std::abs(v) > limit) {
    throw UsageError(format("--%s needs degrees between -%g and %g, not '%s'", key.c_str(), limit,
                            limit, s.c_str()));
  }
  return v;
}

int year_argument(const Options& o, const std::string& command) {
  auto it = o.find(kPositional);
  if (it == o.end()) throw UsageError(command + " needs a YEAR");
  const std::string& s = it->second;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < -100000 || v > 100000)
    throw UsageError("bad year '" + s + "'");
  return static_cast<int>(v);
}

// Options of a year table: only the year and the output flags.
void year_options_only(const Options& o, const std::string& command) {
  for (const auto& [key, value] : o) {
    if (key != kPositional && key != "json" && key != "csv")
      throw UsageError("unknown option --" + key + " for " + command);
  }
}

template <class Record>
std::string utc_text(const Record& r) {
  return iso({r.year, r.month, r.day, r.hour, r.minute, r.second});
}

// The local time in `zone` of a whole UTC second.
std::string local_text(const date::time_zone* zone, const Moment& m) {
  const date::sys_seconds t = date::sys_days(date::year{m.year} / m.month / m.day) +
                              std::chrono::hours(m.hour) + std::chrono::minutes(m.minute) +
                              std::chrono::seconds(m.second);
  return date::format("%Y-%m-%d %H:%M:%S %Z", date::make_zoned(zone, t));
}

}  // namespace

Report riseset(const Options& o) {
  allow_only(o, {"body", "lat", "lon", "at", "tz"}, "riseset");
  const int code = body_code(required(o, "body", "riseset"));
  const double lat = degrees_option(o, "lat", 90, "riseset");
  const double lon = degrees_option(o, "lon", 180, "riseset");
  const Moment m = parse_utc(required(o, "at", "riseset"));
  const std::string zone_name = o.count("tz") ? o.at("tz") : "UTC";
  const date::time_zone* zone = nullptr;
  try {
    zone = date::locate_zone(zone_name);
  } catch (const std::exception&) {
    throw UsageError("unknown time zone '" + zone_name + "' (an IANA name such as Asia/Riyadh)");
  }
  const double jd = julian_day(m);
  RiseTransSetInfo* events = nullptr;
  int32_t count = 0;
  GetRiseSetTimes(&events, &count, jd, code, -lon, lat);  // the kernel counts longitude west

  Report r;
  r.text("body", "Body", CbodyToString(code));
  r.number("lat_deg", "Latitude", lat, 4, format("%.4f deg", lat));
  r.number("lon_deg_east", "Longitude (east)", lon, 4, format("%.4f deg", lon));
  r.text("from_utc", "From", iso(m));
  r.text("zone", "Zone", zone->name());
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
    r.row({RiseTransitSetTypesToString(e.RiseSetTransit_TYPE), iso(t), local_text(zone, t),
           format("%.6f", e.JD_Time), format("%.3f", e.altitude), format("%.3f", e.azemith)});
  }
  FreeAll();
  return r;
}

Report phases(const Options& o) {
  year_options_only(o, "phases");
  const int year = year_argument(o, "phases");
  YearMoonPhasesData* table = nullptr;
  int32_t count = 0;
  MoonPhasesOfTheYear(year, &table, &count);
  static const char* const kNames[] = {"New Moon", "First Quarter", "Full Moon", "Last Quarter"};
  Report r;
  r.list("phases", {{"utc", "UTC"}, {"phase", "Phase", true}, {"name", "Name"}});
  r.bare_lines();
  for (int i = 0; i < count; ++i) {
    const YearMoonPhasesData& p = table[i];
    r.row({utc_text(p), format("%.2f", p.phase), kNames[static_cast<int>(p.phase * 4) & 3]});
  }
  FreeAll();
  return r;
}

Report apsides(const Options& o) {
  year_options_only(o, "apsides");
  const int year = year_argument(o, "apsides");
  YearMoonPerigeeApogeeData* table = nullptr;
  int32_t count = 0;
  MoonPerigeeApogeeOfTheYear(year, &table, &count);
  Report r;
  r.list("apsides", {{"utc", "UTC"}, {"kind", "Kind"}, {"distance_km", "Distance", true, " km"}});
  r.bare_lines();
  for (int i = 0; i < count; ++i) {  // perigee first, then alternating
    const YearMoonPerigeeApogeeData& a = table[i];
    r.row({utc_text(a), i % 2 == 0 ? "perigee" : "apogee", format("%.1f", a.distance)});
  }
  FreeAll();
  return r;
}

std::string diagnostics(const Options& o) {
  for (const auto& [key, value] : o) {
    if (key != "at") throw UsageError("diagnostics takes only --at");
  }
  qv::engine::DateTime t = qv::engine::DateTime::utc_now();
  if (o.count("at")) {
    const Moment m = parse_utc(o.at("at"));
    if (m.year < 1 || m.year > 9999) throw UsageError("diagnostics needs a year from 1 to 9999");
    t = qv::engine::DateTime(m.year, m.month, m.day, m.hour, m.minute, m.second, 0,
                             qv::engine::DateTimeKind::Utc);
  }
  std::vector<RiseTransSetInfo> rts;
  std::vector<YearMoonPhasesData> ymd;
  std::vector<YearMoonPerigeeApogeeData> ympad;
  unsigned char buffer[64] = {};
  const std::string text = qv::bind::Report(t, rts, ymd, ympad, buffer);
  FreeAll();
  return text;
}

}  // namespace qoraa_cli
