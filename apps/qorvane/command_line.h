// The qorvane command line: what the user asked for, or why the arguments make no sense.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host.h"

namespace qv::app {

struct CommandLine {
  engine::HostOptions host;
  std::string time_zone;  // device zone override; empty = TZ or the system's
  bool help = false;
  bool demo_ui = false;      // the interface toolkit's sample window instead of the app
  bool demo_render = false;  // the renderer's sample scene instead of the app
  // --now: the device clock's UTC at start, as date-time ticks; it runs on from there (in real
  // time, or a fixed step a frame when headless).
  std::optional<int64_t> now_ticks;
  // --place: the observer's place, degrees (latitude north, longitude east).
  struct Place {
    float lat = 0, lon = 0;
  };
  std::optional<Place> place;
  // --lang: the interface language, "en" or "ar"; empty = the saved choice.
  std::string lang;
  std::string input_script;  // --input-script: the file of input lines to run
  std::string dump_ui;       // --dump-ui: where the last frame's interface goes, as JSON
  std::string log;           // --log: where the log goes, by frame; "-" = standard error
  std::string error;         // non-empty when the arguments were rejected

  static CommandLine parse(const std::vector<std::string>& args);
  static const char* usage();
};

}  // namespace qv::app
