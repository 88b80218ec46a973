// One frame of a busy scene at phone resolution (1080×2160): 2,000 sprites in four textures,
// 20 line renderers of 200 points and 50 text meshes. Reports the CPU time of a frame and the
// draw calls it took, through the GL device (Mesa off screen) and through the null device (the
// engine's own work: culling, sorting, geometry, batching). Argument 1 interleaves the sprites'
// textures so that no two neighbours batch.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/line_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"

namespace {

using namespace qv::engine;

constexpr int kWidth = 1080, kHeight = 2160;

// `interleaved`: neighbouring sprites alternate textures, so nothing batches (the worst case).
void build_busy_scene(bool interleaved) {
  auto* cam = Object::create("Main Camera")->add_component<Camera>();
  cam->object().set_tag("MainCamera");
  cam->transform().set_position({0, 0, -10});
  cam->orthographic_size = 10;
  std::shared_ptr<Texture2D> textures[4];
  for (int t = 0; t < 4; ++t) {
    textures[t] = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        textures[t]->set_pixel32(x, y,
                                 {static_cast<uint8_t>(60 * t), static_cast<uint8_t>(x * 4),
                                  static_cast<uint8_t>(y * 4), 200});
    textures[t]->apply();
  }
  // Markers of one kind are made together, as scene builders do.
  for (int i = 0; i < 2000; ++i) {
    auto* s = Object::create("sprite")->add_component<SpriteRenderer>();
    s->set_sprite(
        Sprite::create(textures[interleaved ? i % 4 : i / 500], {0, 0, 64, 64}, {0.5f, 0.5f}, 100));
    float a = static_cast<float>(i) * 0.7f;
    s->transform().set_position({4.5f * std::sin(a), 9.0f * std::cos(a * 1.3f), 0});
    s->transform().set_local_euler_angles({0, 0, static_cast<float>(i % 360)});
  }
  for (int l = 0; l < 20; ++l) {
    auto* line = Object::create("line")->add_component<LineRenderer>();
    std::vector<Vec3> pts;
    for (int p = 0; p < 200; ++p) {
      float x = -5 + 10.0f * p / 199;
      pts.push_back({x, -9 + l * 0.9f + 0.3f * std::sin(x * 3 + l), 0});
    }
    line->set_positions(std::move(pts));
    line->start_width = line->end_width = 0.05f;
  }
  for (int t = 0; t < 50; ++t) {
    auto* text = Object::create("text")->add_component<TextMesh>();
    text->text = "Moon " + std::to_string(t) + " rise 06:" + std::to_string(10 + t);
    text->font_size = 32;
    text->character_size = 0.05f;
    text->transform().set_position({-4, -9.5f + t * 0.38f, 0});
  }
}

void run_frames(benchmark::State& state, bool finish) {
  const bool interleaved = state.range(0) != 0;
  ManualClock clock;
  World world(clock);
  SceneRenderer renderer;
  renderer.install(world);
  build_busy_scene(interleaved);
  world.step();  // the first frame rasterises glyphs and uploads textures
  for (auto _ : state) {
    clock.advance(1.0 / 60);
    world.step();
    if (finish) glFinish();
  }
  const RenderStats& s = SceneRenderer::last_frame();
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["renderers"] = s.renderers;
  state.counters["vertices"] = static_cast<double>(s.vertices);
}

void BM_BusyFrameNullDevice(benchmark::State& state) {
  Application::set_screen(kWidth, kHeight);
  Device::install(nullptr);
  run_frames(state, false);
}
BENCHMARK(BM_BusyFrameNullDevice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BusyFrameGl(benchmark::State& state) {
  HostOptions o;
  o.headless = true;
  o.width = kWidth;
  o.height = kHeight;
  o.data_dir = "/tmp/qv_render_bench";
  Host host(o);
  if (!host.open()) {
    state.SkipWithError(host.error().c_str());
    return;
  }
  auto gl = GlDevice::create();
  Device::install(gl.get());
  run_frames(state, true);
  Device::install(nullptr);
}
BENCHMARK(BM_BusyFrameGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
