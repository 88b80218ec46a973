// DiscTest: a SceneTest with the smallest scene the disc and the markers run in — the clock, the
// markers, the disc with its pole and prime-meridian children, the Moon and Sun markers and
// stickers, and the direction bar's places and stickers.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "map/celestial_bodies.h"
#include "map/earth_sript.h"
#include "map/map_state.h"
#include "map/match_tranform.h"
#include "shell/app_events.h"
#include "support/scene_test.h"
#include "time/time_date.h"

namespace qv::test {

class DiscTest : public SceneTest {
 protected:
  DiscTest() { MapState::Reset(); }
  void TearDown() override {
    SceneTest::TearDown();
    MapState::Reset();
  }

  // The disc alone, unturned: rim 0.4729 local units from the pole, scaled by `scale`.
  engine::Object* make_disc(float scale = 6.7667f, engine::Vec3 at = {}) {
    using engine::Object;
    Object* disc = Object::create("Earth");
    disc->set_tag("Earth");
    disc->transform().set_position(at);
    disc->transform().set_local_scale({scale, scale, scale});
    Object::create("North Pole", disc);
    Object::create("Prime Meridian", disc)->transform().set_local_position({0.4729f, 0, 0});
    earth = disc->add_component<EarthSript>();
    return disc;
  }

  // The whole small scene; frames are up to the test.
  void make_scene() {
    using engine::Object;
    Object::create("Time Date")->add_component<TimeDate>();
    bodies = Object::create("Celestial Bodies")->add_component<CelestialBodies>();
    make_disc();
    Object* pos = Object::create("Positions");
    pos->set_tag("posContainer");
    Object::create("Moon", pos)->set_tag("Moon");
    Object::create("Sun", pos)->set_tag("Sun");
    Object* stk = Object::create("Stickers");
    stk->set_tag("stkContainer");
    Object::create("Moon", stk)->add_component<engine::SpriteRenderer>();
    Object::create("Sun", stk)->add_component<engine::SpriteRenderer>();
    Object* bar = Object::create("Left and Right Bar cont");
    Object* moon_bar = Object::create("Moon", bar);
    Object* sun_bar = Object::create("Sun", bar);
    Object* stickers = Object::create("Stickers", Object::create("Point To Objects"));
    for (Object* target : {moon_bar, sun_bar}) {
      Object* s = Object::create(target->name(), stickers);
      s->add_component<MatchTranform>()->Targets = target;
      Object::create("Frame", s);
      Object::create("Label", s);
      Object::create("Image", s)->add_component<engine::SpriteRenderer>();
    }
  }

  EarthSript* earth = nullptr;
  CelestialBodies* bodies = nullptr;
};

}  // namespace qv::test
