// The qorvane command line: what the user asked for, or why the arguments make no sense.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"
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
  // --grant / --deny: the permissions answered for this run without asking, as Android
  // permission names ("location" names the fine and the coarse location permission).
  std::vector<std::string> grant, deny;
  std::optional<float> heading;  // --heading: the compass stand-in's heading, degrees from north
  bool locate_me = false;        // --locate-me: ask for the device's place at start
  bool weather = false;          // --weather: the weather view switched on at start
  // --open: the window opened at start as its button opens it ("time-picker", "rise-set",
  // "moon-events", "alert" or "screenshot"); --body: the rise and set window's body as a kernel
  // body code (0: the tracked one); --year and --tab: the Moon events panel's year (0: the
  // clock's) and tab ("phases" or "distance"; empty: phases).
  std::string open;
  int body = 0;
  int year = 0;
  std::string tab;
  // --pictures-dir: the pictures folder gallery saves go into; empty: the user's.
  std::string pictures_dir;
  // --wallpaper: run as the desktop's live wallpaper (the wallpaper scene in a window that is the
  // desktop's background); --preview: the wallpaper's preview, with its framing panel, in a normal
  // window.
  bool wallpaper = false;
  bool preview = false;
  // --safe-area: pixels at the top and the bottom of the window the controls keep out of, as a
  // phone's notch and rounded corners ask.
  int safe_top = 0, safe_bottom = 0;
  // --fire-reminder: post this pending reminder (its id) and exit, as its timer does.
  std::string fire_reminder;
  std::string error;  // non-empty when the arguments were rejected

  // The words of the command line, checked on their own: every value well formed and in range,
  // no option twice. Touches neither the file system nor the zone rules.
  static CommandLine parse(const std::vector<std::string>& args);
  // What the values name, checked against this system before anything starts: the zone is in
  // the zone rules, --data-dir is or can become a folder, --screenshot and --dump-ui have a
  // folder to go into. The reason in one line naming the option, or empty.
  std::string check_against_system() const;
  static const char* usage();

  // The first and last moments --now takes: the days the app can show. The clock converts its
  // moment through the device zone (up to 16 hours off UTC in the zone rules' early years) and
  // the bodies' brackets look 2 hours either side of it, so a day's margin at each end of the
  // calendar keeps every one of those moments inside years 1 to 9999.
  static constexpr int64_t kFirstNowTicks = engine::TimeSpan::kTicksPerDay;  // 0001-01-02
  // How long a headless run with neither --frames nor --input-script lasts after the loading
  // screen: a window opened at start is shown on the next frame and has faded in well before.
  static constexpr int kOpenFrames = 60;
  static constexpr int64_t kLastNowTicks =
      engine::DateTime::kMaxTicks - engine::TimeSpan::kTicksPerDay;  // 9999-12-30, its last tick
};

}  // namespace qv::app
