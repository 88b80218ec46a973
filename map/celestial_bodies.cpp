/*
 * Turns the clock's moment into marker and sticker positions on the disc. late_update hands the
 * pin's place to the kernel, renews the records of the registered bodies, derives the observer's
 * view of the body in focus, and then walks the registry to place objects from those records. The
 * smoothing state is a static map keyed by body number, so it outlives a component and start has
 * to clear it. UpdateLonLatFromSavedData changes the place between those passes, and the next
 * late_update picks it up.
 */
#include "map/celestial_bodies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "map/celestial_visualizer.h"
#include "map/coordinate_conversion.h"
#include "map/earth_sript.h"
#include "map/touch_control.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "sky/astro_main.h"
#include "sky/qor_aa.h"
#include "time/time_date.h"
#include "time/tz_data.h"

namespace qv {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr float kSunStickerScale = 9.323203f;
constexpr float kMoonStickerScale = 0.2252948f;
constexpr float kPlanetStickerScale = 0.12f;

Vec2 xy(Vec3 v) {
  return {v.x, v.y};
}

// A vector no longer than 0.00001 gives (0, 0) instead of a division by almost zero, as when a
// marker sits right at the disc's centre.
Vec2 direction(Vec2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0.00001f ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}

}  // namespace

float CelestialBodies::SmoothedSpeed() {
  return AppSettings::Sun_Moon_SmoothedSpeed;
}

// Slots 0 and 4 both hold the Sun's bracket, so code 4 and any code outside 1 to 7 resolve to the
// Sun and the index never leaves the table.
icbody& CelestialBodies::bracket(int body) {
  // By body code, as ShownSky::record.
  static icbody CelestialBodies::*const by_code[] = {
      &CelestialBodies::iSun,     &CelestialBodies::iMoon,  &CelestialBodies::iVenus,
      &CelestialBodies::iMercury, &CelestialBodies::iSun,   &CelestialBodies::iMars,
      &CelestialBodies::iJupiter, &CelestialBodies::iSaturn};
  return this->*by_code[body >= +CbodyName::Moon && body <= +CbodyName::Saturn ? body : 0];
}

CBody CelestialBodies::get_cbody(int a) {
  return record(a);
}

void CelestialBodies::start() {
  try {
    AstroMain::update(
        engine::DateTime::now().add_hours(TimeDate::EngineOffsetHours).to_universal_time());
  } catch (const std::out_of_range&) {
    // A scene started while time travel had gone past the calendar: the clock brings itself back
    // to the present on its next tick, and the bodies start there too.
    AstroMain::update(engine::DateTime::utc_now());
  }
  // The map is static: without the clearing, markers would start by gliding from where an earlier
  // scene left them. Bodies other than the Moon and the Sun get their entry on first use in
  // late_update.
  cbody_smooth_values.clear();
  cbody_smooth_values[+CbodyName::Moon] = SmoothProperties{};
  cbody_smooth_values[+CbodyName::Sun] = SmoothProperties{};
}

// The check only reports; the position is applied either way, so debug and release builds move
// markers alike. The body number serves the message alone, which is why it may go unused.
void CelestialBodies::PlaceMarker(Object* marker, Vec3 position, [[maybe_unused]] int body) {
  if (!marker) return;
#ifndef NDEBUG
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    // By its path: a body's marker and its sticker share the body's name.
    std::string name =
        marker->parent() ? marker->parent()->name() + "/" + marker->name() : marker->name();
    const CBody& r = record(body);
    char what[160];
    std::snprintf(what, sizeof what, "(%g, %g, %g) from right ascension %g, declination %g",
                  static_cast<double>(position.x), static_cast<double>(position.y),
                  static_cast<double>(position.z), static_cast<double>(r.GeocentricEquatorial.x),
                  static_cast<double>(r.GeocentricEquatorial.y));
    engine::Log::error_once("marker-not-finite:" + name,
                            "marker " + name + " of " + QorAA::CbodyToSrting(body) +
                                " placed at a position that is not finite: " + what);
  }
#endif
  marker->transform().set_position(position);
}

// m is measured clockwise from the +y axis and subtracted at the end: a sticker straight to the
// right of the centre has m = 90 and is turned by −90 before any lean. The lean grows with the
// square of H, so H = 90 gives 110 × 0.25 = 27.5 degrees. FullAngleIn180 supplies only its sign.
float CelestialBodies::StickerAngle(Vec2 s, Vec2 c, Vec2 marker, Vec2 sun_marker) {
  float m = std::atan2(s.x - c.x, s.y - c.y) * 57.29578f;
  Vec2 a = c - marker, b = c - sun_marker;
  float aa = engine::dot(a, a), bb = engine::dot(b, b);
  float ab = std::sqrt(aa * bb);
  float H = 0;
  // Rounding can push the cosine just past ±1, where acos gives NaN, hence the clamp. With a
  // marker on the centre itself the product is near zero, H stays 0 and there is no lean.
  if (ab >= 1e-15f) H = std::acos(std::clamp(engine::dot(a, b) / ab, -1.0f, 1.0f)) * 57.29578f;
  float signed_angle = Commons::FullAngleIn180(direction(a), direction(b));
  float h = H / 180;
  return (signed_angle >= 0 ? -110 * h * h : 110 * h * h) - m;
}

void CelestialBodies::late_update() {
  EarthSript* earth = EarthSript::Instance;
  if (!earth) return;
  // The kernel's observer place has to be current before the records and the observer view are
  // worked out below.
  AstroMain::Lon = Longitude;
  AstroMain::Lat = Latitude;

  auto& registry = EarthSript::Celestial_objects;
  for (auto& [body, vault] : registry) {
    auto name = static_cast<CbodyName>(body);
    record(body) = bracket(body).cbody(body == +CbodyName::Moon ? 0.7f : 2.0f, name);
  }
  AstroMain::update(TimeDate::UniversalDateTime);

  // Taken after the records are renewed, so that it belongs to this frame's moment.
  // CelestialVisualizer copies its parallactic angle from here.
  CurruntObserver = record(CelestialVisualizer::CurrentPhysicalObject).observer_data();

  float T = SmoothedSpeed();
  Vec3 center = EarthSript::Center;
  Vec2 sun_marker{};
  for (auto& [body, vault] : registry) {
    const CBody& r = record(body);
    float ra = r.GeocentricEquatorial.x, dec = r.GeocentricEquatorial.y;
    float distance = r.GeocentricEquatorial.z;
    SmoothProperties& sp = cbody_smooth_values[body];
    // Declination mapped to 0 to 1 over −30 to 30 degrees: −30 gives 0, the equator 0.5, and
    // anything beyond is held at the ends.
    sp.v = std::clamp((dec + 30) / 60, 0.0f, 1.0f);
    Vec2 lonlat = CoordinateConversion::Equatorial2Geographic(ra, dec);
    float lon = sp.lonS.SmoothAngle(lonlat.x, T);
    // Kept within one turn so that days of spinning time do not eat the float's precision.
    sp.lonS.target -= std::floor(sp.lonS.target / 360) * 360;
    // Subtracting whole turns (725 becomes 5, −10 becomes 350) can leave a rounding error just
    // outside the range; the clamp removes it.
    sp.lonS.target = std::clamp(sp.lonS.target, 0.0f, 360.0f);
    float lat = sp.LatS.SmoothAngle(lonlat.y, T);

    Vec2 p = CoordinateConversion::GeographicToWorld2D(lon, lat);
    PlaceMarker(vault.EarthPos, {p.x, p.y, 0}, body);
    if (body == +CbodyName::Sun) sun_marker = p;
    Object* sticker = vault.EarthSticker;
    if (!sticker) continue;
    // The sticker shares the marker's x and y, but its z falls by one unit for every 5 units of
    // distance.
    PlaceMarker(sticker, {p.x, p.y, center.z - distance / 5}, body);
    if (body == +CbodyName::Sun) {
      sticker->transform().set_local_scale({kSunStickerScale, kSunStickerScale, kSunStickerScale});
      // The Sun's sticker keeps its own sprite and rotation. SpriteRow has no row of its own for
      // the Sun, so the sprite lookup below must not be reached for it.
      continue;
    }
    float turn = StickerAngle(p, xy(center), p, sun_marker);
    sticker->transform().set_euler_angles({0, 0, turn});
    auto sprite = CelestialVisualizer::GetSimpleCelestialBodySprite(body);
    if (auto* sr = sticker->get_component<engine::SpriteRenderer>()) sr->set_sprite(sprite);
    float k = body == +CbodyName::Moon ? kMoonStickerScale : kPlanetStickerScale;
    sticker->transform().set_local_scale({k, k, k});
    // The bar image shows the same sprite as the sticker. It is the child at index 2, so at least
    // three children must exist.
    if (!EarthSript::InWallpaper() && vault.BarStciker && vault.BarStciker->child_count() > 2)
      if (auto* sr = vault.BarStciker->child(2)->get_component<engine::SpriteRenderer>())
        sr->set_sprite(sprite);
  }
}

// The place, the click position and the pin are all set before the event fires, so that its
// listeners see the new values. The time zone is refreshed after them.
void CelestialBodies::UpdateLonLatFromSavedData() {
  Vec2 saved{AppData::position.x, AppData::position.y};
  Vec2 lonlat = CoordinateConversion::World2DToGeographic(saved);
  Longitude = lonlat.x;
  Latitude = lonlat.y;
  TouchControl::WorldMousPosOnClick = saved;
  if (EarthSript::Instance && EarthSript::Instance->YourLocation)
    EarthSript::Instance->YourLocation->transform().set_position(AppData::position);
  AppEvents::OnPinPointLocation_Changed();
  tzData::UpdatetzInfo();
}

}  // namespace qv
