/*
 * Builds what the pin mode shows: a picker object with two text labels, and a target ring drawn in
 * code. The labels live under the picker and appear with it, while the ring hangs on the
 * observer's pin so that it moves along. ChooseLocation on the picker receives the ring and both
 * labels, and the labels are also returned for the layout to place.
 */
#include "content/scenes/pin_mode_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "location/choose_location.h"
#include "ui/custom_canvs.h"
#include "ui/readout_scale.h"
#include "ui/text/text_mesh_sink.h"

namespace qv::content {
namespace {

using namespace qv::engine;

constexpr int kLabelOrder = 45;
constexpr float kLandscapeScale = 1.5f;

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The mode's pin sprite: a white target ring with four ticks around the pin, on a dark halo.
std::shared_ptr<Sprite> target_sprite() {
  // Drawn at the first call and shared by later ones.
  static std::shared_ptr<Sprite> sprite = [] {
    const int n = 128;
    auto tex = std::make_shared<Texture2D>(n, n);
    const float px = 2.0f / n;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float ring = smooth01(0.6f - px, 0.6f + px, r) * (1 - smooth01(0.7f - px, 0.7f + px, r));
        bool on_axis = std::fabs(dx) < 0.035f || std::fabs(dy) < 0.035f;
        // The ticks start at 0.74, just outside the ring's edge at 0.7, which leaves a small gap.
        float tick = on_axis ? smooth01(0.74f, 0.76f, r) * (1 - smooth01(0.95f, 0.97f, r)) : 0;
        float halo = smooth01(0.5f, 0.6f, r) * (1 - smooth01(0.72f, 0.85f, r)) * 0.5f;
        float a = std::max(ring, tick);
        // White and halo are not blended: a pixel takes the dark halo only where ring and ticks
        // are practically absent.
        Color c = a > 0.01f ? Color{1, 1, 1, a} : Color{0, 0, 0, halo};
        tex->set_pixel(x, y, c);
      }
    tex->apply();
    tex->set_name("Pin Target");
    // Pixels per unit: 128 / (128 / 0.9) makes the sprite 0.9 units wide, whatever n is.
    return Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, n / 0.9f);
  }();
  return sprite;
}

TextMesh* label(Object* parent, const char* name, float em, Color color, Vec2 phone, Vec2 wide) {
  // The y of -100 is only a starting point; the place comes from the percentages given to
  // CustomCanvs below.
  Object* o = make_object(name, parent, {0, -100, 0});
  TextMeshSink::Add(*o);
  auto* t = o->get_component<TextMesh>();
  t->font_size = 48;
  // Cancels the font size, so `em` alone sets the height: 0.3 gives 0.0625, and 48 * 0.0625 / 10
  // is 0.3 again.
  t->character_size = em * 10 / 48;
  t->anchor = TextAnchor::MiddleCenter;
  t->alignment = TextAlignment::Center;
  t->color = color;
  t->sorting_order = kLabelOrder;
  auto* canvs = o->add_component<CustomCanvs>();
  canvs->modifyAngle = ModifyAngle::WidthAndHight;
  canvs->XPercentage = phone.x;
  canvs->YPercentage = phone.y;
  canvs->HasLandscape = true;
  canvs->LandscapeX = wide.x;
  canvs->LandscapeY = wide.y;
  o->add_component<ReadoutScale>()->Landscape = kLandscapeScale;
  return t;
}

}  // namespace

PinModeObjects build_pin_mode_objects(const MapObjects& map, Object* parent) {
  PinModeObjects pm;
  pm.picker = make_object("Location Picker", parent);
  pm.picker->set_active(false);

  // Not a child of the picker, so the picker's inactive state does not cover it and it needs its
  // own set_active(false) below. The small negative z puts it just in front of the pin.
  Object* target = make_object("Pin Target", map.pin, {0, 0, -0.01f});
  auto* sr = target->add_component<SpriteRenderer>();
  sr->set_sprite(target_sprite());
  sr->sorting_order = kLabelOrder;
  target->set_active(false);

  TextMesh* coordinates =
      label(pm.picker, "Pin Coordinates", 0.3f, {1, 1, 1, 1}, {50, 75.4f}, {50, 94.5f});
  TextMesh* zone =
      label(pm.picker, "Pin Zone", 0.24f, {1, 0.85f, 0.45f, 1}, {50, 72.1f}, {50, 89.5f});

  auto* cl = pm.picker->add_component<ChooseLocation>();
  cl->LocationPointPar = target;
  cl->LonLat = coordinates;
  cl->TZonText = zone;
  // The ring is left out: it follows the pin, not a screen percentage.
  pm.laid_out = {&coordinates->object(), &zone->object()};
  return pm;
}

}  // namespace qv::content
