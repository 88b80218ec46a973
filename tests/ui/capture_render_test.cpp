// The captures drawn on the GPU: the map's capture is a 900-pixel PNG of the disc's shape, a
// target twice as wide as high gives 900 × 450, and a window's background shows the map behind
// it blurred (its local contrast well below the map's own there).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_renderer.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "tests/support/offscreen_gl.h"
#include "ui/screen_shot.h"
#include "ui/ui_state.h"
#include "ui/uibg_capture.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {
namespace {

using namespace qv::engine;

constexpr int kWidth = 540, kHeight = 1080;

class CaptureRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = screen.open(kWidth, kHeight, "qv_capture_render"); !why.empty())
      GTEST_SKIP() << why;
    Application::set_persistent_data_path(screen.folder.string());
    AppData::Restart();
    UiState::Reset();
    clock = std::make_unique<ManualClock>(DateTime(2026, 3, 20, 12, 0, 0).ticks());
    world = std::make_unique<World>(*clock);
    world->set_render_hook([this] {
      scenes.render_frame();
      ui.render(kWidth, kHeight);
    });
    content::register_main_scene();
    SceneManager::load_scene(content::kMainScene);
    frames(30);
  }
  void TearDown() override {
    world.reset();
    UiState::Reset();
    screen.close();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->advance(1.0 / 60);
      world->step();
    }
  }
  // Mean absolute difference of neighbouring pixels' brightness over a box (bottom-up rows), and
  // its mean brightness.
  static std::pair<double, double> contrast(const std::vector<uint8_t>& px, int x0, int x1, int y0,
                                            int y1) {
    auto lum = [&](int x, int y) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
      return (p[0] + p[1] + p[2]) / 3.0;
    };
    double diff = 0, sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        diff += std::fabs(lum(x + 1, y) - lum(x, y)) + std::fabs(lum(x, y + 1) - lum(x, y));
        sum += lum(x, y);
      }
    return {diff / n, sum / n};
  }

  OffscreenGl screen;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<World> world;
  SceneRenderer scenes;
  UiRenderer ui;
};

TEST_F(CaptureRenderTest, TheMapsCaptureIsA900PixelPngOfTheDisc) {
  ScreenShot::ShowScreenshotDialog(ScreenshotCard::Time);
  frames(3);
  ASSERT_NE(ScreenShot::tex, nullptr);
  EXPECT_EQ(ScreenShot::tex->width(), 900);
  EXPECT_EQ(ScreenShot::tex->height(), 900);
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_GT(ScreenShot::bytes.size(), signature.size());
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), ScreenShot::bytes.begin()));
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.load_image(ScreenShot::bytes));
  EXPECT_EQ(decoded.width(), 900);
  EXPECT_EQ(decoded.height(), 900);
  // The disc fills the middle (lit at noon over Riyadh's side), the corners outside it are black.
  Color32 middle = decoded.get_pixel32(450, 450), corner = decoded.get_pixel32(890, 890);
  EXPECT_GT(middle.r + middle.g + middle.b, 60);
  EXPECT_LT(corner.r + corner.g + corner.b, 30);
  // The dialog shows it, and the card is gone from the live map again.
  EXPECT_NE(ScreenShot::dialog.get(), nullptr);
  ASSERT_NE(ScreenShot::instance, nullptr);
  EXPECT_FALSE(ScreenShot::instance->object().child(2)->active_self());
  if (const char* dir = std::getenv("QV_SHOT_DIR"))
    ScreenShot::tex->write_png(std::string(dir) + "/capture_time_card.png");
}

TEST_F(CaptureRenderTest, ATargetTwiceAsWideAsHighGives900By450) {
  Object* wide = Object::create("Wide");
  wide->set_layer(Layers::layer("Earth"));
  auto mesh = std::make_shared<Mesh>("wide");
  mesh->set_vertices({{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  wide->add_component<MeshFilter>()->mesh = mesh;
  wide->transform().set_local_scale({3, 3, 1});
  std::shared_ptr<RenderTexture> rt;
  ASSERT_TRUE(ScreenShot::Render2DQuadToRendertexture(rt, *wide, 900, {0, 0, 0}, false, 1,
                                                      Layers::mask({"Earth"})));
  EXPECT_EQ(rt->width(), 900);
  EXPECT_EQ(rt->height(), 450);
  // An empty mesh has no shape to frame: skipped, nothing made.
  mesh->set_vertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  std::shared_ptr<RenderTexture> none;
  EXPECT_FALSE(ScreenShot::Render2DQuadToRendertexture(none, *wide, 900, {0, 0, 0}, false, 1,
                                                       Layers::mask({"Earth"})));
  EXPECT_EQ(none, nullptr);
}

TEST_F(CaptureRenderTest, AWindowsBackgroundShowsTheMapBlurred) {
  const std::vector<uint8_t> map = screen.host->read_pixels();
  Object* alert = WindowDialog::OpenAlert("Title", "Message");
  ASSERT_NE(alert, nullptr);
  frames(40);
  const std::vector<uint8_t> shown = screen.host->read_pixels();
  // Every row of the screen the alert's panel leaves free, above and below it.
  const Rect panel = alert->child(1)->get_component<RectTransform>()->screen_rect();
  double map_contrast = 0, glass_contrast = 0, map_mean = 0, glass_mean = 0;
  for (auto [y0, y1] : {std::pair{4, static_cast<int>(panel.y) - 4},
                        std::pair{static_cast<int>(panel.y_max()) + 4, kHeight - 4}}) {
    const auto [mc, mm] = contrast(map, 4, kWidth - 4, y0, y1);
    const auto [gc, gm] = contrast(shown, 4, kWidth - 4, y0, y1);
    map_contrast += mc, map_mean += mm, glass_contrast += gc, glass_mean += gm;
  }
  ASSERT_GT(map_contrast, 1.0) << "the map has no detail there to blur";
  // Dimmed as well as blurred: the contrast is weighed against each picture's brightness, which a
  // plain dimming lowers alike.
  EXPECT_LT(glass_contrast / glass_mean, map_contrast / map_mean * 0.5);
  // The map is there behind the window, dimmed, not a plain dark fill over it.
  EXPECT_GT(glass_mean, map_mean * 0.3);
  if (const char* dir = std::getenv("QV_SHOT_DIR")) {
    Texture2D shot(kWidth, kHeight, TextureFormat::Rgba32, false);
    shot.raw_data() = shown;
    shot.write_png(std::string(dir) + "/blurred_alert.png");
  }
}

TEST_F(CaptureRenderTest, ABackgroundCapturesAgainWhenTheTimeOrTheScreenChanges) {
  int glass = 0;
  auto before = Log::set_sink([&](Log::Level, std::string_view line) {
    if (line == "Glass update") ++glass;
  });
  Object* alert = WindowDialog::OpenAlert("Title", "Message");
  ASSERT_NE(alert, nullptr);
  frames(10);
  EXPECT_EQ(glass, 1);
  Image* bg = alert->child(0)->get_component<Image>();
  EXPECT_NE(bg->sprite, nullptr);
  AppEvents::OnTime_Changed();
  frames(5);
  EXPECT_EQ(glass, 2);
  // A new screen shape: the copy follows it (the background is stretched over the screen).
  Application::set_screen(1080, 2340);
  AppEvents::OnResolutionChanged();
  frames(5);
  // (The framing, which follows the screen too, may raise the event once more.)
  EXPECT_GE(glass, 3);
  EXPECT_EQ(UIBG_Capture::texture->width(), 72);
  EXPECT_EQ(UIBG_Capture::texture->height(), 156);
  Application::set_screen(kWidth, kHeight);
  frames(5);
  const int shown = glass;
  // Closed: no more captures for it.
  WindowDialog* dialog = alert->get_component<WindowDialog>();
  dialog->ESC();
  frames(40);
  AppEvents::OnTime_Changed();
  frames(5);
  EXPECT_EQ(glass, shown);
  Log::set_sink(before);
}

TEST_F(CaptureRenderTest, TheTimeToggleCapturesOnceWithTheTimeCard) {
  ScreenShot::ShowScreenshotDialog(ScreenshotCard::Default);
  frames(40);
  Object* dialog = ScreenShot::dialog.get();
  ASSERT_NE(dialog, nullptr);
  const std::shared_ptr<Texture2D> plain = ScreenShot::tex;
  ASSERT_NE(plain, nullptr);
  auto* window = dialog->get_component<WindowDialog>();
  ASSERT_EQ(window->Cap_toggles.size(), 2u);
  window->Cap_toggles[1]->set_is_on(true);
  frames(3);
  EXPECT_NE(ScreenShot::tex, plain);
  // The same dialog, refreshed, not a second one queued.
  EXPECT_EQ(ScreenShot::dialog.get(), dialog);
  EXPECT_EQ(WindowOverlayController::WindowsOverlaysQueue.size(), 1u);
  const std::string card = ScreenShot::instance->tx->text;
  EXPECT_NE(card.find("PM"), std::string::npos) << card;
  EXPECT_NE(card.find("20/3/2026"), std::string::npos) << card;
  // The capture shows the card's dark backdrop in its lower left corner, the plain one does not.
  auto dark = [](const Texture2D& t) {
    Color32 c = t.get_pixel32(60, 20);
    return c.r + c.g + c.b;
  };
  EXPECT_GT(dark(*ScreenShot::tex), dark(*plain));
}

}  // namespace
}  // namespace qv::test
