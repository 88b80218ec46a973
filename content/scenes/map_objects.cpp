#include "content/scenes/map_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/install_location.h"
#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "map/earth_sript.h"
#include "map/map_clock_link.h"
#include "map/match_tranform.h"
#include "shell/app_data.h"
#include "time/time_date.h"
#include "ui/text/text_mesh_sink.h"

namespace qv::content {
namespace {

using namespace qv::engine;

std::shared_ptr<Mesh> disc_quad() {
  static std::shared_ptr<Mesh> mesh = Mesh::quad("Earth Disc", {-0.5f, -0.5f}, {0.5f, 0.5f});
  return mesh;
}

std::shared_ptr<Texture2D> map_picture(const char* name) {
  auto t = Resources::load<Texture2D>(name);
  if (t) t->set_filter_mode(FilterMode::Trilinear);
  return t;
}

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The bar stickers, in the view's units: the planets' pictures (which the disc's registry puts
// at 2.5 times the sticker's unit), the Moon's and the Sun's, the texts' distance from the
// sticker's centre and height, and the order they are drawn in, over the scale's line.
constexpr float kPlanetStickerSize = 0.26f;
constexpr float kMoonStickerSize = 0.3f;
constexpr float kSunStickerSize = 0.36f;
constexpr float kStickerTextY = 0.25f;
constexpr float kStickerTextHeight = 0.13f;
constexpr int kStickerOrder = 30;

float sprite_width(const std::shared_ptr<Sprite>& s) {
  const float w = s ? 2 * s->bounds().extents.x : 0;
  return w > 0 ? w : 1;
}

// A small centred text of a bar sticker (whose unit is `unit` view units), hidden until it is
// written.
void sticker_text(Object* sticker, const char* name, float y, float unit) {
  Object* o = make_object(name, sticker, {0, y / unit, 0});
  TextMeshSink::Add(*o);
  auto* t = o->get_component<TextMesh>();
  t->font_size = 40;
  t->character_size = kStickerTextHeight / unit * 10 / 40;
  t->anchor = TextAnchor::MiddleCenter;
  t->alignment = TextAlignment::Center;
  t->sorting_order = kStickerOrder + 1;
  o->set_active(false);
}

}  // namespace

Object* make_object(const char* name, Object* parent, Vec3 local) {
  Object* o = Object::create(name, parent);
  o->transform().set_local_position(local);
  return o;
}

void define_map_layers() {
  if (Layers::layer("Earth") < 0) Layers::define(8, "Earth");
  if (Layers::layer("Sun") < 0) Layers::define(9, "Sun");
}

void add_content_shaders() {
  static bool added = false;
  if (added) return;
  added = true;
  Shader::add_search_dir(InstallLocation::folder("shaders", QV_CONTENT_SHADER_DIR).string());
}

std::shared_ptr<Sprite> sun_sprite() {
  static std::shared_ptr<Sprite> sprite = [] {
    const int n = 128;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float px = 2.0f / n;
        // A white-hot disc with a darkened limb and a thin golden edge, inside a short warm glow.
        float disc = 1 - smooth01(0.46f - px, 0.46f + px, r);
        float limb = std::sqrt(std::max(0.0f, 1 - (r / 0.46f) * (r / 0.46f)));
        Color face{1.0f, 0.80f + 0.18f * limb, 0.42f + 0.48f * limb, 1};
        // A thin amber edge keeps the disc apart from sunlit deserts and ice.
        float edge = smooth01(0.36f, 0.44f, r);
        face = {face.r * (1 - edge) + 0.95f * edge, face.g * (1 - edge) + 0.45f * edge,
                face.b * (1 - edge) + 0.08f * edge, 1};
        float glow = std::pow(std::max(0.0f, 1 - (r - 0.46f) / 0.54f), 2.0f) * 0.6f;
        Color halo{1.0f, 0.62f, 0.16f, std::clamp(glow, 0.0f, 1.0f)};
        Color c{face.r * disc + halo.r * (1 - disc), face.g * disc + halo.g * (1 - disc),
                face.b * disc + halo.b * (1 - disc), disc + halo.a * (1 - disc)};
        tex->set_pixel(x, y, c);
      }
    tex->apply();
    tex->set_name("Sun Glow");
    // 128 pixels shown 0.75 world units wide at the Sun sticker's scale of 9.323203.
    return Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, n * 9.323203f / 0.75f);
  }();
  return sprite;
}

std::shared_ptr<Sprite> pin_sprite() {
  static std::shared_ptr<Sprite> sprite = [] {
    const int n = 64;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float px = 2.0f / n;
        // A red-orange dot in a white ring, with a dark halo so it reads on day and night alike.
        float dot = 1 - smooth01(0.42f - px, 0.42f + px, r);
        float ring = 1 - smooth01(0.62f - px, 0.62f + px, r);
        float halo = (1 - smooth01(0.62f, 1.0f, r)) * 0.45f;
        Color c = dot > 0.5f    ? Color{1.0f, 0.32f, 0.18f, 1}
                  : ring > 0.5f ? Color{1, 1, 1, 1}
                                : Color{0, 0, 0, halo};
        if (dot <= 0.5f && ring > 0.5f) c.a = 1;
        tex->set_pixel(x, y, c);
      }
    tex->apply();
    tex->set_name("Location Pin");
    return Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, n / 0.26f);
  }();
  return sprite;
}

MapObjects build_map_objects(bool with_bars) {
  define_map_layers();
  add_content_shaders();
  // The clock acts on the map (a jump ends the gestures) through the map's link.
  static MapClockLink clock_link;
  ClockMapLink::install(&clock_link);
  MapObjects m;

  m.camera = make_object("Main Camera", nullptr, {0, 0, -10});
  m.camera->set_tag("MainCamera");
  auto* cam = m.camera->add_component<Camera>();
  // Half the view 4.91 world units wide on a 1:2 phone; the framing keeps it so on any screen.
  cam->orthographic_size = 9.82f;
  cam->background_color = {0.012f, 0.016f, 0.035f, 1};

  make_object("Time Date")->add_component<TimeDate>();
  make_object("Celestial Bodies")->add_component<CelestialBodies>();
  Object* visualizer = make_object("Celestial Visualizer");
  auto* cv = visualizer->add_component<CelestialVisualizer>();
  // The focused body's name tag, above its marker once a tap or the code attaches it.
  Object* tracker = make_object("Tracked Marker", nullptr, {1100, 0, 0});
  Object* name = make_object("Name", tracker, {0, 0.32f, 0});
  TextMeshSink::Add(*name);
  auto* label = name->get_component<TextMesh>();
  label->font_size = 40;
  label->character_size = 0.2f * 10 / 40;
  label->anchor = TextAnchor::LowerCenter;
  label->alignment = TextAlignment::Center;
  label->sorting_order = kStickerOrder + 2;
  cv->TrackedMarker = tracker;

  // The disc: pole child at its centre, prime-meridian child on the longitude-0 ray at the rim.
  m.earth = make_object("Earth", nullptr, kEarthPosition);
  m.earth->set_tag("Earth");
  m.earth->set_layer(Layers::layer("Earth"));
  m.earth->transform().set_local_scale({kEarthScale, kEarthScale, kEarthScale});
  make_object("North Pole", m.earth, {0, 0, 0});
  make_object("Prime Meridian", m.earth, {0.4729f, 0, 0});
  m.earth->add_component<MeshFilter>()->mesh = disc_quad();
  auto material = std::make_shared<Material>(Shader::find("earth"));
  material->set_name("Earth");
  auto* renderer = m.earth->add_component<MeshRenderer>();
  renderer->set_shared_material(material);
  auto* earth = m.earth->add_component<EarthSript>();
  auto day = map_picture("earth");
  earth->Textures = {day, map_picture("night"), day};

  // The pin of the observer's place, where the settings saved it.
  m.pin = make_object("Your Location");
  m.pin->transform().set_position(AppData::position);
  m.pin->add_component<SpriteRenderer>()->set_sprite(pin_sprite());
  earth->YourLocation = m.pin;

  // Markers (Moon first, Sun second) and the stickers drawn over them, in the same order.
  m.pos_container = make_object("Positions");
  m.pos_container->set_tag("posContainer");
  make_object("Moon", m.pos_container)->set_tag("Moon");
  make_object("Sun", m.pos_container)->set_tag("Sun");
  m.stk_container = make_object("Stickers");
  m.stk_container->set_tag("stkContainer");
  Object* moon_sticker = make_object("Moon", m.stk_container);
  moon_sticker->add_component<SpriteRenderer>()->set_sprite(
      CelestialVisualizer::GetSimpleCelestialBodySprite(1));
  Object* sun_sticker = make_object("Sun", m.stk_container);
  sun_sticker->set_layer(Layers::layer("Sun"));
  sun_sticker->add_component<SpriteRenderer>()->set_sprite(sun_sprite());

  if (with_bars) {
    // The season scale's places of the bodies (Moon first, Sun second; the scale lays them out)
    // and their stickers, which follow them. Each sticker has a text over it (the declination)
    // and one under it (the name), hidden until the declination paths show them.
    Object* bar = make_object("Left and Right Bar cont");
    bar->set_tag("SunMoonData");
    Object* moon_bar = make_object("Moon", bar);
    Object* sun_bar = make_object("Sun", bar);
    Object* point = make_object("Point To Objects");
    point->set_tag("SunMoonData");
    Object* bar_stickers = make_object("Stickers", point);
    const float moon_width = sprite_width(CelestialVisualizer::GetSimpleCelestialBodySprite(1));
    const float unit = kPlanetStickerSize / (2.5f * moon_width);
    for (Object* target : {moon_bar, sun_bar}) {
      Object* s = make_object(target->name().c_str(), bar_stickers);
      s->transform().set_local_scale({unit, unit, unit});
      auto* follow = s->add_component<MatchTranform>();
      follow->Targets = target;
      follow->z_offset = -0.1f;
      sticker_text(s, "Frame", kStickerTextY, unit);
      sticker_text(s, "Label", -kStickerTextY, unit);
      auto* image = make_object("Image", s)->add_component<SpriteRenderer>();
      const bool sun = target == sun_bar;
      image->set_sprite(sun ? sun_sprite() : CelestialVisualizer::GetSimpleCelestialBodySprite(1));
      image->sorting_order = kStickerOrder;
      const float size = (sun ? kSunStickerSize : kMoonStickerSize) / unit /
                         (sun ? sprite_width(sun_sprite()) : moon_width);
      image->transform().set_local_scale({size, size, size});
    }
  }
  return m;
}

}  // namespace qv::content
