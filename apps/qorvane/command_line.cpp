/*
 * Turns the program's arguments into a CommandLine and names the first mistake it finds in one
 * line of text. parse works in two steps: a loop reads each option and checks its value alone,
 * then a series of tests checks the options against each other, so their order on the command line
 * does not matter. check_against_system is a separate call that looks at the machine itself, its
 * time zones and folders, which parse leaves alone. Both report through strings, where empty means
 * no problem.
 */
#include "apps/qorvane/command_line.h"

#include <date/tz.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "engine/core/date_time.h"
#include "platform/permissions/permission_store.h"

namespace qv::app {
namespace {

// Reads a whole number that must fill the text. from_chars accepts no leading space or plus sign
// and reports overflow and empty text as errors; the end test refuses 12x. In that last case out
// has already been changed, so callers must not use it after false.
bool parse_int(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// strtof would skip leading white space, so that is refused first. The end test refuses trailing
// characters, and isfinite refuses nan, inf and numbers too large for a float, such as 1e99.
bool parse_float(const std::string& text, float& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

// "YYYY-MM-DDTHH:MM[:SS[.fff]]Z" as UTC date-time ticks.
std::optional<int64_t> parse_utc(const std::string& text) {
  // 17 is the length of the shortest form, YYYY-MM-DDTHH:MMZ, so the fixed positions up to 16 used
  // below exist.
  if (text.size() < 17 || text.back() != 'Z') return std::nullopt;
  // Reads exactly n decimal digits at a fixed position; a sign or a space is refused, which a
  // general number parser might let through.
  auto digits = [&](size_t at, size_t n, int& out) {
    if (at + n > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, sec = 0, ms = 0;
  // Each part is read at its fixed position and the first mismatch ends the test. A small t is
  // accepted between date and time, but the closing Z must be a capital.
  if (!digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' ||
      !digits(8, 2, d) || (text[10] != 'T' && text[10] != 't') || !digits(11, 2, h) ||
      text[13] != ':' || !digits(14, 2, mi))
    return std::nullopt;
  // The character after the minutes: either the closing Z or the colon before the seconds.
  size_t at = 16;
  if (text[at] == ':') {
    if (!digits(at + 1, 2, sec)) return std::nullopt;
    // Now just past the seconds. The two digits before it are not the closing Z, so the text still
    // has a character here.
    at += 3;
    if (text[at] == '.') {
      size_t n = 0;
      int frac = 0;
      // Stops after seven digits, so that frac stays well inside an int.
      while (at + 1 + n < text.size() && n < 7 &&
             std::isdigit(static_cast<unsigned char>(text[at + 1 + n]))) {
        frac = frac * 10 + (text[at + 1 + n] - '0');
        ++n;
      }
      if (n == 0) return std::nullopt;
      // Brings the fraction to exactly three digits, the milliseconds: .5 grows from 5 to 50 to
      // 500.
      while (n < 3)
        frac *= 10, ++n;
      // Extra digits are cut off, not rounded: .9999 gives 999, so the moment never moves into the
      // next second.
      while (n > 3)
        frac /= 10, --n;
      ms = frac;
      // Passes over the whole fraction, including digits beyond the seven that were read.
      at = text.find_first_not_of("0123456789", at + 1);
    }
  }
  // Nothing but the closing Z may be left.
  if (at != text.size() - 1) return std::nullopt;
  // The parts have the right form by now, but may still name a moment that does not exist, such as
  // 30 February.
  if (!engine::DateTime::is_valid(y, mo, d, h, mi, sec, ms)) return std::nullopt;
  return engine::DateTime(y, mo, d, h, mi, sec, ms, engine::DateTimeKind::Utc).ticks();
}

}  // namespace

// The text repeats by hand the limits and defaults that parse applies, so a change to one needs
// the same change in the other.
const char* CommandLine::usage() {
  return "usage: qorvane [options]\n"
         "Shows where the Sun, the Moon and the planets stand over the Earth.\n"
         "\n"
         "  --headless          render off screen (no display needed); every frame is\n"
         "                      1/60 s of game time, run as fast as it can be drawn;\n"
         "                      it ends after --frames or with the --input-script,\n"
         "                      else 60 frames after the loading screen has gone\n"
         "  --frames N          quit after N frames, counted from the first frame after\n"
         "                      the loading screen (the log says when it went)\n"
         "  --screenshot FILE   write the last frame as a PNG image\n"
         "  --size WxH          window size in pixels (default 540x1080)\n"
         "  --safe-area TOP,BOTTOM  pixels at the window's top and bottom that the\n"
         "                      controls keep out of, as around a phone's notch\n"
         "  --data-dir DIR      folder for settings and caches\n"
         "                      (default: $XDG_DATA_HOME/qorvane or ~/.local/share/qorvane)\n"
         "  --time-zone ZONE    device time zone, an IANA name (default: $TZ or the system's)\n"
         "  --now TIME          start the device clock at this UTC moment, e.g.\n"
         "                      2024-06-21T12:00:00Z, from 0001-01-02 to 9999-12-30; it\n"
         "                      runs on from there (with --headless 1/60 s a frame, from\n"
         "                      the real now without --now)\n"
         "  --place LAT,LON     pin the observer there (degrees, north and east positive)\n"
         "                      and save it, as the coordinate dialog does\n"
         "  --lang LANG         interface language: en or ar (saved as the choice)\n"
         "  --locate-me         ask the machine's location service for the place at start\n"
         "                      and pin it, as the locate-me button does\n"
         "  --weather           switch the weather view on at start, as the weather\n"
         "                      button does: the forecast for the place from the\n"
         "                      service in QORVANE_WEATHER_URL and QORVANE_WEATHER_KEY\n"
         "                      (or ~/.config/qorvane/weather.conf), cached for 40 min\n"
         "  --grant LIST        answer these permission requests with yes for this run,\n"
         "                      without asking: location, notifications, storage,\n"
         "                      separated by commas\n"
         "  --deny LIST         answer them with no for this run\n"
         "  --heading DEG       the compass heading, degrees from north (0 to 360), for\n"
         "                      the compass mode instead of the machine's own compass\n"
         "                      (iio-sensor-proxy's; never used headless)\n"
         "  --open WINDOW       open a window at start as its button does: time-picker,\n"
         "                      rise-set, moon-events, alert or screenshot; with\n"
         "                      --headless and neither --frames nor --input-script\n"
         "                      the run lasts 60 frames, the window shown\n"
         "  --body NAME         the rise-set window's body: sun, moon, mercury, venus,\n"
         "                      mars, jupiter or saturn (default: the one in focus)\n"
         "  --year N            the moon-events window's year, 1 to 9999 (default: the\n"
         "                      clock's)\n"
         "  --tab TAB           the moon-events window's tab: phases (default) or distance\n"
         "  --pictures-dir DIR  the pictures folder the screenshot window saves into (in\n"
         "                      its album \"Qorvane App\"; default: xdg-user-dir PICTURES)\n"
         "  --wallpaper         run as the desktop's live wallpaper: the map alone, full\n"
         "                      screen below every other window, 5 frames a second once\n"
         "                      10 s have passed\n"
         "  --preview           with --wallpaper: the wallpaper's preview in a normal\n"
         "                      window, 60 frames a second, with the panel whose sliders\n"
         "                      frame the map (zoom, position, rotation; kept in\n"
         "                      Wallpaper.sdat in the data folder)\n"
         "  --input-script FILE do what FILE says, a line at a time: wait, tap, drag,\n"
         "                      pinch, wheel, key, type, memory, pause, resume (see the\n"
         "                      README); the run ends one frame after its last line, or\n"
         "                      after --frames when given; over the map it begins once\n"
         "                      the loading screen has gone\n"
         "  --fire-reminder ID  post the reminder ID if it is still pending (a reminder\n"
         "                      set in the reminder dialog) and exit; the user's timer\n"
         "                      of the reminder runs this at its moment, with --data-dir\n"
         "  --dump-ui FILE      write the interface of the last frame as JSON: each\n"
         "                      element's name path, kind, text, rectangle and state\n"
         "  --log FILE          write the log to FILE (- for standard error), each line\n"
         "                      after the number of its frame in brackets\n"
         "  --demo-ui           show the interface toolkit's sample window\n"
         "  --demo-render       show the renderer's sample scene (sprite, line, texts)\n"
         "  --help              show this text\n"
         "\n"
         "On the map: drag inside the disc to wind time (a flick keeps it spinning, a press\n"
         "stops it), drag the ring around it to turn the map. Without a touchscreen the\n"
         "mouse wheel pinches (zooms) and a right-button drag pans, as two fingers would.\n"
         "\n"
         "A snapshot without a display:\n"
         "  qorvane --headless --frames 3 --screenshot shot.png\n"
         "A script run without a display, and what the interface showed at its end:\n"
         "  qorvane --headless --input-script s.txt --dump-ui ui.json\n"
         "The Sun's rise, transit and set at a place, as the window shows them:\n"
         "  qorvane --headless --now 2024-03-20T12:00:00Z --place 21.4225,39.8262 \\\n"
         "          --open rise-set --body sun --dump-ui ui.json --screenshot rs.png\n"
         "A bad option or value is named on one line (exit status 2), and so is the line\n"
         "of an input script that cannot be read; a line that cannot run, such as a tap on\n"
         "a name that matches nothing, stops the run with such an error (exit status 1).\n";
}

// Stops at the first error and returns with error set. The other fields then hold only what was
// read before it, so error must be looked at first.
CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine cl;
  // Holds the options that take a value; plain switches such as --headless are not entered and may
  // be repeated.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    // A reference to the option itself: it still names the option after value() has moved i on,
    // which the error messages below rely on.
    const std::string& a = args[i];
    // The value after an option. A missing or empty one, or the next option in its place (a
    // value forgotten), is refused; so is an option given twice, where it is unclear which
    // value was meant.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (!given.insert(a).second) {
        cl.error = a + " given twice";
        return std::nullopt;
      }
      // Only two dashes count as the next option. A value may start with a single one, as in
      // --place -33.9,18.4 or --log -.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
        cl.error = a + " needs " + what;
        return std::nullopt;
      }
      // Moving i here makes the loop skip the value, which would otherwise be read as an argument
      // of its own.
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      // The loop goes on after this, so a mistake in a later option is still reported.
      cl.help = true;
    } else if (a == "--demo-ui") {
      cl.demo_ui = true;
    } else if (a == "--demo-render") {
      cl.demo_render = true;
    } else if (a == "--headless") {
      cl.host.headless = true;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      if (!v) return cl;
      // A negative count means that --frames was not given. At the end of parse, a headless run
      // without an input script or --help then gets kOpenFrames.
      if (!parse_int(*v, cl.host.frames) || cl.host.frames < 1) {
        cl.error = "--frames needs a positive whole number, not '" + *v + "'";
        return cl;
      }
    } else if (a == "--screenshot") {
      auto v = value("a file name");
      if (!v) return cl;
      cl.host.screenshot = *v;
    } else if (a == "--fire-reminder") {
      auto v = value("a reminder id");
      if (!v) return cl;
      // Up to 32 digits, with small letters only: 3fa9 passes and 3FA9 does not. value() has
      // already refused an empty id.
      const bool hex =
          v->size() <= 32 && v->find_first_not_of("0123456789abcdef") == std::string::npos;
      if (!hex) {
        cl.error = "--fire-reminder needs a reminder id (hexadecimal digits), not '" + *v + "'";
        return cl;
      }
      cl.fire_reminder = *v;
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return cl;
      cl.host.data_dir = *v;
    } else if (a == "--time-zone") {
      auto v = value("a zone name");
      if (!v) return cl;
      cl.time_zone = *v;
    } else if (a == "--now") {
      auto v = value("a UTC moment");
      if (!v) return cl;
      cl.now_ticks = parse_utc(*v);
      if (!cl.now_ticks) {
        cl.error = "--now needs a UTC moment like 2024-06-21T12:00:00Z, not '" + *v + "'";
        return cl;
      }
      // Tested after the form, so a well-written moment outside the range, such as
      // 0001-01-01T00:00:00Z, gets a message about the range and not about its spelling.
      if (*cl.now_ticks < kFirstNowTicks || *cl.now_ticks > kLastNowTicks) {
        cl.error = std::string(
                       "--now needs a moment from 0001-01-02T00:00:00Z to 9999-12-30T23:59:59Z, "
                       "the days the app can show, not '") +
                   *v + "'";
        return cl;
      }
    } else if (a == "--place") {
      auto v = value("LAT,LON");
      if (!v) return cl;
      size_t comma = v->find(',');
      Place p;
      // The comma is tested first, because the parts are cut at it. A second comma stays in the
      // longitude's text, where parse_float refuses it, and so is a space after the comma.
      if (comma == std::string::npos || !parse_float(v->substr(0, comma), p.lat) ||
          !parse_float(v->substr(comma + 1), p.lon) || std::fabs(p.lat) > 90 ||
          std::fabs(p.lon) > 180) {
        cl.error =
            "--place needs LAT,LON in degrees (latitude -90 to 90, longitude -180 to "
            "180), not '" +
            *v + "'";
        return cl;
      }
      // Stored only once both numbers have passed, so a place is never half set.
      cl.place = p;
    } else if (a == "--lang") {
      auto v = value("a language");
      if (!v) return cl;
      if (*v != "en" && *v != "ar") {
        cl.error = "--lang needs en or ar, not '" + *v + "'";
        return cl;
      }
      cl.lang = *v;
    } else if (a == "--locate-me") {
      cl.locate_me = true;
    } else if (a == "--weather") {
      cl.weather = true;
    } else if (a == "--wallpaper") {
      cl.wallpaper = true;
    } else if (a == "--preview") {
      cl.preview = true;
    } else if (a == "--grant" || a == "--deny") {
      auto v = value("a list of permissions");
      if (!v) return cl;
      std::string why;
      // An empty list stands for failure here, and why then holds the reason for the message.
      std::vector<std::string> names = platform::PermissionStore::parse_short_names(*v, &why);
      if (names.empty()) {
        cl.error = a + ": " + why;
        return cl;
      }
      (a == "--grant" ? cl.grant : cl.deny) = std::move(names);
    } else if (a == "--heading") {
      auto v = value("degrees");
      if (!v) return cl;
      float deg = 0;
      // Both ends are accepted, although 0 and 360 are the same direction.
      if (!parse_float(*v, deg) || deg < 0 || deg > 360) {
        cl.error = "--heading needs degrees from 0 to 360, not '" + *v + "'";
        return cl;
      }
      cl.heading = deg;
    } else if (a == "--open") {
      auto v = value("a window");
      if (!v) return cl;
      if (*v != "time-picker" && *v != "rise-set" && *v != "moon-events" && *v != "alert" &&
          *v != "screenshot") {
        cl.error = "--open needs time-picker, rise-set, moon-events, alert or screenshot, not '" +
                   *v + "'";
        return cl;
      }
      cl.open = *v;
    } else if (a == "--body") {
      auto v = value("a body");
      if (!v) return cl;
      // The kernel's codes of the bodies the window has toggles for.
      static const std::pair<const char*, int> kBodies[] = {
          {"sun", 4},  {"moon", 1},    {"mercury", 3}, {"venus", 2},
          {"mars", 5}, {"jupiter", 6}, {"saturn", 7}};
      for (const auto& [name, code] : kBodies)
        if (*v == name) cl.body = code;
      // 0 means no body, which works because none of the codes above is 0. The field is still 0
      // before the search, since a second --body has already been refused.
      if (cl.body == 0) {
        cl.error =
            "--body needs sun, moon, mercury, venus, mars, jupiter or saturn, not '" + *v + "'";
        return cl;
      }
    } else if (a == "--year") {
      auto v = value("a year");
      if (!v) return cl;
      // Years start at 1, which leaves 0 free to mean that --year was not given; the tests after
      // the loop use this.
      if (!parse_int(*v, cl.year) || cl.year < 1 || cl.year > 9999) {
        cl.error = "--year needs a year from 1 to 9999, not '" + *v + "'";
        return cl;
      }
    } else if (a == "--tab") {
      auto v = value("a tab");
      if (!v) return cl;
      if (*v != "phases" && *v != "distance") {
        cl.error = "--tab needs phases or distance, not '" + *v + "'";
        return cl;
      }
      cl.tab = *v;
    } else if (a == "--pictures-dir") {
      auto v = value("a folder");
      if (!v) return cl;
      cl.pictures_dir = *v;
    } else if (a == "--input-script" || a == "--dump-ui" || a == "--log") {
      auto v = value("a file name");
      if (!v) return cl;
      (a == "--input-script" ? cl.input_script : a == "--dump-ui" ? cl.dump_ui : cl.log) = *v;
    } else if (a == "--size") {
      auto v = value("WIDTHxHEIGHT");
      if (!v) return cl;
      size_t x = v->find('x');
      int w = 0, h = 0;
      // Splits at the first small x: 540x1080 gives 540 and 1080. In 540x1080x2 the height would
      // be 1080x2, which parse_int refuses.
      if (x == std::string::npos || !parse_int(v->substr(0, x), w) ||
          !parse_int(v->substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
        cl.error = "--size needs WIDTHxHEIGHT between 16 and 8192, not '" + *v + "'";
        return cl;
      }
      cl.host.width = w;
      cl.host.height = h;
    } else if (a == "--safe-area") {
      auto v = value("TOP,BOTTOM");
      if (!v) return cl;
      size_t comma = v->find(',');
      // Read into local variables first, so the safe area changes only when both numbers are good.
      int top = -1, bottom = -1;
      if (comma == std::string::npos || !parse_int(v->substr(0, comma), top) ||
          !parse_int(v->substr(comma + 1), bottom) || top < 0 || bottom < 0 || top > 4096 ||
          bottom > 4096) {
        cl.error = "--safe-area needs TOP,BOTTOM pixels between 0 and 4096, not '" + *v + "'";
        return cl;
      }
      cl.safe_top = top;
      cl.safe_bottom = bottom;
    } else if (a.starts_with("-")) {
      // Reached only after every known option has been compared, so a new option needs its branch
      // above this one.
      cl.error = "unknown option '" + a + "' (see --help)";
      return cl;
    } else {
      cl.error = "unexpected argument '" + a + "': qorvane takes options only (see --help)";
      return cl;
    }
  }
  // From here on the options are checked against each other, which has to wait until all of them
  // have been read.
  for (const std::string& name : cl.grant)
    if (std::find(cl.deny.begin(), cl.deny.end(), name) != cl.deny.end()) {
      // Shows only the part of the name after its last dot. A name without a dot is shown whole,
      // because npos plus 1 wraps to 0.
      cl.error = "--grant and --deny both name " + name.substr(name.rfind('.') + 1);
      return cl;
    }
  if (cl.demo_ui && cl.demo_render) {
    cl.error = "--demo-ui and --demo-render exclude each other";
    return cl;
  }
  // --body has an effect only in the rise-set window, so elsewhere it is refused instead of being
  // silently ignored.
  if (cl.body != 0 && cl.open != "rise-set") {
    cl.error = "--body goes with --open rise-set";
    return cl;
  }
  if ((cl.year != 0 || !cl.tab.empty()) && cl.open != "moon-events") {
    // When both were given without the window, the message names --year.
    cl.error = std::string(cl.year != 0 ? "--year" : "--tab") + " goes with --open moon-events";
    return cl;
  }
  // Tested after the rule that the two demos exclude each other, so at most one of them is on
  // here.
  if (!cl.open.empty() && (cl.demo_ui || cl.demo_render)) {
    cl.error = "--open opens a window over the map, which --demo-ui and --demo-render replace";
    return cl;
  }
  if (cl.preview && !cl.wallpaper) {
    cl.error = "--preview goes with --wallpaper";
    return cl;
  }
  if (cl.wallpaper &&
      (!cl.open.empty() || cl.weather || cl.locate_me || cl.demo_ui || cl.demo_render)) {
    cl.error =
        "--wallpaper shows the map alone, without --open, --weather, --locate-me, --demo-ui or "
        "--demo-render";
    return cl;
  }
  // Only the real wallpaper goes below the other windows; its preview is a normal window.
  cl.host.desktop_background = cl.wallpaper && !cl.preview;
  // Off screen nobody can close the window, and the picture and the dump come at the end.
  if (cl.host.headless && cl.host.frames < 0 && cl.input_script.empty() && !cl.help)
    cl.host.frames = kOpenFrames;
  return cl;
}

namespace {

namespace fs = std::filesystem;

// Why `dir` cannot be the data folder, or empty: it must be a folder, or not be there yet with
// a folder as the nearest part of its path that is (the host makes the missing ones).
std::string folder_problem(const std::string& dir) {
  // Climbs from the folder towards the root and decides at the first part that exists. For
  // /data/a/b with only /data there, /data settles it: a folder is fine, a file is named in the
  // message.
  std::error_code ec;
  for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
    // With ec given, a path that cannot be looked at does not throw; it counts as not there and
    // the climb goes on.
    const fs::file_status st = fs::status(p, ec);
    if (fs::exists(st)) {
      if (fs::is_directory(st)) return "";
      // Names the blocking part as well when it is not the folder the user typed but one above it.
      return p == fs::path(dir) ? dir + " is a file, not a folder"
                                : dir + ": " + p.string() + " is a file, not a folder";
    }
    // The root is its own parent, so without this the loop would never end. A relative path ends
    // by becoming empty instead.
    if (p == p.parent_path()) break;
  }
  return "";
}

// Why a file cannot be written at `file` at the end of the run, or empty.
std::string file_problem(const std::string& option, const std::string& file) {
  // An existing file passes: only a folder in its place, or a missing folder around it, is a
  // problem.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return option + " " + file + " is a folder, not a file";
  const fs::path parent = fs::path(file).parent_path();
  // A bare name such as shot.png has an empty parent and means the current folder; is_directory
  // would say no to an empty path.
  if (!parent.empty() && !fs::is_directory(parent, ec))
    return option + ": there is no folder for " + file;
  return "";
}

bool known_zone(const std::string& name) {
  try {
    // locate_zone throws for a name it does not know instead of returning null, so the handler
    // below is what gives the usual no.
    return date::locate_zone(name) != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Finds problems with names and paths that depend on the machine, before a run whose picture and
// dump are written only at its end. Returns the first problem found, or an empty string; options
// that were not given are empty and are skipped.
std::string CommandLine::check_against_system() const {
  if (!time_zone.empty() && !known_zone(time_zone))
    return "--time-zone needs an IANA zone name such as Asia/Riyadh, not '" + time_zone + "'";
  if (!host.data_dir.empty()) {
    if (std::string why = folder_problem(host.data_dir); !why.empty()) return "--data-dir " + why;
  }
  // Pairs each option's name with a pointer to its field, so both files go through the same test
  // and the message names the right option.
  for (const auto& [option, file] :
       {std::pair{"--screenshot", &host.screenshot}, std::pair{"--dump-ui", &dump_ui}}) {
    if (file->empty()) continue;
    if (std::string why = file_problem(option, *file); !why.empty()) return why;
  }
  return "";
}

}  // namespace qv::app
