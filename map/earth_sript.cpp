/*
 * Ties the scene's body objects and the clock to what the disc shows. start() seeds the static
 * registry with the Sun and the Moon; AddCelestialObject() then clones the Moon's objects for a
 * planet and RemoveCelestialObject() destroys them. Neither announces the change: update()
 * compares the registry's size with the last one and raises OnCbodies_Updated. late_update()
 * refreshes Center and the shader inputs from the current time.
 */
#include "map/earth_sript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "map/camer_resize.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "map/match_tranform.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "sky/qor_aa.h"
#include "time/time_date.h"

namespace qv {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Accepts a null parent, so lookups can be chained through containers the scene lacks. Only the
// upper bound is checked: index must not be negative.
Object* child_of(Object* o, int index) {
  return o && index < o->child_count() ? o->child(index) : nullptr;
}

}  // namespace

bool EarthSript::InWallpaper() {
  return AppSettings::ItIsAwallpaper || engine::SceneManager::active_scene() == "Wallpaper Scene";
}

// The first component to wake keeps Instance. on_destroy() empties the shared registry only for
// that holder, so destroying a duplicate leaves the map intact.
void EarthSript::awake() {
  if (!Instance) Instance = this;
}

void EarthSript::on_destroy() {
  if (Instance != this) return;
  Instance = nullptr;
  Celestial_objects.clear();
}

Vec2 EarthSript::child_xy(int index) const {
  Object* c = child_of(&object(), index);
  if (!c) return {0, 0};
  Vec3 p = c->transform().position();
  return {p.x, p.y};
}

Vec2 EarthSript::EarthFixedPos() const {
  return child_xy(0);
}

Vec2 EarthSript::PrimeMeridian() const {
  return child_xy(1);
}

// Only the x scale is read, so the disc must be scaled evenly: 0.4729 at world scale 10 puts the
// rim 4.729 units out.
float EarthSript::GetEarthMaxDeclination() const {
  return Setearth_Max_Declination * transform().lossy_scale().x;
}

void EarthSript::start() {
  EarthInitialScale = transform().local_scale();
  if (auto* r = object().get_component<engine::Renderer>()) mat = r->shared_material();
  Sun = Object::find_with_tag("Sun");
  LoadMapSetting(!InWallpaper() && AppData::Map == 1 ? 1 : 0);

  Celestial_objects.clear();
  PosContainer = Object::find_with_tag("posContainer");
  stkContainter = Object::find_with_tag("stkContainer");
  BarPosContainter = Object::find("Left and Right Bar cont");
  BarstkContainter = Object::find("Point To Objects");

  CbodyObjectsVault moon, sun;
  moon.EarthPos = child_of(PosContainer, 0);
  moon.EarthSticker = child_of(stkContainter, 0);
  sun.EarthPos = child_of(PosContainer, 1);
  sun.EarthSticker = child_of(stkContainter, 1);
  if (!InWallpaper()) {
    Object* bar_stickers = child_of(BarstkContainter, 0);
    sun.BarPos = child_of(BarPosContainter, 1);
    sun.BarStciker = child_of(bar_stickers, 1);
    moon.BarPos = child_of(BarPosContainter, 0);
    moon.BarStciker = child_of(bar_stickers, 0);
  }
  Celestial_objects[+CbodyName::Sun] = sun;
  Celestial_objects[+CbodyName::Moon] = moon;
}

// The turn is applied before the material check, so it works without a material; a viewAngDelta of
// 10 sets z to -68.9. A slot past the end of Textures yields null instead of an out-of-range read.
void EarthSript::LoadMapSetting(int type) {
  Vec3 e = transform().local_euler_angles();
  transform().set_local_euler_angles({e.x, e.y, -58.9f - AppData::viewAngDelta});
  if (!mat) return;
  auto texture = [&](size_t i) { return i < Textures.size() ? Textures[i] : nullptr; };
  mat->set_texture("_MainTex", texture(type == 0 ? 0 : 2));
  mat->set_texture("_SecondText", texture(1));
}

void EarthSript::EarthTropicLines(bool Show) {
  if (mat) mat->set_int("ShowTrpoicLines", Show ? 1 : 0);
}

void EarthSript::AddCelestialObject(int c) {
  auto moon_it = Celestial_objects.find(+CbodyName::Moon);
  if (moon_it == Celestial_objects.end()) return;
  const CbodyObjectsVault moon = moon_it->second;
  CbodyObjectsVault vault;
  std::string name = QorAA::CbodyToSrting(c);

  if (!InWallpaper()) {
    CelestialVisualizer::DetachTracker();
    if (moon.BarPos) {
      vault.BarPos = Object::instantiate(*moon.BarPos, moon.BarPos->parent());
      vault.BarPos->set_name(name);
    }
    if (moon.BarStciker) {
      vault.BarStciker = Object::instantiate(*moon.BarStciker, moon.BarStciker->parent());
      vault.BarStciker->set_name(name);
      // The cloned sticker must follow its own body's bar position, not the Moon's.
      if (auto* follow = vault.BarStciker->get_component<MatchTranform>())
        follow->Targets = vault.BarPos;
      if (Object* image = child_of(vault.BarStciker, 2)) {
        if (auto* sr = image->get_component<engine::SpriteRenderer>())
          sr->set_sprite(CelestialVisualizer::GetSimpleCelestialBodySprite(c));
        image->transform().set_local_scale({2.5f, 2.5f, 2.5f});
      }
      vault.BarStciker->set_active(true);
    }
    // Bit c - 1 stands for the body: Mars (5) sets bit 4, value 16.
    CelestialBodies::cbodies_flag |= 1 << (c - 1);
  }

  if (moon.EarthPos) {
    vault.EarthPos = Object::instantiate(*moon.EarthPos, PosContainer);
    vault.EarthPos->set_name(name);
  }
  if (moon.EarthSticker) {
    vault.EarthSticker = Object::instantiate(*moon.EarthSticker, stkContainter);
    vault.EarthSticker->set_name(name);
    vault.EarthSticker->set_active(true);
    vault.EarthSticker->transform().set_local_position({0, 0, 1.5f});
    vault.EarthSticker->transform().set_local_scale({0.07f, 0.07f, 0.07f});
  }
  Celestial_objects[c] = vault;
  // Fresh smoothing state, so a body put back on the map does not resume from its earlier stay.
  CelestialBodies::cbody_smooth_values[c] = SmoothProperties{};
}

void EarthSript::RemoveCelestialObject(int c) {
  // The Sun and the Moon stay: the Moon's objects are the template every planet is cloned from.
  if (c == +CbodyName::Moon || c == +CbodyName::Sun) return;
  auto it = Celestial_objects.find(c);
  if (it == Celestial_objects.end()) return;
  // The selection moves to the Moon while this body's objects still exist and are registered.
  if (c == CelestialVisualizer::CurrentPhysicalObject)
    CelestialVisualizer::PickCbodyBody(true, +CbodyName::Moon);
  if (!InWallpaper()) CelestialVisualizer::DetachTracker();
  for (Object* o :
       {it->second.EarthPos, it->second.EarthSticker, it->second.BarPos, it->second.BarStciker})
    if (o) Object::destroy(o);
  Celestial_objects.erase(it);
  // Cleared rather than toggled: in the live wallpaper the bit was never set on the way in.
  CelestialBodies::cbodies_flag &= ~(1 << (c - 1));
}

// prev_state starts at -1, so the first update raises the event; several additions between two
// updates raise it once.
void EarthSript::update() {
  int count = static_cast<int>(Celestial_objects.size());
  if (count != prev_state) {
    AppEvents::OnCbodies_Updated();
    prev_state = count;
  }
}

// The integer divisions must truncate towards zero: (m - 9) / 7 is -1 in January and February and
// 0 from March on. 1 January 2000 gives 734000 - 3500 - 15 + 30 + 1 - 730515 = 1, and noon that
// day 1.5.
double EarthSript::DayNumber(const engine::DateTime& u) {
  int y = u.year(), m = u.month(), D = u.day();
  int d = 367 * y - (7 * (y + (m + 9) / 12)) / 4 - (3 * ((y + (m - 9) / 7) / 100 + 1)) / 4 +
          (275 * m) / 9 + D - 730515;
  return d + (u.hour() + u.minute() / 60.0 + u.second() / 3600.0) / 24.0;
}

float EarthSript::SunMeanLongitude(double d) {
  float df = static_cast<float>(d);
  float L = (SOE[0] + SOE[1] * df) + (SOE[2] + SOE[3] * df);
  // floor() also lifts negative sums into range; day 0 gives 638.9874, which becomes 278.9874. The
  // clamp catches rounding that leaves L just outside the range.
  L -= std::floor(L / 360) * 360;
  return std::clamp(L, 0.0f, 360.0f);
}

void EarthSript::late_update() {
  Center = transform().position();
  if (Sun) {
    Vec3 s = Sun->transform().position();
    engine::Shader::set_global_vector("_Sun", {s.x, s.y, s.z, 0});
  }
  engine::Shader::set_global_vector("_Center", {Center.x, Center.y, Center.z, 0});
  Vec2 pm = PrimeMeridian();
  engine::Shader::set_global_vector(
      "_RefVec", {pm.x, pm.y, GetEarthMaxDeclination(), CamerResize::ResizeValue});

  const engine::DateTime& u = TimeDate::UniversalDateTime;
  float L = SunMeanLongitude(DayNumber(u));
  float hours = static_cast<float>(u.hour() + u.minute() / 60.0 + u.second() / 3600.0);
  // Smoothing works in degrees, and the division by 15 below returns to hours: 18:30 is 277.5
  // degrees, then 18.5.
  float angle = std::clamp(hours / 24 * 360, 0.0f, 360.0f);
  float smoothed = s2.SmoothAngle(angle, CelestialBodies::SmoothedSpeed());
  if (!mat) return;
  mat->set_float("_CurHour", smoothed / 15);
  mat->set_float("_SML", L);
  Vec3 sun = CelestialBodies::Sun.GeocentricEquatorial;
  mat->set_vector("_RA_Dcl", {sun.x, sun.y, sun.z, 0});
}

// Static members are shared between copies, so only the per-instance pointers go through the map.
void EarthSript::remap(const engine::CloneMap& map) {
  Sun = map.map(Sun);
  PosContainer = map.map(PosContainer);
  stkContainter = map.map(stkContainter);
  BarPosContainter = map.map(BarPosContainter);
  BarstkContainter = map.map(BarstkContainter);
  YourLocation = map.map(YourLocation);
}

}  // namespace qv
