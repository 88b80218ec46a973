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

using Options = std::map<std::string, std::string>;

Report position(const Options& options);
Report sidereal(const Options& options);
Report calendar(const Options& options);
Report zone(const Options& options);

extern const char* const kUsage;

}  // namespace qoraa_cli
