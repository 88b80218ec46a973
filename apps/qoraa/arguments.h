// The arguments the qoraa commands share: UTC moments, years, places, body names, and the range
// of years the methods are meant for. Each reader throws UsageError naming the argument it
// refuses.
//
//   const Moment m = moment_option(o, "at", "position", report);  // 1..9999 unless --any-year
//   const double lat = degrees_option(o, "lat", 90, "position");
//   const int code = body_code(required(o, "body", "position"));
#pragma once

#include <initializer_list>
#include <string>

#include "QorAA.h"
#include "commands.h"

namespace qoraa_cli {

struct Moment {
  int year, month, day, hour, minute, second;
};

// The years the app and its methods are meant for, and how far --any-year reaches.
inline constexpr int kFirstYear = 1, kLastYear = 9999;
inline constexpr int kAnyYearLimit = 100000;

// The value of --key; a UsageError naming it when it is missing.
const std::string& required(const Options& o, const std::string& key, const std::string& command);

// Refuses a positional argument and any option but `keys` and the output flags (--json, --csv).
void allow_only(const Options& o, std::initializer_list<const char*> keys,
                const std::string& command);

// YYYY-MM-DDThh:mm:ss[.fff]Z, any year of up to seven digits with an optional sign; no range
// check beyond the calendar's.
Moment parse_utc(const std::string& s);
// Y-M-D with Y of `year_digits` or more digits and an optional sign; `what` names it in errors.
Moment parse_date(const std::string& s, std::size_t& pos, const std::string& what,
                  int year_digits = 4);
// [T]hh:mm:ss[.fff] after a date, into m.
void parse_time(const std::string& s, std::size_t& pos, Moment& m, const std::string& what);
// Whether s[pos] is c; moves past it when it is.
bool expect(const std::string& s, std::size_t& pos, char c);
// A UsageError when the fields are not a day and a time of the proleptic Gregorian calendar.
void check_gregorian(const Moment& m, const std::string& s);

// Options of a year table: the YEAR, --raw, --any-year and the output flags.
void allow_only_year(const Options& o, const std::string& command);

// The year of an event or a table given as `what` (an option or the YEAR argument): 1 to 9999;
// with --any-year -100000 to 100000, and then a warning in `report` that the methods are not
// meant for it.
void check_year(const Options& o, int year, const std::string& what, Report& report);
// For the commands that run the app's own model on its calendar: 1 to 9999, always.
void check_app_year(int year, const std::string& what);
// The moment of --key, checked with check_year.
Moment moment_option(const Options& o, const std::string& key, const std::string& command,
                     Report& report);

// A plain decimal number, as a person types it: an optional sign, digits with an optional point
// and exponent; nothing before or after it, no hexadecimal, no infinity or NaN.
bool read_number(const std::string& s, double& out);

// A number of degrees within +-limit.
double degrees_option(const Options& o, const std::string& key, double limit,
                      const std::string& command);
// A finite number within [low, high].
double number_option(const Options& o, const std::string& key, double low, double high,
                     const std::string& unit, const std::string& command);

// The kernel's code of a body named in any case (sun, Moon, SATURN).
int body_code(std::string name);
// A body's code as the int the kernel's calls and body_code() give: `code == +CBODY::Moon`.
constexpr int operator+(CBODY body) {
  return static_cast<int>(body);
}

// ISO 8601 style dates, with a sign for years before 1 BC (-0044-03-15), and moments.
std::string date_text(int y, int m, int d);
std::string iso(const Moment& m);
double julian_day(const Moment& m);

// 12h 34m 56.789s and +12d 34' 56.78", `decimals` on the seconds.
std::string hms(double hours, int decimals);
std::string dms(double degrees, int decimals);

}  // namespace qoraa_cli
