/*
 * Turns the text of command-line options into checked values, and dates and angles back into text.
 * The date readers share a cursor `pos`: each moves it past what it accepted, so a caller chains
 * parse_date, expect and parse_time and then tests whether the end of the string was reached.
 * Syntax is checked first, then the calendar, then the permitted span of years. The low-level
 * readers return false on bad input, and the functions above them turn that into a UsageError that
 * quotes the text.
 */
#include "arguments.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "QorAA.h"

namespace qoraa_cli {

namespace {

// Works for zero and negative years too, since the remainder of an exact multiple is 0 whatever
// its sign: 0 and -4 are leap years, 1900 is not, 2000 is.
bool is_leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be 1 to 12, because it indexes the table directly.
int days_in_month(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// Reads a signed integer of at least `min_digits` digits at s[pos].
bool read_int(const std::string& s, std::size_t& pos, int min_digits, bool allow_sign, int& out) {
  // Scans with a copy, so a failed read leaves pos and out as they were.
  std::size_t p = pos;
  bool negative = false;
  if (allow_sign && p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
  const std::size_t start = p;
  long long v = 0;
  // Seven digits at most keep the value within 9999999, which fits an int. An eighth digit stays
  // unread and fails the separator or end test that follows.
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])) && p - start < 7) {
    v = v * 10 + (s[p++] - '0');
  }
  if (p - start < static_cast<std::size_t>(min_digits)) return false;
  out = static_cast<int>(negative ? -v : v);
  pos = p;
  return true;
}

}  // namespace

bool expect(const std::string& s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

Moment parse_date(const std::string& s, std::size_t& pos, const std::string& what,
                  int year_digits) {
  Moment m{0, 0, 0, 0, 0, 0};
  // The sign is allowed for the year alone; later dashes are separators. -0044-03-15 gives year
  // -44, month 3, day 15. The time fields stay zero, so a date without a time means midnight.
  if (!read_int(s, pos, year_digits, true, m.year) || !expect(s, pos, '-') ||
      !read_int(s, pos, 2, false, m.month) || !expect(s, pos, '-') ||
      !read_int(s, pos, 2, false, m.day)) {
    throw UsageError("bad " + what + " '" + s + "': expected YYYY-MM-DD");
  }
  return m;
}

void parse_time(const std::string& s, std::size_t& pos, Moment& m, const std::string& what) {
  // The caller has already moved past the T. min_digits of 2 refuses 9:05:00.
  if (!read_int(s, pos, 2, false, m.hour) || !expect(s, pos, ':') ||
      !read_int(s, pos, 2, false, m.minute) || !expect(s, pos, ':') ||
      !read_int(s, pos, 2, false, m.second)) {
    throw UsageError("bad " + what + " '" + s + "': expected hh:mm:ss after T");
  }
  if (expect(s, pos, '.')) {  // fractions of a second are dropped, as the app does
    const std::size_t digits = pos;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
      ++pos;
    if (pos == digits)
      throw UsageError("bad " + what + " '" + s + "': expected digits after the point");
  }
}

void check_gregorian(const Moment& m, const std::string& s) {
  // The month is tested before days_in_month uses it as an index. The time fields need no lower
  // bound, since they were read without a sign. Second 60 is refused, so a leap second cannot be
  // entered.
  if (m.month < 1 || m.month > 12 || m.day < 1 || m.day > days_in_month(m.year, m.month) ||
      m.hour > 23 || m.minute > 59 || m.second > 59) {
    throw UsageError("no such date or time '" + s + "'");
  }
}

Moment parse_utc(const std::string& s) {
  std::size_t pos = 0;
  Moment m = parse_date(s, pos, "time");
  if (!expect(s, pos, 'T')) throw UsageError("bad time '" + s + "': expected YYYY-MM-DDThh:mm:ssZ");
  parse_time(s, pos, m, "time");
  // Testing the end of the string as well refuses text after the Z.
  if (!expect(s, pos, 'Z') || pos != s.size()) {
    throw UsageError("bad time '" + s + "': UTC times end in Z (YYYY-MM-DDThh:mm:ssZ)");
  }
  check_gregorian(m, s);
  return m;
}

// The result refers into `o`, so it is valid while that map entry lives.
const std::string& required(const Options& o, const std::string& key, const std::string& command) {
  auto it = o.find(key);
  if (it == o.end()) throw UsageError(command + " needs --" + key);
  return it->second;
}

void allow_only(const Options& o, std::initializer_list<const char*> keys,
                const std::string& command) {
  for (const auto& [key, value] : o) {
    if (key == kPositional) throw UsageError("unexpected argument '" + value + "'");
    // The output flags pass for every command that calls this; --any-year and --raw are refused
    // unless the command lists them.
    bool known = key == "json" || key == "csv";
    for (const char* k : keys)
      known = known || key == k;
    if (!known) throw UsageError("unknown option --" + key + " for " + command);
  }
}

std::string iso(const Moment& m) {
  return date_text(m.year, m.month, m.day) + format("T%02d:%02d:%02dZ", m.hour, m.minute, m.second);
}

double julian_day(const Moment& m) {
  return GetJulianFromGregorian(m.year, m.month, m.day, m.hour, m.minute, m.second);
}

namespace {

// 12h 34m 56.789s style, `decimals` on the seconds.
std::string sexagesimal(double value, const char* units, int decimals) {
  // The sign is kept apart because the whole part can be zero: -0.5 degrees must print as -0d 30',
  // which an integer 0 could not show.
  const bool negative = value < 0;
  double a = std::abs(value);
  const double scale = std::pow(10.0, decimals);
  // Rounding after the split could print 60 seconds. With 3 decimals, 1.9999999 h is 7199.99964 s,
  // rounds to 7200.000 and prints as 2h 00m 00.000s, not 1h 59m 60.000s.
  double total = std::round(a * 3600.0 * scale) / scale;  // rounded once, then split
  const long long whole = static_cast<long long>(total / 3600.0);
  total -= whole * 3600.0;
  const int minutes = static_cast<int>(total / 60.0);
  const double seconds = total - minutes * 60.0;
  // The fourth character of `units` asks for a plus sign; for "hms" it is the terminating zero, so
  // hours get none. The width decimals + 3 holds two digits, the point and the decimals.
  return format("%s%lld%c %02d%c %0*.*f%c", negative ? "-" : (units[3] ? "+" : ""), whole, units[0],
                minutes, units[1], decimals + 3, decimals, seconds, units[2]);
}

}  // namespace

std::string hms(double hours, int decimals) {
  return sexagesimal(hours, "hms", decimals);
}
std::string dms(double degrees, int decimals) {
  return sexagesimal(degrees, "d'\"+", decimals);
}

int body_code(std::string name) {
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The kernel's own names for codes 1 to 9 are the reference, lowered like the input, so there is
  // no second list to keep in step except the one in the message.
  for (int code = 1; code <= 9; ++code) {
    std::string known = CbodyToString(code);
    for (char& c : known)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (known == name) return code;
  }
  throw UsageError("unknown body '" + name +
                   "': sun, moon, mercury, venus, mars, jupiter, saturn, uranus or neptune");
}

std::string date_text(int y, int m, int d) {
  // The sign is printed apart because %04d counts a minus in its width: -44 would give -044
  // instead of -0044.
  return format("%s%04d-%02d-%02d", y < 0 ? "-" : "", y < 0 ? -y : y, m, d);
}

bool read_number(const std::string& s, double& out) {
  // from_chars reads a minus but no plus, and neither blanks nor hexadecimal in this format.
  std::string_view t = s;
  if (t.starts_with('+')) {
    t.remove_prefix(1);
    // Without this, +-5 would read as -5 once the plus is gone.
    if (t.starts_with('-')) return false;
  }
  double v = 0;
  const auto [end, ec] =
      std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // Requires the whole text to be used, so 12abc fails. from_chars also accepts inf and nan, which
  // isfinite refuses; 1e999 fails through ec.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

double degrees_option(const Options& o, const std::string& key, double limit,
                      const std::string& command) {
  const std::string& s = required(o, key, command);
  double v = 0;
  if (!read_number(s, v) || std::abs(v) > limit) {
    throw UsageError(format("--%s needs degrees between -%g and %g, not '%s'", key.c_str(), limit,
                            limit, s.c_str()));
  }
  return v;
}

double number_option(const Options& o, const std::string& key, double low, double high,
                     const std::string& unit, const std::string& command) {
  const std::string& s = required(o, key, command);
  double v = 0;
  // Both ends are allowed. read_number lets no NaN through, which would pass these comparisons.
  if (!read_number(s, v) || v < low || v > high) {
    throw UsageError(format("--%s needs %s from %g to %g, not '%s'", key.c_str(), unit.c_str(), low,
                            high, s.c_str()));
  }
  return v;
}

void allow_only_year(const Options& o, const std::string& command) {
  for (const auto& [key, value] : o) {
    // The positional YEAR is let through here but not demanded; year_argument does that.
    if (key != kPositional && key != "json" && key != "csv" && key != "raw" && key != "any-year")
      throw UsageError("unknown option --" + key + " for " + command);
  }
}

void check_app_year(int year, const std::string& what) {
  if (year >= kFirstYear && year <= kLastYear) return;
  throw UsageError(
      format("%s: the year %d is outside %d to %d, the years of the app's calendar "
             "that this command runs on",
             what.c_str(), year, kFirstYear, kLastYear));
}

void check_year(const Options& o, int year, const std::string& what, Report& report) {
  if (year >= kFirstYear && year <= kLastYear) return;
  // Past the normal years the flag decides first, then the hard limit: 12000 is refused without
  // --any-year and warned about with it, while 200000 is refused either way.
  if (!o.count("any-year")) {
    throw UsageError(
        format("%s: the year %d is outside %d to %d, the years the methods are meant "
               "for (--any-year computes it anyway)",
               what.c_str(), year, kFirstYear, kLastYear));
  }
  if (year < -kAnyYearLimit || year > kAnyYearLimit) {
    throw UsageError(format("%s: the year %d is outside %d to %d, as far as --any-year reaches",
                            what.c_str(), year, -kAnyYearLimit, kAnyYearLimit));
  }
  report.warn(
      format("the year %d lies outside %d to %d: the methods are not meant for it, and "
             "the numbers are what their formulas give there, not a prediction",
             year, kFirstYear, kLastYear));
}

Moment moment_option(const Options& o, const std::string& key, const std::string& command,
                     Report& report) {
  const std::string& s = required(o, key, command);
  const Moment m = parse_utc(s);
  // The option and its text go in as `what`, so the refusal quotes what was typed.
  check_year(o, m.year, "--" + key + " " + s, report);
  return m;
}

}  // namespace qoraa_cli
