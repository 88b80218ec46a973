#include "apps/qorvane/command_line.h"

#include <charconv>

namespace qv::app {
namespace {

bool parse_int(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::usage() {
  return "usage: qorvane [options]\n"
         "Shows where the Sun, the Moon and the planets stand over the Earth.\n"
         "\n"
         "  --headless          render off screen (no display needed)\n"
         "  --frames N          quit after N frames\n"
         "  --screenshot FILE   write the last frame as a PNG image\n"
         "  --size WxH          window size in pixels (default 540x1080)\n"
         "  --data-dir DIR      folder for settings and caches\n"
         "                      (default: $XDG_DATA_HOME/qorvane or ~/.local/share/qorvane)\n"
         "  --time-zone ZONE    device time zone, an IANA name (default: $TZ or the system's)\n"
         "  --demo-ui           show the interface toolkit's sample window\n"
         "  --help              show this text\n"
         "\n"
         "A snapshot without a display:\n"
         "  qorvane --headless --frames 3 --screenshot shot.png\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--demo-ui") {
      cl.demo_ui = true;
    } else if (a == "--headless") {
      cl.host.headless = true;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      if (!v) return cl;
      if (!parse_int(*v, cl.host.frames) || cl.host.frames < 1) {
        cl.error = "--frames needs a positive whole number, not '" + *v + "'";
        return cl;
      }
    } else if (a == "--screenshot") {
      auto v = value("a file name");
      if (!v) return cl;
      cl.host.screenshot = *v;
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return cl;
      cl.host.data_dir = *v;
    } else if (a == "--time-zone") {
      auto v = value("a zone name");
      if (!v) return cl;
      cl.time_zone = *v;
    } else if (a == "--size") {
      auto v = value("WIDTHxHEIGHT");
      if (!v) return cl;
      size_t x = v->find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parse_int(v->substr(0, x), w) ||
          !parse_int(v->substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
        cl.error = "--size needs WIDTHxHEIGHT between 16 and 8192, not '" + *v + "'";
        return cl;
      }
      cl.host.width = w;
      cl.host.height = h;
    } else {
      cl.error = "unknown option '" + a + "' (see --help)";
      return cl;
    }
  }
  return cl;
}

}  // namespace qv::app
