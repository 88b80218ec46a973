// DirBar: the direction bar, a compass strip across the screen turned by the device heading, with
// a button per body showing the body's altitude and a caption naming the visible body nearest to
// the direction the device faces, with an arrow towards it.
//
// What it does, every frame after all updates: smooths the heading (the device compass plus the
// clock's test_compass_heading, 0.3 s) into compass_azm, a fraction of a turn in [0, 1); sends
// the strip's ends and the heading to the strip's material ("BarData"); writes each body's
// altitude label ("05.3°", or nothing and the "NotSeen" mark below the horizon); keeps each
// body's azimuth and altitude in azm_container / alt_container (index = body number − 1; the
// azimuth mirrored when the sphere mapping is); picks the nearest body above −8° for the caption
// (yellow for the Sun) and publishes the shader globals "cbodies_flag" (bodies on the map above
// −8°), "azm_container" and "alt_container". update_buttons() greys the buttons of bodies off the
// map and whitens those on it.
// What it does not do: compute positions (the markers' records and their observer data are read)
// or lay the bar out (the scene places the buttons, the caption and the two end objects).
//
// Scene contract: each of the seven buttons (Moon, Venus, Mercury, Sun, Mars, Jupiter, Saturn)
// carries a SpriteRenderer and a first child whose first child has at least two children; the
// caption is a TextMesh whose first and second children are the right and left arrows.
//
//   auto* bar = strip->add_component<DirBar>();
//   bar->PointLimit1 = left_end; bar->PointLimit2 = right_end;
//   bar->BodyName = caption; bar->cb_buttons = {moon, venus, ...}; bar->notSeen = mark_sprite;
//   float facing_deg = 360 * DirBar::compass_azm;
//   float sun_alt = DirBar::alt_container[3];  // the Sun is body 4
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "map/smoothing_float.h"
#include "sky/c_body.h"
#include "sky/observer.h"

namespace qv {

class DirBar : public engine::Cloneable<DirBar> {
 public:
  // The smoothed heading the bar shows, clockwise from north as a fraction of a turn, in [0, 1).
  static inline float compass_azm = 0;
  // Per body (index = body number − 1): azimuth and altitude in degrees.
  static inline std::array<float, 7> azm_container{}, alt_container{};

  // A body below this altitude (or exactly at it) is neither named nor drawn in the sky.
  static constexpr float kLowestShown = -8;
  static constexpr engine::Color kSunCaption{1, 0.92156863f, 0.015686275f, 1};
  static constexpr engine::Color kOffMap{0.35f, 0.35f, 0.35f, 1};

  std::shared_ptr<engine::Material> DirBar_M;
  engine::Object* PointLimit1 = nullptr;
  engine::Object* PointLimit2 = nullptr;
  engine::TextMesh* BodyName = nullptr;
  engine::Object* arrowR = nullptr;
  engine::Object* arrowL = nullptr;
  std::array<engine::Object*, 7> cb_buttons{};
  CBody nearest_cbody;
  std::shared_ptr<engine::Sprite> notSeen;
  SmoothingFloat sf1;
  std::array<float, 3> barData{};
  std::array<float, 4> margin{5, 5, 1, 1};

  // A body's key and what the observer sees of it, as the frame's pass hands them over.
  struct Sight {
    int key = 0;
    Observer obs;
  };
  // The visible body nearest the heading: its key (0 when none is above kLowestShown), its
  // signed offset r in turns, (−0.5, 0.5], positive clockwise, and the mask of visible bodies.
  struct Nearest {
    int key = 0;
    float r = 0;
    int mask = 0;
  };

  // Refreshes the buttons' colours from the bodies on the map.
  void update_buttons();
  // Writes body `key`'s altitude label and its "NotSeen" mark from `obs`.
  void UpdateCbodyAltBar(int key, const Observer& obs);
  // The frame's pass over the bodies on the map (in registry order): labels, the containers, the
  // caption and the shader globals.
  void ShowSky(std::span<const Sight> bodies);

  // left = value truncated; right = the first `places` decimals of the rest, truncated.
  static void Split(float value, int places, int& left, int& right);
  // Degrees reduced into [0, 360).
  static float ReduceDegrees(float deg);
  // The nearest of `bodies` above kLowestShown to `heading` (a fraction of a turn); the first one
  // wins a tie.
  static Nearest FindNearest(std::span<const Sight> bodies, float heading);

 protected:
  void start() override;
  void on_enable() override;
  void on_disable() override;
  void late_update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void subscribe(bool on);
  bool subscribed_ = false;

  // The frame's pass works in these, kept between frames so that it allocates nothing once
  // they have grown.
  std::vector<Sight> sights_;
  std::vector<float> label_margins_;
  std::vector<std::string> label_texts_;
  // The caption as last made, for its body and language: shaped again only when either changes.
  std::string caption_;
  int caption_key_ = 0;
  bool caption_arabic_ = false;
};

}  // namespace qv
