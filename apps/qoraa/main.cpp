// qoraa: the command-line front of the astronomy kernel.
//
//   qoraa position --body moon --at 1992-04-12T00:00:00Z
//   qoraa sidereal --at 2024-03-20T03:06:00Z --json
//   qoraa calendar --hijri 1446-09-01
//   qoraa zone --lat 24.7136 --lon 46.6753
//   qoraa riseset --body sun --lat 21.4225 --lon 39.8262 --at 2026-06-21T00:00:00Z --tz Asia/Riyadh
//   qoraa phases 2025 --csv
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"

using namespace qoraa_cli;

namespace {

int usage_error(const std::string& message) {
  std::fprintf(stderr, "qoraa: %s (see qoraa --help)\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 2)
      throw UsageError(
          "missing command: position, sidereal, calendar, zone, riseset, phases, apsides or "
          "diagnostics");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    Options options;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--help" || arg == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      }
      if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
        if (options.count(kPositional) || arg.size() == 2)
          throw UsageError("unexpected argument '" + arg + "'");
        options[kPositional] = arg;
        continue;
      }
      std::string key = arg.substr(2);
      std::string value;
      const auto eq = key.find('=');
      if (eq != std::string::npos) {
        value = key.substr(eq + 1);
        key = key.substr(0, eq);
      } else if (key != "json" && key != "csv") {
        if (i + 1 >= argc) throw UsageError("--" + key + " needs a value");
        value = argv[++i];
      }
      if (options.count(key)) throw UsageError("--" + key + " given twice");
      options[key] = value;
    }
    if (command == "diagnostics") {
      std::fputs(diagnostics(options).c_str(), stdout);
      return 0;
    }
    Report report;
    if (command == "position") {
      report = position(options);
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
      throw UsageError(
          "unknown command '" + command +
          "': position, sidereal, calendar, zone, riseset, phases, apsides or diagnostics");
    }
    if (options.count("json") && options.count("csv")) {
      throw UsageError("--json and --csv exclude each other");
    }
    if (options.count("json")) {
      report.print_json(stdout);
    } else if (options.count("csv")) {
      report.print_csv(stdout);
    } else {
      report.print_table(stdout);
    }
    return 0;
  } catch (const UsageError& e) {
    return usage_error(e.what());
  }
}
