// SpritesWeather: the weather icons, one texture for each group of the service's condition
// codes, and the default icon for every other code.
//
// The set is described by the text resource "weatherIcons" (assets/weatherIcons.txt): the icon
// font to draw from ("font <resource>") and, for each slot 0..9 and for "default", the glyph's
// codepoint in hexadecimal. Load() draws each glyph white on transparent into a square texture
// of its own (alpha = the glyph's coverage), so a material tints it with "_Color". A font or a
// glyph that cannot be had is logged once and leaves that icon null (drawn plain white).
// Which slot a code takes:
//   800 → 0 · 300-302, 310-314, 321, 520-522, 531 → 2 · 801, 802 → 3 · 500-504 → 4 ·
//   200-202, 210-212, 221, 230-232 → 5 · 803, 804 → 6 · 701, 711, 721, 731, 741, 751, 761, 762,
//   771, 781 → 8 · 511, 600-602, 611-613, 615, 616, 620-622 → 9 · anything else → DefultText.
// Slots 1 and 7 are loaded but no code takes them.
// What it does not do: choose by day or night, animate.
//
//   std::shared_ptr<SpritesWeather> icons = SpritesWeather::Load("weatherIcons");
//   material->set_texture("_MainTex", icons->GetIcon(804));   // WeatherIcons[6]
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace qv {

class SpritesWeather {
 public:
  static constexpr int kIcons = 10;
  // Pixels of an icon texture's side.
  static constexpr int kIconSize = 128;

  std::vector<std::shared_ptr<engine::Texture2D>> WeatherIcons;
  std::shared_ptr<engine::Texture2D> DefultText;

  // The icon of a condition code.
  std::shared_ptr<engine::Texture2D> GetIcon(int IdIcon) const;
  // The slot of a condition code, or -1 for the default icon.
  static int IconSlot(int IdIcon);

  // The set the text resource `resource` describes; never null (missing icons stay null).
  static std::shared_ptr<SpritesWeather> Load(const std::string& resource);
};

}  // namespace qv
