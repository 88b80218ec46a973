// The qorvane command line: what the user asked for, or why the arguments make no sense.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace qv::app {

struct CommandLine {
  engine::HostOptions host;
  std::string time_zone;  // device zone override; empty = TZ or the system's
  bool help = false;
  bool demo_ui = false;  // the interface toolkit's sample window instead of the app
  std::string error;     // non-empty when the arguments were rejected

  static CommandLine parse(const std::vector<std::string>& args);
  static const char* usage();
};

}  // namespace qv::app
