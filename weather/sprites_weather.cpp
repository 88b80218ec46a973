/*
 * Turns a text description into a set of icon textures and answers look-ups by condition code.
 * Load() reads the description from top to bottom, remembers the latest font and has draw_glyph()
 * copy each glyph's coverage out of the font's atlas. GetIcon() then takes a code through
 * IconSlot() to one of those textures or to the default. An icon that could not be drawn travels
 * as a null pointer, so callers must expect null.
 */
#include "weather/sprites_weather.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/resources/resources.h"

namespace qv {
namespace {

using engine::Texture2D;

// The glyph `codepoint` of `font`, white with its coverage as alpha, centred in a square.
std::shared_ptr<Texture2D> draw_glyph(engine::Font& font, char32_t codepoint) {
  if (!font.has_glyph(codepoint)) return nullptr;
  // With a side of 128 the pad is 8, so the glyph is asked for at size 112.
  const int pad = SpritesWeather::kIconSize / 16;
  engine::FontAtlas& atlas = font.atlas(SpritesWeather::kIconSize - 2 * pad);
  const engine::Glyph g = atlas.glyph(codepoint);
  const Texture2D& pixels = atlas.pixels();
  const int side = SpritesWeather::kIconSize;
  auto icon = std::make_shared<Texture2D>(side, side);
  // Transparent pixels are white too, so blending between neighbouring pixels cannot darken the
  // glyph's edge.
  std::vector<engine::Color32> out(static_cast<size_t>(side) * side, {255, 255, 255, 0});
  const int x0 = (side - g.width) / 2, y0 = (side - g.height) / 2;
  const std::vector<uint8_t>& coverage = pixels.raw_data();
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      // A glyph larger than the icon makes x0 or y0 negative; the overhang is cut here instead of
      // being written outside the buffer.
      if (tx < 0 || ty < 0 || tx >= side || ty >= side) continue;
      const size_t from = static_cast<size_t>(g.y + y) * pixels.width() + (g.x + x);
      out[static_cast<size_t>(ty) * side + tx].a = coverage[from];
    }
  icon->set_pixels32(out);
  icon->set_wrap_mode(engine::WrapMode::Clamp);
  icon->apply();
  return icon;
}

bool any_of(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

int SpritesWeather::IconSlot(int c) {
  if (c == 800) return 0;
  if (any_of(c, {300, 301, 302, 310, 311, 312, 313, 314, 321, 520, 521, 522, 531})) return 2;
  if (c == 801 || c == 802) return 3;
  // The range stops at 504, so 511 falls through to slot 9.
  if (c >= 500 && c <= 504) return 4;
  if (any_of(c, {200, 201, 202, 210, 211, 212, 221, 230, 231, 232})) return 5;
  if (c == 803 || c == 804) return 6;
  if (any_of(c, {701, 711, 721, 731, 741, 751, 761, 762, 771, 781})) return 8;
  if (any_of(c, {511, 600, 601, 602, 611, 612, 613, 615, 616, 620, 621, 622})) return 9;
  return -1;
}

std::shared_ptr<engine::Texture2D> SpritesWeather::GetIcon(int IdIcon) const {
  const int slot = IconSlot(IdIcon);
  // The size check also covers a set not made by Load(), whose WeatherIcons is empty.
  if (slot < 0 || slot >= static_cast<int>(WeatherIcons.size())) return DefultText;
  return WeatherIcons[slot];
}

std::shared_ptr<SpritesWeather> SpritesWeather::Load(const std::string& resource) {
  auto set = std::make_shared<SpritesWeather>();
  // Sized before the text is loaded, so a missing resource still gives a full row of null slots.
  set->WeatherIcons.resize(kIcons);
  auto text = engine::Resources::load<engine::TextAsset>(resource);
  if (!text) return set;  // the resources logged it
  std::shared_ptr<engine::Font> font;
  std::istringstream lines(text->text());
  std::string line;
  while (std::getline(lines, line)) {
    // Without a '#', find returns npos and substr keeps the whole line; blank and comment-only
    // lines then fail the two-word read.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string slot, value;
    if (!(words >> slot >> value)) continue;
    if (slot == "font") {
      // A font serves the lines after it, so it must come before the glyphs it draws.
      font = engine::Resources::load<engine::Font>(value);
      continue;
    }
    const char32_t codepoint = static_cast<char32_t>(std::strtoul(value.c_str(), nullptr, 16));
    std::shared_ptr<Texture2D> icon = font ? draw_glyph(*font, codepoint) : nullptr;
    if (!icon)
      engine::Log::warning_once("weatherIcons:" + slot,
                                "The weather icon " + slot + " (U+" + value + ") cannot be drawn");
    if (slot == "default") {
      set->DefultText = icon;
    } else {
      const int i = std::atoi(slot.c_str());
      if (i >= 0 && i < kIcons) set->WeatherIcons[i] = icon;
    }
  }
  return set;
}

}  // namespace qv
