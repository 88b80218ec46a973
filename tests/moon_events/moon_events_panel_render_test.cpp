// The Moon events panel drawn for real over the main scene's map, off screen, in English and in
// the Arabic layout, and looked at where its parts are: the panel over the map, the tabs and the
// rows' columns on either side, the quarter Moons lit on the side the sky shows them.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/main_scene.h"
#include "content/windows/interface_kit.h"
#include "content/windows/moon_events_panel.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/device.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"
#include "moon_events/moon_events_state.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "tests/support/offscreen_gl.h"
#include "ui/window_dialog.h"
#include "ui/window_overlay_controller.h"

namespace qv::test {
namespace {

using namespace qv::engine;

constexpr int kWidth = 540, kHeight = 1080;

class MoonEventsPanelRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = screen.open(kWidth, kHeight, "qv_moon_events_render"); !why.empty())
      GTEST_SKIP() << why;
    reset();
    DateTime::set_device_zone("Asia/Riyadh");
    AppData::TimeZone = 0;
    AppData::DateDisplayFormat = 1;
    AppData::_12HTimeFormat = 1;
  }
  void TearDown() override {
    world.reset();
    reset();
    DateTime::set_device_zone("");
    screen.close();
  }
  static void reset() {
    WindowOverlayController::Reset();
    WindowDialog::Reset();
    MoonEventsState::Reset();
  }

  // The main scene on 2024-03-20 12:00 UTC with the panel opened on 2024's phases, after it has
  // faded in; the picture kept (and written to $QV_SHOT_DIR when set).
  void render(bool arabic, const char* shot) {
    if (arabic) {
      AppSettings::UIElemntsLanguageFlipped = true;
      Commons::main_language = AppLanguage::Arb;
      Commons::UpdateLanguageNumbers();
    }
    clock = std::make_unique<ManualClock>(
        DateTime(2024, 3, 20, 12, 0, 0, 0, DateTimeKind::Utc).ticks());
    world = std::make_unique<World>(*clock);
    world->set_render_hook([this] {
      scenes.render_frame();
      ui.render(kWidth, kHeight);
    });
    content::register_main_scene();
    SceneManager::load_scene(content::kMainScene);
    step();
    ASSERT_NE(content::open_moon_events_panel(2024), nullptr);
    for (int i = 0; i < 60; ++i)
      step();
    pixels = screen.host->read_pixels();
    ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight * 4);
    if (const char* dir = std::getenv("QV_SHOT_DIR"); dir && *dir) {
      Texture2D picture(kWidth, kHeight, TextureFormat::Rgba32, false);
      picture.raw_data() = pixels;
      picture.write_png(std::string(dir) + "/" + shot);
    }
  }
  void step() {
    clock->advance(1.0 / 60);
    world->step();
  }

  Rect rect(const std::string& path) const {
    Transform* t = Object::find("Moon Events:0")->transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->object().get_component<RectTransform>()->screen_rect() : Rect{};
  }
  std::array<int, 3> at(Vec2 p) const {
    const uint8_t* px = &pixels[(static_cast<size_t>(p.y) * kWidth + static_cast<size_t>(p.x)) * 4];
    return {px[0], px[1], px[2]};
  }
  static bool near(std::array<int, 3> got, Color want) {
    Color32 w = want.to32();
    return std::abs(got[0] - w.r) <= 3 && std::abs(got[1] - w.g) <= 3 &&
           std::abs(got[2] - w.b) <= 3;
  }
  // The mean brightness of the pixels of `r` left (or right) of its centre line.
  float brightness(Rect r, bool left) const {
    float sum = 0;
    int n = 0;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y_max()) - 2; ++y)
      for (int x = static_cast<int>(left ? r.x : r.center().x);
           x < static_cast<int>(left ? r.center().x : r.x_max()); ++x, ++n) {
        auto c = at({static_cast<float>(x), static_cast<float>(y)});
        sum += (c[0] + c[1] + c[2]) / 3.0f;
      }
    return n ? sum / n : 0;
  }
  // The ink of a text on the list's ground: x of its first and last pixel brighter than it.
  std::array<float, 2> ink(Rect r) const {
    float first = -1, last = -1;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x_max()); ++x)
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y_max()); ++y) {
        auto c = at({static_cast<float>(x), static_cast<float>(y)});
        if (c[0] + c[1] + c[2] > 3 * 120) {
          if (first < 0) first = static_cast<float>(x);
          last = static_cast<float>(x);
          break;
        }
      }
    return {first, last};
  }

  OffscreenGl screen;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<World> world;
  SceneRenderer scenes;
  UiRenderer ui;
  std::vector<uint8_t> pixels;
};

// The lit side of the quarters: the last quarter (the year's first row) on the left, the first
// quarter (its third) on the right, in both layouts; the side of the columns follows the layout.
TEST_F(MoonEventsPanelRenderTest, ThePanelCoversTheMapAndTheArabicLayoutMirrorsIt) {
  for (bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    render(arabic, arabic ? "moon_events_ar.png" : "moon_events_en.png");
    const Rect panel = rect("Panel");
    EXPECT_TRUE(near(at({panel.x + 4, panel.y + 4}), content::kit::kWindow)) << "the panel";
    EXPECT_TRUE(near(at({panel.x_max() - 4, panel.y_max() - 4}), content::kit::kWindow));

    // The tab that is on (phases) shows its mark, on its side of the panel.
    const Rect mark = rect("Panel/Tabs/Phases/Checkmark");
    EXPECT_TRUE(near(at(mark.center()), content::kit::kAccent)) << "the phases tab's mark";
    EXPECT_EQ(mark.center().x < panel.center().x, !arabic);

    const Rect date = rect("Panel/Scroll View/Content/Selection/Date");
    const std::array<float, 2> date_ink = ink(date);
    ASSERT_GE(date_ink[0], 0) << "no date drawn";
    EXPECT_EQ(date_ink[1] < panel.center().x, !arabic);
    EXPECT_EQ(date_ink[0] > panel.center().x, arabic);

    const Rect last_quarter = rect("Panel/Scroll View/Content/Selection/Mark/Moon");
    const Rect first_quarter = rect("Panel/Scroll View/Content/Selection 1/Mark/Moon");
    EXPECT_EQ(last_quarter.center().x > panel.center().x, !arabic);
    EXPECT_GT(brightness(last_quarter, true), brightness(last_quarter, false) + 15);
    EXPECT_GT(brightness(first_quarter, false), brightness(first_quarter, true) + 15);
    world.reset();
    reset();
  }
}

}  // namespace
}  // namespace qv::test
