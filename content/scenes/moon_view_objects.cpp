#include "content/scenes/moon_view_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "map/celestial_visualizer.h"
#include "map/rotate_around.h"
#include "ui/allbutton_cont.h"
#include "ui/button_s.h"
#include "ui/custom_canvs.h"
#include "ui/ui_engine.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// Where an object goes: x, y in percent of the screen from the lower left on a phone, and the
// same beside the disc in a window wider than tall.
struct Place {
  float x, y, lx, ly;
};

// The small sphere left of the ring's lower part, above the bottom rows (phone), or low in the
// free space left of the disc.
constexpr Place kCorner{12.5f, 23.3f, 20, 16};
// The full-screen switch puts the sphere 7.929 "Moon View" units large at (−0.57, 2.78, 10) from
// it: "Moon View" is scaled and moved back by that, in a frame on the disc's place, so the big
// sphere stands where the disc was, its globe (at most e^−0.4 of the quad's half-width) 3 world
// units across the radius, just inside the disc's rim, on any screen.
constexpr float kViewScale = 0.594f;
constexpr Vec3 kViewOffset{0.57f * kViewScale, -2.78f * kViewScale, -10 * kViewScale};
// The sphere's quad, view units: the Moon's globe is e^−0.5 ≈ 0.6 of its half-width.
constexpr float kSphereQuad = 1.9f;
// The eye-track sign's distance from the sphere's centre, view units.
constexpr float kEyeTrackRadius = 0.68f;

std::shared_ptr<Mesh> sphere_quad() {
  constexpr float h = kSphereQuad / 2;
  static std::shared_ptr<Mesh> mesh = Mesh::quad("Sphere Quad", {-h, -h}, {h, h});
  return mesh;
}

// A small white ring with a dot: the sign that points from the sphere towards the body's marker.
std::shared_ptr<Sprite> eye_sprite() {
  static std::shared_ptr<Sprite> sprite = [] {
    const int n = 32;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float ring = std::clamp(1 - std::fabs(r - 0.75f) / 0.12f, 0.0f, 1.0f);
        float dot = std::clamp((0.35f - r) / 0.08f, 0.0f, 1.0f);
        tex->set_pixel(x, y, {1, 1, 1, std::max(ring, dot)});
      }
    tex->apply();
    tex->set_name("Eye Track");
    return Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, n / 0.22f);
  }();
  return sprite;
}

CustomCanvs* placed(Object* o, Place at) {
  auto* c = o->add_component<CustomCanvs>();
  c->modifyAngle = ModifyAngle::WidthAndHight;
  c->XPercentage = at.x;
  c->YPercentage = at.y;
  c->HasLandscape = true;
  c->LandscapeX = at.lx;
  c->LandscapeY = at.ly;
  return c;
}

}  // namespace

MoonViewObjects build_moon_view_objects() {
  MoonViewObjects m;
  m.corner = make_object("Moon Corner");
  placed(m.corner, kCorner);

  // The sphere, where the full-screen switch puts it back: just left of its parent's place.
  m.sphere = make_object("Prosdural Moon", m.corner, {-0.046f, 0, 0});
  m.sphere->add_component<MeshFilter>()->mesh = sphere_quad();
  auto material = std::make_shared<Material>(Shader::find("celestial"));
  material->set_name("Celestial Sphere");
  material->set_render_queue(3000);
  m.sphere->add_component<MeshRenderer>()->set_shared_material(material);

  // The eye-track sign turns about the sphere with the direction from the disc's centre to the
  // body's marker: the follower compares the marker's position with its own local one, so its
  // frame is moved back by the disc's place and the follower forward by it.
  Object* eye_frame =
      make_object("Eye Track Frame", m.corner, {-kEarthPosition.x, -kEarthPosition.y, 0});
  Object* pivot =
      make_object("Eye Track Pivot", eye_frame, {kEarthPosition.x, kEarthPosition.y, -0.1f});
  auto* follow = pivot->add_component<RotateAround>();
  follow->LookAt2D = false;
  Object* eye = make_object("MoonEyeTrack", pivot);
  // The follower looks along the direction with +z up: the sign lies ahead of it, turned back
  // into the screen's plane.
  Object* sign = make_object("Eye", eye, {0, 0, kEyeTrackRadius});
  sign->transform().set_local_euler_angles({-90, 0, 0});
  auto* sr = sign->add_component<SpriteRenderer>();
  sr->set_sprite(eye_sprite());
  sr->color = {1, 1, 1, 0};
  sr->sorting_order = 45;

  // The full view's frame on the disc's place, and "Moon View" in it.
  m.view_frame = make_object("Moon View Frame", nullptr, kEarthPosition);
  Object* view = make_object("Moon View", m.view_frame, kViewOffset);
  view->set_tag("Moon View");
  view->transform().set_local_scale({kViewScale, kViewScale, kViewScale});

  if (Object* o = Object::find("Celestial Visualizer"))
    if (auto* cv = o->get_component<CelestialVisualizer>()) {
      cv->prosedural_moon = m.sphere;
      cv->MoonEyeTrack = eye;
    }
  return m;
}

void connect_moon_view_objects(const MoonViewObjects& moon, CamerResize* framing) {
  Object* buttons = Object::find("All Buttons");
  AllbuttonCont* all = buttons ? buttons->get_component<AllbuttonCont>() : nullptr;
  Object* plain = all ? all->PlainViewControls : nullptr;
  // The corner hides with the plain view's other controls (the weather view has its own).
  if (plain) moon.corner->transform().set_parent(&plain->transform(), true);
  if (all && all->MoonFull_B) {
    // The full-screen button's parent is the corner: the corner keeps the size, so the button
    // leaves the framing's pool.
    Object* full = &all->MoonFull_B->object();
    full->transform().set_parent(&moon.corner->transform(), true);
    full->transform().set_local_scale({1, 1, 1});
    if (framing) std::erase(framing->KeepSizePool, full);
  }
  Object* engine_object = Object::find("UI Engine");
  if (UIEngine* ui = engine_object ? engine_object->get_component<UIEngine>() : nullptr)
    ui->ui_objects.push_back(moon.corner);
  if (framing) framing->KeepSizePool.push_back(moon.corner);
}

}  // namespace qv::content
