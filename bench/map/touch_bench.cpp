// Touch control and the camera framing in a frame: a finger winding the time wheel, and a
// two-finger pinch, on a world with the camera, the disc and the pin.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "map/camer_resize.h"
#include "map/touch_control.h"
#include "shell/app_events.h"
#include "time/time_date.h"

namespace {

using namespace qv;
using engine::Input;
using engine::Object;

// The clock is declared before the world because members are constructed in declaration order and
// the world is built from the clock.
struct MapWorld {
  engine::ManualClock clock{638448912000000000};
  engine::World world{clock};
  MapWorld() {
    engine::Application::set_screen(1080, 2160);
    Input::reset();
    Object* cam = Object::create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 2.8f, -10});
    cam->add_component<engine::Camera>();
    cam->add_component<CamerResize>();
    Object* earth = Object::create("Earth");
    earth->set_tag("Earth");
    Object::create("Touch Control")->add_component<TouchControl>()->LocatinNavigation =
        Object::create("Pin");
    step();
  }
  // Pointer state and event subscriptions are static, so they outlive this object; they are
  // cleared here while the world still exists, since members are destroyed after this body.
  ~MapWorld() {
    Input::reset();
    AppEvents::ClearAll();
  }
  void step() {
    clock.advance(1.0 / 60);
    world.step();
  }
};

void BM_TimeWheelDrag(benchmark::State& state) {
  MapWorld m;
  Input::press_pointer({700, 1400});
  m.step();
  float a = 0;
  for (auto _ : state) {
    // The finger circles (540, 1400) at a radius of 200, 0.05 radians a frame, so a full turn
    // takes about 126 frames; the first move lands near (740, 1410).
    a += 0.05f;
    Input::move_pointer({540 + 200 * std::cos(a), 1400 + 200 * std::sin(a)});
    m.step();
    benchmark::DoNotOptimize(TimeDate::EngineOffsetHours);
  }
}
BENCHMARK(BM_TimeWheelDrag);

void BM_Pinch(benchmark::State& state) {
  MapWorld m;
  Input::touch_began(1, {400, 1000});
  Input::touch_began(2, {680, 1000});
  m.step();
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    // Half the distance between the fingers, swinging between 50 and 350: they stay within x 190
    // to 890 on the 1080-wide screen and never cross. From the starting half-distance of 140, the
    // first frame jumps to about 207.
    float gap = 200 + 150 * std::sin(t);
    Input::touch_moved(1, {540 - gap, 1000});
    Input::touch_moved(2, {540 + gap, 1000});
    m.step();
    benchmark::DoNotOptimize(CamerResize::ResizeValue);
  }
}
BENCHMARK(BM_Pinch);

}  // namespace
