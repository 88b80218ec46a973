/*
 * Builds a fixed scene that exercises the sprite, line and text renderers under one orthographic
 * camera. The sprite's texture is computed pixel by pixel, so no image file is read for it. The
 * objects are stacked down the y axis at z = 0, inside the camera's ten-unit height.
 */
#include "engine/render/demo_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace qv::engine {
namespace {

// A sun-like disc: warm centre fading to the rim, transparent outside.
std::shared_ptr<Texture2D> make_disc_texture() {
  constexpr int n = 128;
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Adding 0.5 samples pixel centres, so x runs evenly from about -0.992 to 0.992 and the disc
      // is symmetrical.
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // The radius is 64 pixels, so this is the distance to the rim in pixels: half a pixel inside
      // gives alpha 0.5, and the corners, where r exceeds 1, clamp to 0.
      float edge = std::clamp((1.0f - r) * n / 2, 0.0f, 1.0f);  // one-pixel soft rim
      t->set_pixel(x, y, {1.0f, 0.85f - 0.35f * r, 0.25f * (1 - r), edge});
    }
  t->set_name("demo disc");
  t->apply();
  return t;
}

}  // namespace

void build_render_demo_scene() {
  auto* cam_object = Object::create("Main Camera");
  // Camera::main() finds a camera by this tag alone.
  cam_object->set_tag("MainCamera");
  // Looking along +z from here, the camera has the objects at z = 0 ten units ahead, between its
  // default clip distances of 0.3 and 1000.
  cam_object->transform().set_position({0, 0, -10});
  auto* cam = cam_object->add_component<Camera>();
  cam->orthographic_size = 5;
  cam->background_color = Color::rgba(12, 20, 40);

  auto* sprite_object = Object::create("Demo Sprite");
  sprite_object->transform().set_position({0, 2.2f, 0});
  auto* sprite = sprite_object->add_component<SpriteRenderer>();
  // The rectangle covers the whole texture, so it must change along with n in make_disc_texture().
  sprite->set_sprite(Sprite::create(make_disc_texture(), {0, 0, 128, 128}, {0.5f, 0.5f}, 64));

  auto* line_object = Object::create("Demo Line");
  auto* line = line_object->add_component<LineRenderer>();
  std::vector<Vec3> points;
  // Both ends are included, giving 61 points from x = -2.2 to 2.2. The middle one, i = 30, is at x
  // = 0 and y = -0.2. In a 540×1080 view the half-width is 2.5, so the points stay in sight.
  for (int i = 0; i <= 60; ++i) {
    float x = -2.2f + 4.4f * static_cast<float>(i) / 60;
    points.push_back({x, -0.2f + 0.45f * std::sin(x * 2.4f), 0});
  }
  line->set_positions(std::move(points));
  line->start_width = 0.06f;
  line->end_width = 0.18f;
  line->start_color = Color::rgba(90, 200, 255);
  line->end_color = Color::rgba(255, 120, 200);

  auto* text_object = Object::create("Demo Text");
  // Below the wave, whose lowest points are near y = -0.65.
  text_object->transform().set_position({0, -1.6f, 0});
  auto* text = text_object->add_component<TextMesh>();
  text->text = "Sun, Moon and planets";
  text->font_size = 48;
  text->character_size = 0.07f;
  text->anchor = TextAnchor::MiddleCenter;
  text->alignment = TextAlignment::Center;

  auto* arabic_object = Object::create("Demo Arabic Text");
  arabic_object->transform().set_position({0, -2.8f, 0});
  auto* arabic = arabic_object->add_component<TextMesh>();
  // "الشمس القمر" shaped and in visual order (left to right on screen): the Moon's word, reversed,
  // then the Sun's.
  arabic->text = "\uFEAE\uFEE4\uFED8\uFEDF\uFE8D \uFEB2\uFEE4\uFEB8\uFEDF\uFE8D";
  arabic->font_size = 48;
  arabic->character_size = 0.09f;
  arabic->anchor = TextAnchor::MiddleCenter;
  arabic->alignment = TextAlignment::Center;
  arabic->color = Color::rgba(255, 220, 120);
}

}  // namespace qv::engine
