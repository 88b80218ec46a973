// The 32 object layers and their names. Cameras cull by layer masks (bit i = layer i).
//
//   Layers::define(8, "Earth");
//   int earth = Layers::layer("Earth");          // 8, or -1 when no layer has that name
//   uint32_t mask = Layers::mask({"Earth", "Sun"});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv::engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // The engine's built-in layers; the others are free for content to name.
  static constexpr int kDefault = 0, kTransparentFx = 1, kIgnoreRaycast = 2, kWater = 4, kUi = 5;

  static void define(int layer, std::string name);
  static int layer(std::string_view name);
  static const std::string& name(int layer);
  static uint32_t mask(std::initializer_list<std::string_view> names);
};

}  // namespace qv::engine
