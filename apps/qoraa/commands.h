// The qoraa subcommands. Each fills a report from its options or throws UsageError.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "report.h"

namespace qoraa_cli {

// A bad command line: the message is printed on one line and the exit status is 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Options by name without the dashes (a flag such as --json holds ""); a positional argument
// (phases YEAR) under kPositional.
using Options = std::map<std::string, std::string>;
inline const std::string kPositional = "";

Report position(const Options& options);
Report sidereal(const Options& options);
Report calendar(const Options& options);
Report zone(const Options& options);
Report riseset(const Options& options);
Report observer(const Options& options);
Report physical(const Options& options);
Report phases(const Options& options);
Report apsides(const Options& options);
// The diagnostics panel's text for --at (default: now), as it prints it.
std::string diagnostics(const Options& options);

extern const char* const kUsage;
// Where the accuracy of each result is written down.
extern const char* const kAccuracy;

}  // namespace qoraa_cli
