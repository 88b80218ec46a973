/*
 * Keeps one process-wide table of names indexed by layer number, filled with the built-in names on
 * first use, and searches it to turn names into indices and mask bits.
 */
#include "engine/core/layers.h"

#include <array>

#include "engine/core/log.h"

namespace qv::engine {
namespace {
std::array<std::string, Layers::kCount>& names() {
  static std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[Layers::kDefault] = "Default";
    t[Layers::kTransparentFx] = "TransparentFX";
    t[Layers::kIgnoreRaycast] = "Ignore Raycast";
    t[Layers::kWater] = "Water";
    t[Layers::kUi] = "UI";
    return t;
  }();
  return table;
}
}  // namespace

void Layers::define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::warning("layer index out of range: " + std::to_string(layer));
    return;
  }
  names()[layer] = std::move(name);
}

int Layers::layer(std::string_view name) {
  // The lowest index wins when layers share a name. An empty name is refused because unnamed slots
  // hold empty strings and would match.
  for (int i = 0; i < kCount; ++i)
    if (!name.empty() && names()[i] == name) return i;
  return -1;
}

const std::string& Layers::name(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names()[layer] : none;
}

uint32_t Layers::mask(std::initializer_list<std::string_view> layer_names) {
  uint32_t m = 0;
  // Unknown names add no bit; "Water" (4) and "UI" (5) give 16 + 32 = 48 under the built-in names.
  for (auto n : layer_names)
    if (int l = layer(n); l >= 0) m |= 1u << l;
  return m;
}

}  // namespace qv::engine
