// qoraa: the command-line front of the astronomy kernel.
//
//   qoraa position --body moon --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753 --json
//   qoraa observer --at 2024-04-23T20:00:00Z --lat 24.7136 --lon 46.6753
//   qoraa physical --body mars --at 2024-06-01T00:00:00Z
//   qoraa riseset --body sun --lat 21.4225 --lon 39.8262 --at 2026-06-21T00:00:00Z --tz Asia/Riyadh
//   qoraa phases 2025 --csv
//   qoraa zone --lat 53.35 --lon -6.26 --at 2025-01-15T12:00:00Z
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"

namespace qoraa_cli {

// Several figures here repeat values from the code: the 194 m height, 1010 hPa and 10 C in
// position, the year limits in arguments.h and the million years in calendar. A change there has
// to be made here too. The extern declaration in commands.h gives this constant external linkage,
// which a const at namespace scope would otherwise lack.
const char* const kUsage =
    "usage: qoraa COMMAND [OPTIONS] [--json | --csv]\n"
    "\n"
    "Commands:\n"
    "  position --body NAME --at TIME [--lat DEGREES --lon DEGREES [--height METRES]]\n"
    "      apparent geocentric place of the Sun, the Moon or a planet (mercury, venus, mars,\n"
    "      jupiter, saturn, uranus, neptune): RA, Dec, distance, ecliptic longitude and\n"
    "      latitude of date, and the TT - UTC used. With a place (194 m high unless --height),\n"
    "      also the topocentric RA and Dec, the refracted altitude (1010 hPa, 10 C), the\n"
    "      azimuth, the local hour angle and the parallactic angle, all from the topocentric\n"
    "      place\n"
    "  observer --at TIME --lat DEGREES --lon DEGREES\n"
    "      the app's observer record of every body, as its displays read it (single\n"
    "      precision): azimuth, refracted altitude, UTC hour of the meridian crossing,\n"
    "      magnitude, parallactic angle, illuminated fraction, phase angle, bright-limb angle,\n"
    "      local hour angle (not reduced) and the RA and Dec used. As in the app, only the\n"
    "      Moon is seen from the place (topocentric); the other bodies from the Earth's centre\n"
    "  physical --body NAME --at TIME [--lat DEGREES --lon DEGREES]\n"
    "      illuminated fraction, phase angle, bright-limb angle and magnitude; the physical\n"
    "      ephemeris of the Sun, the Moon (with --lat/--lon also its topocentric librations),\n"
    "      Mars, Jupiter or Saturn's rings; the sub-observer and sub-solar points\n"
    "  riseset --body NAME --lat DEGREES --lon DEGREES --at TIME [--tz ZONE]\n"
    "      the next culminations, rise and set (and the Sun's twilights) after that moment for\n"
    "      the place (194 m), in the kernel's order: UTC, local time in the IANA zone (UTC by\n"
    "      default), refracted altitude and azimuth\n"
    "  phases YEAR [--raw]\n"
    "      the year's principal Moon phases as the app lists them: every one dated in the\n"
    "      year, to the minute, with its Julian Day. --raw: the kernel's table for the year as\n"
    "      it is, to the second (it follows the lunations, so it is a little off the year)\n"
    "  apsides YEAR [--raw]\n"
    "      the year's lunar perigees and apogees as the app lists them, distances in whole km;\n"
    "      --raw: the kernel's table for the year, distances to 0.1 km\n"
    "  sidereal --at TIME\n"
    "      Greenwich mean and apparent sidereal time\n"
    "  calendar --jd X | --date Y-M-D[Thh:mm:ss] | --hijri Y-M-D\n"
    "      a Julian Day, a (proleptic) Gregorian date or a tabular Hijri date in the others,\n"
    "      for the years -1000000 to 1000000\n"
    "  zone --lat DEGREES --lon DEGREES [--at TIME]\n"
    "      the time zone of a place and its offset from UTC now, or at TIME\n"
    "  diagnostics [--at TIME]\n"
    "      the diagnostics panel's report for that moment (now by default): every kernel\n"
    "      function through the app's facade; text only\n"
    "  accuracy\n"
    "      where the accuracy of each result is written down\n"
    "\n"
    "Common options:\n"
    "  --at TIME      a UTC moment, YYYY-MM-DDThh:mm:ssZ; fractions of a second are dropped\n"
    "  --lat DEGREES  latitude, north positive\n"
    "  --lon DEGREES  longitude, EAST positive (the kernel itself counts west)\n"
    "  --any-year     compute moments and years outside 1 to 9999, the years the methods are\n"
    "                 meant for, as far as -100000 and 100000, with a warning on stderr (not\n"
    "                 for observer, zone and diagnostics, which run on the app's calendar)\n"
    "  --help         this text\n"
    "\n"
    "Output formats:\n"
    "  (default)      a table to read: angles also as 12h 34m 56.789s and +12d 34' 56.78\"\n"
    "  --json         one JSON object; numbers carry fixed decimals in the unit their key\n"
    "                 names (ra_hours, dec_deg, distance_km)\n"
    "  --csv          the list (or key,value lines) with plain numbers in the unit their key\n"
    "                 names; fields with a comma, a quote or a line break quoted as RFC 4180\n"
    "\n"
    "Times are UTC with whole seconds. Years are astronomical (0 = 1 BC). Dates before\n"
    "1582-10-15 print in the Julian calendar, as the kernel does. A bad argument is named on\n"
    "one line on stderr and the exit status is 2.\n"
    "\n"
    "Accuracy: the README's \"Error budget\" section says how close each result is and what it\n"
    "is checked against.\n";

// Printed as it stands by the accuracy command, without a Report.
const char* const kAccuracy =
    "How close each result of the kernel is, and what it is checked against, is written down\n"
    "in the \"Error budget\" section of README.md (at the top of the source tree; installed, in\n"
    "share/doc/qorvane/); the build's tools/accuracy/qoraa_accuracy measures it again.\n";

}  // namespace qoraa_cli

using namespace qoraa_cli;

namespace {

// Shown when the command is missing or unknown. It is separate from the chain of comparisons in
// main, so a new command has to be added in both places.
const char* const kCommands =
    "position, observer, physical, riseset, phases, apsides, sidereal, calendar, zone, "
    "diagnostics or accuracy";

// Returns the exit status, so main can pass it straight on. The message is put between a prefix
// and a hint on one line, so it should hold no line break of its own.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "qoraa: %s (see qoraa --help)\n", message.c_str());
  return 2;
}

// Options that take no value.
bool is_flag(const std::string& key) {
  // The parser has to know which options stand alone, or it would take the next argument as their
  // value: in `--json --at TIME` the flag must not consume anything. A key in neither this list
  // nor the next is refused before a command sees it, so a new option needs an entry here or there
  // and in the check of each command that reads it.
  return key == "json" || key == "csv" || key == "any-year" || key == "raw";
}

// Options that take one; each command says which of these and of the flags it reads.
bool takes_value(const std::string& key) {
  for (const char* k : {"body", "at", "lat", "lon", "height", "tz", "jd", "date", "hijri"})
    if (key == k) return true;
  return false;
}

}  // namespace

// Splits the arguments into a map of options, runs the command on it and prints the result. Errors
// found on the way are thrown and end in the handler at the bottom. Output to stdout waits until
// the command has returned, so a refused command line leaves stdout empty.
int main(int argc, char** argv) {
  try {
    if (argc < 2) throw UsageError(std::string("missing command: ") + kCommands);
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    Options options;
    // Starts at 2, after the program name and the command, so the command has to come before its
    // options.
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      // Help is accepted after a command as well and ends the run there, before later arguments
      // are looked at. An error in an earlier argument is still reported first.
      if (arg == "--help" || arg == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      }
      // A positional argument (phases YEAR, which may be negative: -5).
      if (arg.rfind("--", 0) != 0 || arg == "--") {
        // One positional argument is stored whatever the command; commands that take none refuse
        // it themselves. A value such as -5 arrives here because it starts with a single dash.
        if (options.count(kPositional) || arg == "--")
          throw UsageError("unexpected argument '" + arg + "'");
        options[kPositional] = arg;
        continue;
      }
      std::string key = arg.substr(2);
      std::string value;
      // Splits at the first equals sign, so --tz=Asia/Riyadh gives the key tz and the value
      // Asia/Riyadh, and further equals signs stay in the value.
      const auto eq = key.find('=');
      if (eq != std::string::npos) {
        value = key.substr(eq + 1);
        key = key.substr(0, eq);
      }
      // Tested before a value is fetched, so an unknown option is named as such instead of being
      // said to lack a value.
      if (!is_flag(key) && !takes_value(key)) throw UsageError("unknown option --" + key);
      // Tests for the sign and not for an empty value: --at= counts as a value that was given,
      // though empty, and is left for the command's own parser to refuse.
      if (eq != std::string::npos) {
        if (is_flag(key)) throw UsageError("--" + key + " takes no value");
      } else if (!is_flag(key)) {
        // The next option in place of the value: the value was forgotten.
        if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0)
          throw UsageError("--" + key + " needs a value");
        // Moves the loop on as well, so the value is not read again as a positional argument. A
        // single dash is allowed in front, which lets --lon -6.26 work.
        value = argv[++i];
      }
      // A repeated option is an error, not a silent override. Both spellings end in the same key,
      // so --at X followed by --at=X is caught too.
      if (options.count(key)) throw UsageError("--" + key + " given twice");
      options[key] = value;
    }
    // This command and accuracy give plain text, so they are handled before the Report path and
    // its output formats.
    if (command == "diagnostics") {
      std::fputs(diagnostics(options).c_str(), stdout);
      return 0;
    }
    if (command == "accuracy") {
      // The body throws at the first entry, so the loop passes only when there are no options at
      // all.
      for (const auto& [key, value] : options) {
        throw UsageError(key == kPositional ? "unexpected argument '" + value + "'"
                                            : "unknown option --" + key + " for accuracy");
      }
      std::fputs(kAccuracy, stdout);
      return 0;
    }
    Report report;
    // Each command checks the options itself, since the parser above knows just their names and
    // not which command reads them.
    if (command == "position") {
      report = position(options);
    } else if (command == "observer") {
      report = observer(options);
    } else if (command == "physical") {
      report = physical(options);
    } else if (command == "sidereal") {
      report = sidereal(options);
    } else if (command == "calendar") {
      report = calendar(options);
    } else if (command == "zone") {
      report = zone(options);
    } else if (command == "riseset") {
      report = riseset(options);
    } else if (command == "phases") {
      report = phases(options);
    } else if (command == "apsides") {
      report = apsides(options);
    } else {
      // Reached after the options were parsed, so with a misspelt command and an unknown option
      // together, the option is the one reported.
      throw UsageError("unknown command '" + command + "': " + kCommands);
    }
    // The commands accept either flag without comparing the two, so the conflict is settled here
    // once for all of them. It must stay ahead of the printing below.
    if (options.count("json") && options.count("csv")) {
      throw UsageError("--json and --csv exclude each other");
    }
    // Warnings go to stderr so that JSON or CSV on stdout can still be parsed, and they do not
    // change the exit status of 0.
    for (const std::string& w : report.warnings())
      std::fprintf(stderr, "qoraa: warning: %s\n", w.c_str());
    if (options.count("json")) {
      report.print_json(stdout);
    } else if (options.count("csv")) {
      report.print_csv(stdout);
    } else {
      report.print_table(stdout);
    }
    return 0;
  } catch (const UsageError& e) {
    // UsageError is the one type handled here, so a command that wants the one-line message and
    // status 2 has to convert other exceptions itself, as riseset does for an unknown zone.
    return usage_error(e.what());
  }
}
