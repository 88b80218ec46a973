/*
 * Turns the device heading and the bodies' observer data into labels, a caption with an arrow, and
 * shader inputs. late_update sets the smoothed heading first, then gathers the bodies on the map
 * and hands them to ShowSky, which compares them with that heading. start builds the label rows
 * and marks that UpdateCbodyAltBar later finds by name, so labels written before it have no
 * effect. Button colours follow a separate path, refreshed by app events while the bar is enabled.
 */
#include "map/dir_bar.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "map/celestial_bodies.h"
#include "map/earth_sript.h"
#include "platform/compass/heading_source.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "sky/astro_main.h"
#include "sky/qor_aa.h"
#include "time/time_date.h"
#include "ui/text/arabic_text.h"
#include "ui/text/static_text_builder.h"

namespace qv {

using engine::Object;

namespace {

constexpr float kHeadingSmoothing = 0.3f;
// The label row's vertical offset per button, in the label holder's units: with the row 4.5
// above the holder (which the row counts twice) the numerals stand on the holder's centre, the
// Sun's smaller ones and Mars's and Saturn's a little off it.
constexpr float kLabelOffsetY[7] = {-8.98f, -8.98f, -8.98f, -8.65f, -9.08f, -8.98f, -8.85f};

// Gives null for a null parent or a missing child, so calls can be nested down the hierarchy and
// tested once at the end.
engine::Object* child_of(Object* o, int i) {
  return o && i < o->child_count() ? o->child(i) : nullptr;
}

Object* named_child(Object* o, const char* name) {
  if (!o) return nullptr;
  for (int i = 0; i < o->child_count(); ++i)
    if (o->child(i)->name() == name) return o->child(i);
  return nullptr;
}

void tint(Object* button, engine::Color c) {
  if (!button) return;
  if (auto* sr = button->get_component<engine::SpriteRenderer>()) sr->color = c;
}

}  // namespace

// Cuts digits off without rounding: 5.37 with one place gives 5 and 3. A negative value would give
// two negative parts; the altitude label calls this for positive values.
void DirBar::Split(float value, int places, int& left, int& right) {
  left = static_cast<int>(value);
  right = static_cast<int>((value - static_cast<float>(left)) *
                           static_cast<float>(std::pow(10.0, places)));
}

// A non-finite angle becomes 0 so that it can't spread into the heading. The remainder keeps the
// sign of its input, hence the added turn: −30 becomes 330.
float DirBar::ReduceDegrees(float deg) {
  if (!std::isfinite(deg)) return 0;
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360;
  // A tiny negative remainder can round up to 360 itself.
  return r >= 360 ? 0 : r;
}

DirBar::Nearest DirBar::FindNearest(std::span<const Sight> bodies, float heading) {
  Nearest n;
  // Larger than any possible offset, which is at most half a turn, so the first visible body is
  // taken.
  float best = 1000;
  for (const Sight& s : bodies) {
    if (s.obs.Altitude <= kLowestShown) continue;
    // The heading is scaled back to degrees and the difference folded to the shorter way round.
    // With heading 0.25 (90°) and azimuth 80 the difference reduces to 350, folds to −10 and gives
    // r of about −0.028, a body to the left.
    float a = ReduceDegrees(s.obs.Azimuth - 360 * heading);
    if (a > 180) a -= 360;
    const float r = a / 360;
    if (std::fabs(r) < best) {
      best = std::fabs(r);
      n.key = s.key;
      n.r = r;
    }
    // Bit key − 1 stands for the body, so the Sun, body 4, adds 8. Keys must start at 1 for the
    // shift to be valid; late_update filters them before the call.
    n.mask |= 1 << (s.key - 1);
  }
  return n;
}

void DirBar::start() {
  // A material assigned beforehand is kept; otherwise the renderer's shared one is used.
  if (!DirBar_M)
    if (auto* r = object().get_component<engine::Renderer>()) DirBar_M = r->shared_material();
  for (int i = 0; i < 7; ++i) {
    Object* holder = child_of(cb_buttons[i], 0);
    if (!holder) continue;
    // UpdateCbodyAltBar looks this row up by the name "TextMesh" under the same holder, and the
    // mark below by "NotSeen", so the names must change in both places together.
    Object* row = Object::create("TextMesh", holder);
    row->transform().set_local_position({0, 4.5f, 0});
    row->transform().set_local_scale({1, 1, 1});
    auto* text = row->add_component<StaticTextBuilder>();
    text->IsUI = true;
    text->FontResolution = 70;
    text->FontSize = i == 3 ? 2.75f : 3;
    text->offset = {0, kLabelOffsetY[i]};
    // The first call makes the row's texts, the second lays them out.
    for (int pass = 0; pass < 2; ++pass)
      text->UpdateTexts({margin.begin(), margin.end()}, {"", ".", "", ""});
    if (Object* mark_parent = child_of(child_of(holder, 0), 1)) {
      Object* mark = Object::create("NotSeen", mark_parent);
      mark->transform().set_local_position({0.1f, 0, 0});
      mark->transform().set_local_scale({1, 1, 1});
      auto* sr = mark->add_component<engine::SpriteRenderer>();
      sr->set_sprite(notSeen);
      // Over the button's picture.
      if (auto* picture = cb_buttons[i]->get_component<engine::SpriteRenderer>())
        sr->sorting_order = picture->sorting_order + 1;
    }
  }
  if (BodyName) {
    arrowR = child_of(&BodyName->object(), 0);
    arrowL = child_of(&BodyName->object(), 1);
  }
  // Runs last because it may write Venus's altitude, which needs the row built above.
  update_buttons();
}

void DirBar::on_enable() {
  // Centres the bar between its two ends: ends at −4 and 6 put it at world x 1. The point is
  // converted into the parent's space because the local position is what gets set, and local y and
  // z stay as they were.
  if (PointLimit1 && PointLimit2) {
    const float mid =
        (PointLimit1->transform().position().x + PointLimit2->transform().position().x) / 2;
    engine::Vec3 world = transform().position();
    world.x = mid;
    engine::Transform* parent = transform().parent();
    engine::Vec3 local = parent ? parent->inverse_transform_point(world) : world;
    engine::Vec3 p = transform().local_position();
    transform().set_local_position({local.x, p.y, p.z});
  }
  subscribe(true);
}

void DirBar::on_disable() {
  subscribe(false);
}

void DirBar::on_destroy() {
  subscribe(false);
}

void DirBar::subscribe(bool on) {
  // Makes repeated calls harmless: on_destroy after on_disable finds nothing left to remove, and
  // enabling twice does not register the listener twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  // Built afresh from the same method and object on each call, so removal depends on it comparing
  // equal to the one that was added.
  AppEventListener l = AppEventListener::bind<&DirBar::update_buttons>(this);
  if (on) {
    AppEvents::register_OnCbodies_Updated += l;
    AppEvents::register_AnyInputReleased += l;
  } else {
    AppEvents::register_OnCbodies_Updated -= l;
    AppEvents::register_AnyInputReleased -= l;
  }
}

void DirBar::update_buttons() {
  const auto& on_map = EarthSript::Celestial_objects;
  for (int i = 0; i < 7; ++i) {
    Object* b = cb_buttons[i];
    if (!b) continue;
    const bool shown = on_map.count(i + 1) > 0;
    // Every body back on the map is drawn white again, not only Venus.
    tint(b, shown ? engine::Color::white() : kOffMap);
    // Venus alone has more to do: its button's second child shows while it is off the map. ShowSky
    // writes labels just for the bodies it is given, so an absent Venus gets its altitude computed
    // here, when an event arrives and not every frame.
    if (i != +CbodyName::Venus - 1) continue;
    if (Object* second = b->child_count() > 1 ? b->child(1) : nullptr) second->set_active(!shown);
    if (!shown)
      UpdateCbodyAltBar(i + 1, AstroMain::CalculateCbody(CbodyName::Venus).observer_data());
  }
}

void DirBar::UpdateCbodyAltBar(int key, const Observer& obs) {
  if (key < 1 || key > 7) return;
  Object* button = cb_buttons[key - 1];
  Object* holder = child_of(button, 0);
  Object* row = named_child(holder, "TextMesh");
  auto* text = row ? row->get_component<StaticTextBuilder>() : nullptr;
  if (!text) return;
  // An altitude of exactly 0 counts as not seen.
  const bool seen = obs.Altitude > 0;
  label_margins_.assign(margin.begin(), margin.end());
  label_texts_.resize(4);
  label_texts_[1] = ".";
  if (seen) {
    // The row is switched on here, and off in the other branch, according to whether the button
    // itself is active. Under an active button a body below the horizon keeps its row and just
    // loses its digits.
    if (button->active_in_hierarchy()) row->set_active(true);
    int whole = 0, tenth = 0;
    Split(obs.Altitude, 1, whole, tenth);
    const auto& n = Commons::Numbers;
    const auto& s = Commons::SingleNumbers;
    // The ready-made strings are indexed by the number itself; a value past the end of the table
    // is formatted instead of read out of bounds.
    label_texts_[0] = whole < static_cast<int>(n.size()) ? n[whole] : std::to_string(whole);
    label_texts_[2] = tenth < static_cast<int>(s.size()) ? s[tenth] : std::to_string(tenth);
    label_texts_[3] = "°";
    text->UpdateTexts(label_margins_, label_texts_);
  } else {
    label_texts_[0].clear();
    label_texts_[2].clear();
    label_texts_[3].clear();
    text->UpdateTexts(label_margins_, label_texts_);
    if (!button->active_in_hierarchy()) row->set_active(false);
  }
  if (Object* mark = named_child(child_of(child_of(holder, 0), 1), "NotSeen"))
    mark->set_active(!seen);
}

void DirBar::ShowSky(std::span<const Sight> bodies) {
  for (const Sight& s : bodies) {
    if (s.key < 1 || s.key > 7) continue;
    UpdateCbodyAltBar(s.key, s.obs);
    // Entries of bodies not passed in keep their earlier values, so readers need "cbodies_flag" to
    // tell which are current. FindNearest works from the unmirrored azimuth in the sights.
    azm_container[s.key - 1] =
        AppSettings::SPHERE_MAPPING_SHOULD_FLIP ? 360 - s.obs.Azimuth : s.obs.Azimuth;
    alt_container[s.key - 1] = s.obs.Altitude;
  }
  const Nearest n = FindNearest(bodies, compass_azm);
  // With no body above the limit both arrows are hidden, while nearest_cbody and the caption text
  // keep their last values.
  if (n.mask) {
    nearest_cbody = CelestialBodies::get_cbody(n.key);
    if (BodyName) {
      const bool arabic = Commons::main_language == AppLanguage::Arb;
      if (caption_.empty() || n.key != caption_key_ || arabic != caption_arabic_) {
        const std::string name = QorAA::CbodyToSrting(n.key);
        caption_ = arabic ? ArabicText::arabic_symbols(name) : name;
        caption_key_ = n.key;
        caption_arabic_ = arabic;
      }
      if (BodyName->text != caption_) BodyName->text = caption_;
      BodyName->color = n.key == +CbodyName::Sun ? kSunCaption : engine::Color::white();
    }
    if (arrowR) {
      // Exactly one arrow shows, and a body dead ahead (r = 0) gets the right one. The left arrow
      // is mirrored through its negative x scale.
      arrowR->set_active(n.r >= 0);
      arrowR->transform().set_local_scale({1, 1, 1});
    }
    if (arrowL) {
      arrowL->set_active(n.r < 0);
      arrowL->transform().set_local_scale({-1, 1, 1});
    }
  } else {
    if (arrowR) arrowR->set_active(false);
    if (arrowL) arrowL->set_active(false);
  }
  engine::Shader::set_global_int("cbodies_flag", n.mask);
  engine::Shader::set_global_float_array("azm_container",
                                         {azm_container.begin(), azm_container.end()});
  engine::Shader::set_global_float_array("alt_container",
                                         {alt_container.begin(), alt_container.end()});
}

void DirBar::late_update() {
  float heading = static_cast<float>(platform::HeadingSource::current().heading_deg());
  if (TimeDate::Instance) heading += TimeDate::Instance->test_compass_heading;
  // The smoothed angle may wander past a whole turn either way; the heading is its reduction.
  compass_azm = ReduceDegrees(sf1.SmoothAngle(heading, kHeadingSmoothing)) / 360;

  // The ends are read again each frame, so the strip follows them if they move; a missing end
  // counts as x = 0.
  barData = {PointLimit1 ? PointLimit1->transform().position().x : 0,
             PointLimit2 ? PointLimit2->transform().position().x : 0, compass_azm};
  if (DirBar_M) DirBar_M->set_float_array("BarData", {barData.begin(), barData.end()});

  sights_.clear();
  for (const auto& entry : EarthSript::Celestial_objects) {
    const int key = entry.first;
    // Keys index seven-element arrays and set mask bits further on, so others are dropped here.
    if (key < 1 || key > 7) continue;
    sights_.push_back({key, CelestialBodies::record(key).observer_data()});
  }
  ShowSky(sights_);
}

// Points a cloned bar at its own copies of the scene objects. The material and the mark sprite are
// not remapped.
void DirBar::remap(const engine::CloneMap& map) {
  PointLimit1 = map.map(PointLimit1);
  PointLimit2 = map.map(PointLimit2);
  arrowR = map.map(arrowR);
  arrowL = map.map(arrowL);
  for (Object*& b : cb_buttons)
    b = map.map(b);
  BodyName = map.map(BodyName);
}

}  // namespace qv
