/*
 * Keeps one body in focus and draws it as a textured sphere, and also cuts the small phase sprites
 * the stickers use. A pick attaches the tracker, then DisplayTrackedCbody swaps textures and
 * keywords on the sphere's material; from then on late_update feeds that material angles through
 * UpdateAngle. The focus, the parallactic angle and both caches are shared by all callers, while
 * the material belongs to the component in Instance. CelestialBodies supplies the observer data,
 * so a value read right after a change of time, place or focus is still the old one.
 */
#include "map/celestial_visualizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/resources.h"
#include "map/celestial_bodies.h"
#include "map/earth_sript.h"
#include "map/rotate_around.h"
#include "map/touch_control.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "sky/astro_main.h"
#include "sky/celestial_distance.h"
#include "time/time_date.h"
#include "ui/text/arabic_text.h"

namespace qv {
namespace {

// How far apart in time the sphere's points are reused, days (about a simulated minute).
constexpr double kSphereInterval = 0.00069;
// The tracker's place on a marker, and where it is parked while detached.
constexpr engine::Vec3 kTrackerOnMarker{0, 0, -6.5f};
constexpr engine::Vec3 kTrackerParked{1100, 0, 0};

// Resource names for one body's two texture slots; an empty name means the slot gets no texture.
struct BodyLook {
  const char* main;
  const char* second;
};

// The sphere's textures per body (1 Moon … 7 Saturn): "_MainTex" and "_SecTex".
constexpr BodyLook kLooks[7] = {
    {"4k tex/moon/moon 2k", "4k tex/moon/hight 2k"},
    {"Astronomy textures/2k_venus_atmosphere", ""},
    {"Astronomy textures/2k_mercury", ""},
    {"", ""},
    {"Astronomy textures/2k_mars", ""},
    {"Astronomy textures/2k_jupiter", ""},
    {"Astronomy textures/2k_saturn", "Astronomy textures/2k_saturn_ring"},
};

std::shared_ptr<engine::Texture2D> sphere_map(const std::string& name) {
  if (name.empty()) return nullptr;
  auto t = engine::Resources::load<engine::Texture2D>(name);
  if (t) t->set_filter_mode(engine::FilterMode::Trilinear);
  return t;
}

// Null means the disc has not registered the body. The pointer leads into the registry itself, so
// it must not be kept past the removal of that entry.
const CbodyObjectsVault* on_map(int cbody) {
  auto it = EarthSript::Celestial_objects.find(cbody);
  return it == EarthSript::Celestial_objects.end() ? nullptr : &it->second;
}

}  // namespace

// The first component to wake keeps the role; later ones do not displace it.
void CelestialVisualizer::awake() {
  if (!Instance) Instance = this;
}

void CelestialVisualizer::start() {
  // Loaded ahead of the wallpaper exit because CelestialBodies asks for sprites there too.
  if (!text) text = engine::Resources::load<engine::Texture2D>("planet textures");
  if (EarthSript::InWallpaper()) return;
  if (prosedural_moon)
    if (auto* r = prosedural_moon->get_component<engine::Renderer>()) fmat = curmat = r->material();
  if (!celestial2) celestial2 = engine::Shader::find("celestial");
  CalMoonParallacticAngle_Delay();
  AppEvents::register_TimeSkipped += AppEventListener(&OnTimeSkippedListener);
  // The angle is the observer's: a new place (the saved one arriving after the start's sample
  // too) and a moved clock turn the sphere's image with it.
  AppEvents::register_PinPointLocation_Changed += AppEventListener(&OnTimeSkippedListener);
  AppEvents::register_OnTime_Changed += AppEventListener(&OnTimeChangedListener);
  // Set only on this path, so that on_destroy removes listeners just where they were added; the
  // wallpaper returns before it.
  listening_ = true;
  start_routine(ShowTheMoon());
}

engine::Routine CelestialVisualizer::ShowTheMoon() {
  // The disc registers the Moon when it starts, which may come after this start.
  if (!on_map(+CbodyName::Moon)) co_await engine::until([] { return on_map(+CbodyName::Moon); });
  // The focus is the Moon's unless code picked a body before the sphere had its material.
  const int c = on_map(CurrentPhysicalObject) && CurrentPhysicalObject <= 7 ? CurrentPhysicalObject
                                                                            : +CbodyName::Moon;
  // Body numbers start at 1 and the table at 0: Mars, 5, reads entry 4.
  DisplayTrackedCbody(c, kLooks[c - 1].main, kLooks[c - 1].second);
}

void CelestialVisualizer::on_destroy() {
  if (listening_) {
    AppEvents::register_TimeSkipped -= AppEventListener(&OnTimeSkippedListener);
    AppEvents::register_PinPointLocation_Changed -= AppEventListener(&OnTimeSkippedListener);
    AppEvents::register_OnTime_Changed -= AppEventListener(&OnTimeChangedListener);
  }
  if (Instance == this) Instance = nullptr;
}

void CelestialVisualizer::remap(const engine::CloneMap& map) {
  TrackedMarker = map.map(TrackedMarker);
  prosedural_moon = map.map(prosedural_moon);
  MoonEyeTrack = map.map(MoonEyeTrack);
}

// Delayed because CurruntObserver is renewed in CelestialBodies::late_update; read at once after a
// jump, it would still describe the former time or place.
void CelestialVisualizer::OnTimeSkippedListener() {
  if (Instance) Instance->CalMoonParallacticAngle_Delay();
}

void CelestialVisualizer::OnTimeChangedListener() {
  if (Instance) CalMoonParallacticAngle();
}

// The sphere is left alone while either the compass or the weather factor is 0. UpdateAngle runs
// before the parallactic angle is copied, so it works with the value of an earlier copy. With a
// nonzero EyeTrackFactor this method stops copying the angle, and just the listeners and the
// delayed routine still do.
void CelestialVisualizer::late_update() {
  if (EarthSript::InWallpaper()) return;
  if (ButtonSwitches::CompassFactor == 0 || ButtonSwitches::ShowWeatherFactor == 0) return;
  UpdateAngle(TimeDate::JulianTime, true);
  if (ButtonSwitches::EyeTrackFactor != 0) return;
  CalMoonParallacticAngle();
  if (!MoonEyeTrack || MoonEyeTrack->child_count() == 0) return;
  if (auto* sr = MoonEyeTrack->child(0)->get_component<engine::SpriteRenderer>())
    sr->color.a = EyeTrackAlpha(CelestialBodies::CurruntObserver.Altitude);
}

// Fades across the horizon: 0 at −4 degrees, 0.5 at 0 and 1 from 4 degrees up.
float CelestialVisualizer::EyeTrackAlpha(float altitude) {
  return std::clamp((altitude + 4) * 0.125f, 0.0f, 1.0f);
}

void CelestialVisualizer::CalMoonParallacticAngle() {
  MoonParallacticAngle = CelestialBodies::CurruntObserver.ParallacticAngle;
}

void CelestialVisualizer::CalMoonParallacticAngle_Delay() {
  start_routine(ParallacticAngleAfterDelay());
}

engine::Routine CelestialVisualizer::ParallacticAngleAfterDelay() {
  co_await engine::seconds(0.2);
  CalMoonParallacticAngle();
}

// Expects names from kLooks. A body missing from the registry changes neither the focus nor the
// textures. Without a sphere renderer fmat is null, and so is curmat, which ends the method before
// the keywords.
void CelestialVisualizer::DisplayTrackedCbody(int cbody, const std::string& tx1,
                                              const std::string& tex2) {
  if (const CbodyObjectsVault* v = on_map(cbody)) {
    if (MoonEyeTrack && MoonEyeTrack->parent())
      if (auto* follow = MoonEyeTrack->parent()->get_component<RotateAround>())
        follow->target = v->EarthPos;
    if (prosedural_moon)
      if (auto* r = prosedural_moon->get_component<engine::Renderer>())
        r->set_shared_material(fmat);
    curmat = fmat;
    CurrentPhysicalObject = cbody;
    if (curmat) {
      curmat->set_texture("_MainTex", sphere_map(tx1));
      curmat->set_texture("_SecTex", sphere_map(tex2));
      curmat->set_shader(celestial2);
    }
  }
  if (!curmat) return;
  const bool sun = cbody == +CbodyName::Sun, moon = cbody == +CbodyName::Moon,
             saturn = cbody == +CbodyName::Saturn;
  // All three keywords are written each time, so that those of the body shown before are switched
  // off.
  curmat->set_keyword("_SUN_RENDER", sun);
  curmat->set_keyword("_ShowRing", saturn);
  curmat->set_keyword("_USE_NORMAL_MAPS", moon);
  if (moon)
    curmat->set_vector("_LIGHT_PARAM", {-0.02f, -119, 36.07f, 18.28f});
  else if (saturn)
    curmat->set_vector("_LIGHT_PARAM", {4.8f, -79, 51.4f, -16.7f});
  else if (!sun)
    curmat->set_vector("_LIGHT_PARAM", {4.8f, -79, 77, -0.5f});
  curmat->set_render_queue(3000);
}

// With immediate the caller's number is used as given; otherwise it is overwritten by a search
// around the press, and −1 stands for no hit.
void CelestialVisualizer::PickCbodyBody(bool immediate, int cbody) {
  if (!immediate) {
    const engine::Vec2 moved = TouchControl::WorldMousPos - TouchControl::WorldMousPosOnClick;
    // A pointer that moved 0.1 world units or more since the press counts as a drag and picks
    // nothing.
    if (std::hypot(moved.x, moved.y) >= 0.1f || TouchControl::OutOfBounds) return;
    const engine::Vec2 press = TouchControl::WorldMousPosOnClick;
    float nearest = 0.3f;
    cbody = -1;
    for (const auto& [body, vault] : EarthSript::Celestial_objects) {
      if (!vault.EarthPos) continue;
      const engine::Vec3 p = vault.EarthPos->transform().position();
      const float d = std::hypot(p.x - press.x, p.y - press.y);
      // The radius shrinks with each hit: markers 0.25 and 0.12 away both pass the 0.3 limit, and
      // the second wins. On equal distances the first one found stays.
      if (d < nearest) nearest = d, cbody = body;
    }
  }
  if (cbody == -1) return;
  if (!Instance) {
    // No sphere in this scene: the focus is only recorded.
    if (cbody >= 1 && cbody <= 7) CurrentPhysicalObject = cbody;
    return;
  }
  // Comes before the test for an unchanged focus, so that picking the focused body again brings
  // back a detached tracker.
  AttachTracker(cbody);
  if (cbody == CurrentPhysicalObject) return;
  // The observer data still belongs to the former body here; the delay lets CelestialBodies renew
  // it for the new focus.
  Instance->CalMoonParallacticAngle_Delay();
  if (cbody < 1 || cbody > 7) return;
  Instance->DisplayTrackedCbody(cbody, kLooks[cbody - 1].main, kLooks[cbody - 1].second);
}

void CelestialVisualizer::AttachTracker(int cbody) {
  if (!Instance || !Instance->TrackedMarker) return;
  const CbodyObjectsVault* v = on_map(cbody);
  if (!v || !v->EarthPos) return;
  engine::Transform& t = Instance->TrackedMarker->transform();
  t.set_parent(&v->EarthPos->transform(), false);
  // Local coordinates, hence set after the parenting; the tracker then moves along with the
  // marker.
  t.set_local_position(kTrackerOnMarker);
  if (Instance->TrackedMarker->child_count() == 0) return;
  auto* name = Instance->TrackedMarker->child(0)->get_component<engine::TextMesh>();
  if (!name) return;
  const std::string english = QorAA::CbodyToSrting(cbody);
  name->text =
      Commons::main_language == AppLanguage::Arb ? ArabicText::arabic_symbols(english) : english;
}

void CelestialVisualizer::DetachTracker() {
  if (!Instance || !Instance->TrackedMarker) return;
  engine::Transform& t = Instance->TrackedMarker->transform();
  // The parent is dropped first, or the next move of the body's marker would carry the parked
  // tracker with it.
  t.set_parent(nullptr);
  t.set_position(kTrackerParked);
}

// One entry per body serves all callers, each with its own tolerance in days: after a computation,
// a step of 0.0005 is reused by the sphere's 0.00069 limit and a step of 0.001 is not. The
// absolute difference makes this work for time running backwards as well. Reuse leaves the stored
// time alone, so small steps add up until the limit is reached.
QorAA::SolarObserverProperties CelestialVisualizer::GetSolarObserverProperties(
    double jd, int cbody, double timeinterval) {
  auto cached = Cash_JulianTimeSinceLastUpdate.find(cbody);
  if (cached != Cash_JulianTimeSinceLastUpdate.end() &&
      std::fabs(jd - cached->second) < timeinterval)
    return Cash_SolarObserverProperties[cbody];
  Cash_JulianTimeSinceLastUpdate[cbody] = jd;
  QorAA::SolarObserverProperties points{};
  QorAA::GetSubObserverSolarPoints(jd, cbody, points);
  Cash_SolarObserverProperties[cbody] = points;
  return points;
}

// Fills slots 0 to 6 of "MoonData", whose order the shader depends on: roll, size term, observer
// latitude and longitude, solar longitude and latitude, and a Moon-only 90.
void CelestialVisualizer::UpdateAngle(double jd, bool smooth) {
  const int c = CurrentPhysicalObject;
  const QorAA::SolarObserverProperties p = GetSolarObserverProperties(jd, c, kSphereInterval);
  const bool moon = c == +CbodyName::Moon, sun = c == +CbodyName::Sun,
             saturn = c == +CbodyName::Saturn;
  const float rotation = static_cast<float>(360 - p.PA) + MoonParallacticAngle;
  float shown = smooth ? sm.SmoothAngle(rotation, AppSettings::Sun_Moon_SmoothedSpeed) : rotation;
  // Added after the smoothing, so that the fixed offset applies in full at once and never enters
  // the smoother's state.
  if (c == +CbodyName::Venus) shown += 190.7f;
  const float s =
      std::clamp(AstroMain::LerpSize() *
                     (1 - CelestialDistance::RateOfSizeChange(static_cast<CbodyName>(c)) / 100),
                 0.0f, 1.0f);
  const float flip = AppSettings::SPHERE_MAPPING_SHOULD_FLIP ? 180 : 0;
  auto& d = ProseduralMoonGPU_data;
  d[0] = shown;
  // As s goes from 0 to 1 this runs from −0.4 to −0.6, or from −0.89 to −1.09 for Saturn. A size
  // change rate of 10 takes a tenth off LerpSize before the clamp.
  d[1] = (saturn ? -0.89f : -0.4f) - s * 0.2f;
  d[2] = static_cast<float>(-p.SubObserverLat);
  // The Moon's longitude runs the opposite way to the other bodies': a sub-observer longitude of
  // 30 gives −60 for the Moon and 240 for the rest.
  d[3] = static_cast<float>(moon ? p.SubObserverLon - 90 : (360 - p.SubObserverLon) - 90);
  d[4] = sun    ? 0
         : moon ? static_cast<float>(p.SubSolarLon - 90 - flip)
                : static_cast<float>(-p.SubSolarLon - 90 - flip);
  d[5] = sun ? 0 : static_cast<float>(-p.SubSolarLat);
  d[6] = moon ? 90 : 0;
  if (curmat) curmat->set_float_array("MoonData", {d.begin(), d.end()});
}

namespace {

// The nearest column, halves to even; a record not computed yet (NaN) gives the first.
int column_of(float a) {
  // NaN alone differs from itself. It would pass through the clamp, and converting it to int is
  // undefined.
  if (!(a == a)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(a), 0.0f, 29.0f));
}

}  // namespace

// Takes a signed phase from −180 to 180 and wraps it over 29 steps. Phase 0 gives 0.5, hence
// column 0; 90 gives 22.25, hence 22; −90 gives 7.75, hence 8. Both ends, 180 and −180, meet in
// column 15.
int CelestialVisualizer::PhaseColumn(float p) {
  float x = (p + 180) / 360 * 29;
  return column_of(std::fmod(29 - x + 15, 29.0f));
}

// Latitudes from −90 to 90 spread over columns 0 to 29: 0 gives 14.5, which rounds to the even 14,
// and 26 gives about 18.7, hence 19.
int CelestialVisualizer::RingColumn(float sub_observer_lat) {
  return column_of((sub_observer_lat + 90) / 180 * 29);
}

int CelestialVisualizer::SpriteColumn(int cbody) {
  // Saturn's column follows the tilt of its rings, which changes slowly, so points up to 2 days
  // old will do.
  if (cbody == +CbodyName::Saturn)
    return RingColumn(static_cast<float>(
        GetSolarObserverProperties(TimeDate::JulianTime, cbody, 2).SubObserverLat));
  Observer o = CelestialBodies::record(cbody).observer_data();
  float p = o.PhaseAngle;
  // The phase angle has no side of its own; a bright limb past 180 degrees makes it negative.
  // Phase 90 with the limb at 270 becomes −90 and picks column 8 instead of 22.
  if (o.BrightLimbPositionAngle > 180) p = -p;
  return PhaseColumn(p);
}

// The Moon takes row 5, Venus 4, Mercury 3, Mars 2, Jupiter 1 and Saturn 0. Number 4, the Sun,
// falls on Mars's row, which is why the numbers after it subtract from 7.
int CelestialVisualizer::SpriteRow(int cbody) {
  return cbody <= 4 ? 6 - cbody : 7 - cbody;
}

// Each cell of the 30 by 6 sheet is cut once and then shared by all who ask. A missing sheet
// returns null without filling the cache, so a later call tries the load again.
std::shared_ptr<engine::Sprite> CelestialVisualizer::GetSimpleCelestialBodySprite(int cbody) {
  int column = SpriteColumn(cbody), row = SpriteRow(cbody);
  auto key = std::make_pair(column, row);
  if (auto it = CashSprites.find(key); it != CashSprites.end()) return it->second;
  if (!text) text = engine::Resources::load<engine::Texture2D>("planet textures");
  if (!text) return nullptr;
  float cw = text->width() / 30.0f, ch = text->height() / 6.0f;
  float n = std::sqrt(cw * cw + ch * ch);
  float ux = cw / n, uy = ch / n;
  // The cut is inset along the cell's diagonal to keep neighbouring cells out. A 100 by 100 cell
  // starts about 2.6 pixels in and measures about 90.3 each way.
  engine::Rect rect{cw * column + 3.7f * ux, ch * row + 3.7f * uy, cw - 13.69f * ux,
                    ch - 13.69f * uy};
  auto sprite = engine::Sprite::create(text, rect, {0.5f, 0.5f}, SpritePixelsPerUnit);
  CashSprites[key] = sprite;
  return sprite;
}

}  // namespace qv
