// qorvane: the app. Opens a window (or renders off screen) and runs the scenes.
#include <iostream>
#include <string>
#include <vector>

#include "apps/qorvane/command_line.h"
#include "apps/qorvane/placeholder_renderer.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/world.h"
#include "engine/host/host.h"

int main(int argc, char** argv) {
  using namespace qv;
  auto cl = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!cl.error.empty()) {
    std::cerr << "qorvane: " << cl.error << "\n";
    return 2;
  }
  if (cl.help) {
    std::cout << app::CommandLine::usage();
    return 0;
  }
  if (!cl.host.headless && !engine::Host::display_available()) {
    std::cerr << "qorvane: no display found; for a snapshot run: qorvane --headless --frames 3 "
                 "--screenshot shot.png\n";
    return 1;
  }
  if (!cl.time_zone.empty() && !engine::DateTime::set_device_zone(cl.time_zone)) {
    std::cerr << "qorvane: unknown time zone '" << cl.time_zone << "'\n";
    return 2;
  }

  engine::Host host(cl.host);
  if (!host.open()) {
    std::cerr << "qorvane: " << host.error() << "\n";
    return 1;
  }
  engine::SystemClock clock;
  engine::World world(clock);
  app::PlaceholderRenderer placeholder;
  world.set_render_hook([&] { placeholder.render(host.drawable_width(), host.drawable_height()); });
  return host.run(world);
}
