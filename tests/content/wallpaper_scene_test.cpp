// The live wallpaper in its scene: the frame-rate rule, the framing panel (when it shows, its
// buttons, the fading while a slider is dragged), the framing the sliders make and its file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/wallpaper_scene.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "map/camer_resize.h"
#include "map/map_state.h"
#include "shell/app_events.h"
#include "shell/lifecycle/wallpaper_manager.h"
#include "shell/loading_state.h"
#include "shell/wallpaper_data.h"
#include "support/scene_test.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using engine::Object;
using engine::Vec3;

class WallpaperSceneTest : public SceneTest {
 protected:
  WallpaperSceneTest() {
    MapState::Reset();
    WallpaperManager::Reset();
    folder = fs::path(::testing::TempDir()) /
             ("qv-wallpaper-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::set_persistent_data_path(folder.string());
    WallpaperData::Restart();
    sink_before = engine::Log::set_sink(
        [this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    SceneTest::TearDown();
    MapState::Reset();
    WallpaperManager::Reset();
    engine::Log::set_sink(sink_before);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // A new process, as far as the wallpaper goes (the framing file stays).
  void fresh_world() {
    world.reset();
    MapState::Reset();
    WallpaperManager::Reset();
    world = std::make_unique<engine::World>(clock);
  }
  // The wallpaper scene in the preview or on the desktop, its first frame run.
  void load(bool preview, bool loading_done = true) {
    WallpaperManager::IsPreview = preview;
    LoadingState::LoadingDone = loading_done;
    content::register_wallpaper_scene();
    engine::SceneManager::load_scene(content::kWallpaperScene);
    frame();
  }
  // What the native side sends when the system's preview begins or ends.
  void send_preview(const std::string& text) {
    world->post_message(WallpaperManager::kObjectName, "OnPreviewActive", text);
    frame();
  }
  static WallpaperManager* manager() {
    Object* o = Object::find(WallpaperManager::kObjectName);
    return o ? o->get_component<WallpaperManager>() : nullptr;
  }
  // The panel's copy, shown or not.
  static Object* panel() { return manager() ? manager()->WallpaperSettings.get() : nullptr; }
  static float disc_turn() {
    return Object::find_with_tag("Earth")->transform().local_euler_angles().z;
  }
  size_t lines_with(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : log)
      n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path folder;
  std::vector<std::string> log;
  engine::Log::Sink sink_before;
};

// 60 frames a second for the first 10 seconds whatever happens; then 5 on the desktop and 60 in
// the preview, by the last switch, whenever it came.
TEST_F(WallpaperSceneTest, FrameRateFollowsThePreviewOnceTenSecondsHavePassed) {
  struct Case {
    const char* name;
    bool preview_at_start;
    std::vector<std::pair<double, const char*>> messages;  // at seconds, the text
    std::vector<std::pair<double, int>> expect;            // at seconds, the target frame rate
  };
  const Case cases[] = {
      {"desktop", false, {}, {{9.5, -1}, {10.5, 5}}},
      {"preview", true, {}, {{9.5, -1}, {10.5, 60}}},
      {"preview left at 3 s", true, {{3, "false"}}, {{9.5, -1}, {10.5, 5}}},
      {"preview entered at 4 s", false, {{4, "true"}}, {{9.5, -1}, {10.5, 60}}},
      {"an unknown text changes nothing", true, {{3, "maybe"}}, {{10.5, 60}}},
      {"left after 10 s: at once", true, {{12, "false"}}, {{11.5, 60}, {12.5, 5}}},
      {"entered after 10 s: at once", false, {{12, "true"}}, {{11.5, 5}, {12.5, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_world();
    load(c.preview_at_start);
    size_t next_message = 0, next_check = 0;
    for (double t = 0.25; next_check < c.expect.size(); t += 0.25) {
      frame(0.25);
      if (next_message < c.messages.size() && t >= c.messages[next_message].first)
        send_preview(c.messages[next_message++].second);
      if (t >= c.expect[next_check].first) {
        EXPECT_EQ(engine::Time::target_frame_rate(), c.expect[next_check].second)
            << "at " << t << " s";
        ++next_check;
      }
    }
  }
}

// The panel waits for the loading screen; leaving the preview hides it and saves the framing,
// whether or not a slider moved; entering again shows the same panel.
TEST_F(WallpaperSceneTest, PanelShowsAfterLoadingAndLeavingThePreviewSavesTheFraming) {
  WallpaperData::ZoomLevel = 0.25f;
  WallpaperData::Zoom_Position_X = 1.5f;
  WallpaperData::Zoom_Position_Y = -2;
  WallpaperData::EularRotation = 45;
  load(/*preview=*/true, /*loading_done=*/false);
  frames(5);
  EXPECT_EQ(panel(), nullptr);
  LoadingState::LoadingDone = true;
  frame();
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->active_in_hierarchy());
  WallpaperManager* wm = manager();
  ASSERT_NE(wm->zoom_s, nullptr);
  ASSERT_NE(wm->Rotation_s, nullptr);
  EXPECT_FLOAT_EQ(wm->zoom_s->value(), 0.25f);
  EXPECT_FLOAT_EQ(wm->horizontal_s->value(), 1.5f);
  EXPECT_FLOAT_EQ(wm->vertical_s->value(), -2);
  EXPECT_FLOAT_EQ(wm->Rotation_s->value(), 45);

  // The close button hides the dialog and shows the button that opens it again.
  frames(30);  // the interface laid out
  tap_element("Setting Dialog/Close");
  EXPECT_FALSE(wm->SettingDialog.get()->active_self());
  EXPECT_TRUE(wm->SettingBtn.get()->active_self());
  tap_element("Setting Button");
  EXPECT_TRUE(wm->SettingDialog.get()->active_self());
  EXPECT_FALSE(wm->SettingBtn.get()->active_self());

  send_preview("false");
  EXPECT_FALSE(panel()->active_self());
  EXPECT_EQ(lines_with("WallPeper data Saved"), 1u);
  WallpaperData::Restart();
  ASSERT_TRUE(WallpaperData::LoadData());
  EXPECT_FLOAT_EQ(WallpaperData::SavedCount, 1);
  EXPECT_FLOAT_EQ(WallpaperData::ZoomLevel, 0.25f);
  EXPECT_FLOAT_EQ(WallpaperData::EularRotation, 45);

  send_preview("true");
  frame();
  EXPECT_TRUE(panel()->active_self());
  int copies = 0;
  for (const auto& o : world->objects())
    copies += o->name() == "Wallpaper Settings";
  EXPECT_EQ(copies, 1);
}

// A preview left before loading was done made no panel: nothing is saved, and no panel shows on
// the desktop once loading is done.
TEST_F(WallpaperSceneTest, PreviewLeftBeforeLoadingSavesNothingAndShowsNoPanel) {
  load(/*preview=*/true, /*loading_done=*/false);
  send_preview("false");
  LoadingState::LoadingDone = true;
  frames(5);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(lines_with("WallPeper data Saved"), 0u);
  EXPECT_FALSE(fs::exists(folder / WallpaperData::kFileName));
}

// Closing the preview's window ends the process and so the preview: the framing is saved.
TEST_F(WallpaperSceneTest, ThePreviewsEndWithItsProcessSavesTheFraming) {
  load(/*preview=*/true);
  frame();
  ASSERT_NE(panel(), nullptr);
  WallpaperData::EularRotation = 12;
  world.reset();
  EXPECT_EQ(lines_with("WallPeper data Saved"), 1u);
  WallpaperData::Restart();
  ASSERT_TRUE(WallpaperData::LoadData());
  EXPECT_FLOAT_EQ(WallpaperData::EularRotation, 12);
}

// A framing file that cannot be read is kept, so leaving the preview saves nothing and says so,
// never "saved".
TEST_F(WallpaperSceneTest, ASaveThatFailsIsNotReportedAsSaved) {
  fs::create_directory(folder / WallpaperData::kFileName);
  load(/*preview=*/true);
  AppEvents::OnIntroFadedOut();
  frame();
  ASSERT_NE(panel(), nullptr);
  send_preview("false");
  EXPECT_FALSE(panel()->active_self());
  EXPECT_EQ(lines_with("WallPeper data Saved"), 0u);
  EXPECT_EQ(lines_with("Wallpaper framing not saved"), 1u);
  EXPECT_TRUE(fs::is_directory(folder / WallpaperData::kFileName));
}

// Dragging a slider fades every part of the dialog whose name lacks the slider's word and moves
// its own field of the framing only; letting go brings every part back.
TEST_F(WallpaperSceneTest, DraggingASliderLeavesOnlyItsRowAndSetsItsField) {
  struct Case {
    const char* slider;
    const char* word;
    float* field;
  };
  const Case cases[] = {{"Zoom slider", "Zoom", &WallpaperData::ZoomLevel},
                        {"Vertical slider", "Vertical", &WallpaperData::Zoom_Position_Y},
                        {"Horizontal slider", "Horizontal", &WallpaperData::Zoom_Position_X},
                        {"Rotation slider", "Rotation", &WallpaperData::EularRotation}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    fresh_world();
    WallpaperData::Restart();
    load(/*preview=*/true);
    frames(30);
    WallpaperManager* wm = manager();
    ASSERT_FALSE(wm->ui_renders.empty());
    auto e = find_ui_element(c.slider);
    ASSERT_TRUE(e);
    const engine::Vec2 from = e->screen_rect.center();
    const engine::Vec2 to{e->screen_rect.x + e->screen_rect.width * 0.9f, from.y};
    engine::Input::press_pointer(from);
    frame();
    engine::Input::move_pointer(to);
    frame();
    frame();

    size_t kept = 0;
    for (size_t i = 0; i < wm->ui_renders.size(); ++i) {
      const engine::Graphic* g = wm->ui_renders[i];
      const bool keeps = g->object().name().find(c.word) != std::string::npos;
      kept += keeps;
      const engine::Color want = keeps ? wm->ui_color[i] : engine::Color{0, 0, 0, 0};
      EXPECT_EQ(g->colour, want) << g->object().name();
    }
    EXPECT_GE(kept, 4u);  // the caption, the track, the fill, the handle
    EXPECT_GT(*c.field, 0);
    for (const Case& other : cases)
      if (other.field != c.field) {
        EXPECT_EQ(*other.field, 0) << other.slider;
      }

    engine::Input::release_pointer(to);
    frame();
    for (size_t i = 0; i < wm->ui_renders.size(); ++i)
      EXPECT_EQ(wm->ui_renders[i]->colour, wm->ui_color[i]) << wm->ui_renders[i]->object().name();
  }
}

// The framing read back when the loading screen has faded out: zoom steps of 2.82, 0.8 world
// units a position step (the vertical one upwards), the rotation added to the disc's own turn once.
TEST_F(WallpaperSceneTest, FramingFromTheFileZoomsMovesAndTurnsTheMap) {
  struct Case {
    const char* name;
    float zoom, x, y, rotation;
  };
  const Case cases[] = {{"all 0: the plain view", 0, 0, 0, 0},
                        {"framed", 0.5f, 1, -1, 30},
                        {"the other way", 1, -2.5f, 3, -170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_world();
    WallpaperData::Restart();
    WallpaperData::ZoomLevel = c.zoom;
    WallpaperData::Zoom_Position_X = c.x;
    WallpaperData::Zoom_Position_Y = c.y;
    WallpaperData::EularRotation = c.rotation;
    ASSERT_TRUE(WallpaperData::SaveData());
    WallpaperData::Restart();
    load(/*preview=*/false);
    const float own_turn = disc_turn();
    AppEvents::OnIntroFadedOut();
    frames(120);
    EXPECT_FLOAT_EQ(WallpaperData::ZoomLevel, c.zoom);
    EXPECT_NEAR(CamerResize::target_RsizeValue, CamerResize::InitialeResizeValue - c.zoom * 2.82f,
                1e-5f);
    const Vec3 expected = CamerResize::InitialPosition + Vec3{0.8f * c.x, -0.8f * c.y, 0};
    EXPECT_NEAR(CamerResize::ZoomPosition.x, expected.x, 1e-5f);
    EXPECT_NEAR(CamerResize::ZoomPosition.y, expected.y, 1e-5f);
    const float turn = std::remainder(disc_turn() - own_turn - c.rotation, 360.0f);
    EXPECT_NEAR(turn, 0, 1e-3f);
  }
}

}  // namespace
}  // namespace qv::test
