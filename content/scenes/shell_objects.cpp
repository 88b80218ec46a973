/*
 * Creates the settings object with its four signal pictures and a hidden indicator that starts at
 * level 0. With a map, it also installs the link through which the shell reaches the scene.
 */
#include "content/scenes/shell_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "shell/app_settings.h"
#include "shell/shell_link.h"
#include "ui/app_shell_link.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// The accuracy indicator's picture of `level` (0..3): three rising bars, the first `level` lit.
std::shared_ptr<Sprite> signal_sprite(int level) {
  const int w = 48, h = 40;
  auto tex = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->set_pixel(x, y, Color{0, 0, 0, 0});
  for (int bar = 0; bar < 3; ++bar) {
    // Bars start at x 4, 19 and 34 and are 11 wide, so the last ends at 45 of 48. Their tops are
    // 12, 24 and 36; at level 2 the first two are green.
    const int x0 = 4 + bar * 15, top = 12 + bar * 12;
    const Color c = bar < level ? Color{0.35f, 0.9f, 0.45f, 1} : Color{0.55f, 0.58f, 0.65f, 0.6f};
    for (int y = 2; y < std::min(top, h - 2); ++y)
      for (int x = x0; x < x0 + 11; ++x)
        tex->set_pixel(x, y, c);
  }
  tex->apply();
  tex->set_name("Compass Signal " + std::to_string(level));
  return Sprite::create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                        w / 0.3f);
}

}  // namespace

Object* build_shell_object(bool with_map) {
  Object* shell = Object::create(AppSettings::kObjectName);
  auto* settings = shell->add_component<AppSettings>();
  for (int level = 0; level < 4; ++level)
    settings->CompassSignals[static_cast<size_t>(level)] = signal_sprite(level);
  // A child of its own, so hiding the indicator leaves AppSettings active.
  Object* signal = Object::create("Compass Signal", shell);
  settings->Signal = signal->add_component<SpriteRenderer>();
  settings->Signal->set_sprite(settings->CompassSignals[0]);
  signal->set_active(false);
  if (with_map) {
    // Static because its address is handed to ShellLink and must outlive this call; repeated
    // builds install the same link.
    static AppShellLink link;
    ShellLink::install(&link);
  }
  return shell;
}

}  // namespace qv::content
