/*
 * Draws two textures in code, a dash for the declination lines and a compass rose, and wires them
 * into the objects that show them. The path builder configures a LatitudePathLineRender and leaves
 * it disabled. The compass builder hangs two equal quads on one view that follows the pin; both
 * share one material, and a property block alone tells the marks' quad from the rose's. The rose
 * is composed in float colours with row 0 at the south, and becomes bytes only at the end.
 */
#include "content/scenes/paths_and_compass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/map_objects.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "map/campass.h"
#include "map/grid.h"
#include "map/latitude_path_line_render.h"
#include "map/match_tranform.h"

namespace qv::content {
namespace {

using namespace qv::engine;

constexpr float kPi = 3.14159265f;
// The rose's rim, world units from the pin, and the share of its quad the picture takes (the
// rest holds the heading arrow; the shader's ROSE).
constexpr float kRoseRadius = 1.0f;
constexpr float kRoseShare = 0.86f;
// In front of the disc, the paths and the stickers, behind the buttons.
constexpr float kRoseZ = 2.0f;
// The marks' quad takes the next order, 21. The sky dome is drawn at 25 (kDomeOrder in
// sky_bar_objects.cpp), so both must stay below that for the dome to show inside the rose.
constexpr int kRoseOrder = 20;

// Smooth step from 0 at e0 to 1 at e1, flat outside. The edges must differ, since their distance
// is the divisor; a falling edge is written as 1 minus the step.
float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Lays `top` over `base` with straight (not premultiplied) alpha, hence the division by the joint
// alpha and the early return when that is zero. Two half-opaque colours give alpha 0.75, with two
// thirds of the colour from `top`.
Color over(Color base, Color top) {
  float a = top.a + base.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float b, float t) { return (t * top.a + b * base.a * (1 - top.a)) / a; };
  return {mix(base.r, top.r), mix(base.g, top.g), mix(base.b, top.b), a};
}

// One dash a world unit of line (the material tiles it five times), soft across.
std::shared_ptr<Material> path_material() {
  const int w = 64, h = 16;
  auto tex = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      // Opaque from 0.06 to 0.56 and clear from 0.62 on. Both ends of the tile are clear, so the
      // repeats meet without a seam.
      float dash = smooth01(0.0f, 0.06f, u) * (1 - smooth01(0.56f, 0.62f, u));
      float across = 1 - smooth01(0.3f, 0.5f, std::fabs(v - 0.5f));
      tex->set_pixel(x, y, Color{1, 1, 1, dash * across});
    }
  tex->set_wrap_mode(WrapMode::Repeat);
  tex->set_filter_mode(FilterMode::Bilinear);
  tex->apply();
  tex->set_name("Path Dash");
  auto m = std::make_shared<Material>(Shader::find("unlit"));
  m->set_name("Declination Path");
  m->set_render_queue(render_queue::kTransparent);
  m->set_main_texture(tex);
  m->set_texture_scale("_MainTex", {5, 1});
  m->set_color(Color{1.0f, 0.9f, 0.62f, 0.9f});
  return m;
}

// Stamps `letter` of `atlas` into the picture, centred at `at` (picture pixels), its top turned
// towards the bearing `bearing` (radians clockwise from north, so the letters stand outward).
void stamp(std::vector<Color>& px, int n, FontAtlas& atlas, char32_t letter, Vec2 at, float bearing,
           Color colour) {
  const Glyph g = atlas.glyph(letter);
  const Texture2D& cov = atlas.pixels();
  // The letter's own axes in the picture: at bearing 0 they are (0, 1) and (1, 0); at 90° up is
  // (1, 0) and right is (0, -1), so the E has its top to the east.
  const Vec2 up{std::sin(bearing), std::cos(bearing)}, right{up.y, -up.x};
  // Half the diagonal of a square is 0.71 of its side, so 0.75 of the longer side covers the glyph
  // at whatever angle it is turned.
  const int reach = static_cast<int>(std::ceil(std::max(g.width, g.height) * 0.75f)) + 1;
  for (int y = static_cast<int>(at.y) - reach; y <= static_cast<int>(at.y) + reach; ++y)
    for (int x = static_cast<int>(at.x) - reach; x <= static_cast<int>(at.x) + reach; ++x) {
      if (x < 0 || y < 0 || x >= n || y >= n) continue;
      const Vec2 d{x + 0.5f - at.x, y + 0.5f - at.y};
      // Goes backwards, from picture pixel to glyph pixel, so a turned letter has no holes. The
      // half sizes move the origin from the glyph's centre to its corner.
      const float gx = d.x * right.x + d.y * right.y + g.width * 0.5f;
      const float gy = d.x * up.x + d.y * up.y + g.height * 0.5f;
      if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) continue;
      const size_t src = static_cast<size_t>(g.y + static_cast<int>(gy)) * cov.width() +
                         static_cast<size_t>(g.x + static_cast<int>(gx));
      // The atlas byte is the coverage and becomes the alpha; the alpha of `colour` is not used.
      const float a = cov.raw_data()[src] / 255.0f;
      Color& p = px[static_cast<size_t>(y) * n + x];
      p = over(p, Color{colour.r, colour.g, colour.b, a});
    }
}

// The rose, north up, bearings clockwise: a dark ring with a tick every 5°, longer every 30° and
// longest at the four points, and N (red), E, S and W inside the ticks; the middle stays clear for
// the sky dome.
std::shared_ptr<Texture2D> rose_picture() {
  const int n = 512;
  std::vector<Color> px(static_cast<size_t>(n) * n, Color{0, 0, 0, 0});
  // Radii run from 0 at the centre to 1 at the middle of an edge. A pixel is 2/n wide there, so an
  // edge softened by `aa` on both sides spans one and a half pixels.
  const float inner = 0.62f, outer = 0.985f, aa = 1.5f / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float band = smooth01(inner - aa, inner + aa, r) * (1 - smooth01(outer - aa, outer + aa, r));
      // A faint tint inside the ring. It uses the same step as the band's inner edge, so one fades
      // out exactly as the other fades in.
      float middle = (1 - smooth01(inner - aa, inner + aa, r)) * 0.16f;
      Color c{0.03f, 0.05f, 0.12f, band * 0.66f + middle};
      float rims = std::max(1 - smooth01(0.0f, 2.5f / n, std::fabs(r - inner)),
                            1 - smooth01(0.0f, 2.5f / n, std::fabs(r - outer)));
      c = over(c, Color{0.7f, 0.82f, 1.0f, rims * 0.9f});
      if (band > 0) {
        // With dx first, atan2 measures clockwise from north. Adding 360 keeps the value positive,
        // because fmod keeps the sign of its operand and would misplace the ticks west of north.
        float bearing = std::atan2(dx, dy) * 180 / kPi + 360;
        // Distance to the nearest multiple of `every`, as arc length so that a tick keeps its
        // width along the radius. Bearing 359 with `every` 5: 361.5 mod 5 is 1.5, less 2.5 is -1,
        // so one degree away.
        auto near = [&](float every) {
          return std::fabs(std::fmod(bearing + every / 2, every) - every / 2) * kPi / 180 * r;
        };
        float tick = (1 - smooth01(0.004f, 0.008f, near(5))) * smooth01(0.915f, 0.925f, r);
        float major = (1 - smooth01(0.006f, 0.01f, near(30))) * smooth01(0.875f, 0.885f, r);
        float point = (1 - smooth01(0.009f, 0.014f, near(90))) * smooth01(0.835f, 0.845f, r);
        // The strongest tick wins instead of a sum: at north all three kinds coincide, and the
        // result stays at 1.
        float a = std::max({tick * 0.7f, major * 0.9f, point});
        c = over(c, Color{0.92f, 0.95f, 1.0f, a * band});
      }
      px[static_cast<size_t>(y) * n + x] = c;
    }
  auto font = Font::default_font();
  if (font) {
    FontAtlas& atlas = font->atlas(n * 9 / 100);
    const struct {
      char32_t letter;
      float bearing;
      Color colour;
    } points[] = {{U'N', 0, {1.0f, 0.38f, 0.25f, 1}},
                  {U'E', kPi / 2, {1, 1, 1, 1}},
                  {U'S', kPi, {1, 1, 1, 1}},
                  {U'W', 3 * kPi / 2, {1, 1, 1, 1}}};
    for (const auto& p : points) {
      // The letters' centres lie 188 pixels out, between the ring's inner rim (0.62) and the inner
      // ends of the longest ticks (about 0.84). N lands at (256, 444), in the upper rows, which
      // are north.
      const float r = 0.735f * n / 2;
      stamp(px, n, atlas, p.letter,
            {n / 2 + r * std::sin(p.bearing), n / 2 + r * std::cos(p.bearing)}, p.bearing,
            p.colour);
    }
  } else {
    // The rose is still returned, only without letters.
    Log::warning("compass: no font for the rose's letters");
  }
  auto tex = std::make_shared<Texture2D>(n, n);
  std::vector<Color32> out(px.size());
  std::transform(px.begin(), px.end(), out.begin(), [](const Color& c) { return c.to32(); });
  tex->set_pixels32(out);
  tex->set_wrap_mode(WrapMode::Clamp);
  tex->set_filter_mode(FilterMode::Trilinear);
  tex->apply();
  tex->set_name("Compass Rose");
  return tex;
}

// A quad of the rose's size about the view's origin, on a one-cell Grid.
Object* rose_quad(const char* name, Object* view, const std::shared_ptr<Material>& material,
                  int order) {
  // The quad is larger than the rim by the share left to the arrow: half is 1 / 0.86, about 1.16
  // units. The Grid starts at its object's origin, so the object is moved back by half to centre
  // it.
  const float half = kRoseRadius / kRoseShare;
  Object* quad = make_object(name, view, {-half, -half, 0});
  quad->transform().set_local_scale({2 * half, 2 * half, 1});
  quad->add_component<Grid>();
  auto* r = quad->add_component<MeshRenderer>();
  r->set_shared_material(material);
  r->sorting_order = order;
  return quad;
}

}  // namespace

Object* build_declination_paths() {
  Object* lines = make_object("Path visulization");
  Object* visual = make_object("Visual Setting");
  auto* paths = visual->add_component<LatitudePathLineRender>();
  // The lines hang under an object of their own, apart from the returned one that carries the
  // component.
  paths->decl_path = lines;
  paths->linemat = path_material();
  paths->PathResolution = 121;
  paths->set_enabled(false);
  return visual;
}

Object* build_compass_view(Object* pin, std::vector<Object*> hidden) {
  Object* view = make_object("Compass View");
  auto* follow = view->add_component<MatchTranform>();
  follow->Targets = pin;
  follow->z_offset = kRoseZ;

  auto material = std::make_shared<Material>(Shader::find("compass_rose"));
  material->set_name("ComapssProsedural");
  material->set_main_texture(rose_picture());
  Object* rose = rose_quad("Compass Rose", view, material, kRoseOrder);
  Object* marks = rose_quad("Compass Bodies", view, material, kRoseOrder + 1);
  PropertyBlock block;
  // Set on this renderer only. Written to the shared material, it would turn the rose's quad into
  // marks too.
  block.set_float("_Marks", 1);
  marks->get_component<MeshRenderer>()->set_property_block(block);

  auto* compass = view->add_component<Campass>();
  compass->CompassQuad = rose;
  compass->ComapssProsedural = material;
  compass->ObjToDisable = std::move(hidden);
  compass->CbodiesElements = {marks};
  // Switched off once everything is wired; the follower, both quads and the Campass go off with
  // it.
  view->set_active(false);
  return view;
}

}  // namespace qv::content
