#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/main_scene.h"
#include "content/scenes/map_objects.h"
#include "content/scenes/wallpaper_scene.h"
#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "map/camer_resize.h"
#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "map/earth_sript.h"
#include "map/map_state.h"
#include "shell/app_settings.h"
#include "sky/astro_main.h"
#include "tests/support/offscreen_gl.h"
#include "time/time_date.h"

namespace qv::test {
namespace {

using namespace qv::engine;

constexpr int kWidth = 540, kHeight = 1080;

// The main scene drawn off screen at a fixed moment, looked at where the sky says things are.
class MainSceneRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = screen.open(kWidth, kHeight, "qv_main_scene_test"); !why.empty())
      GTEST_SKIP() << why;
    if (!Texture2D::load("/usr/share/xplanet/images/earth.jpg"))
      GTEST_SKIP() << "xplanet-images is not installed";
  }
  void TearDown() override {
    world.reset();
    MapState::Reset();
    screen.close();
  }

  // Renders the scene at `utc` after a second of frames (the markers settle) and keeps the pixels.
  void render_at(const DateTime& utc, const char* shot_name,
                 const char* scene = content::kMainScene, int frames = 60) {
    // A fresh map: the framing would start from the zoom the previous case's scene left.
    world.reset();
    MapState::Reset();
    clock = std::make_unique<ManualClock>(utc.ticks());
    world = std::make_unique<World>(*clock);
    world->set_render_hook([this] { scenes.render_frame(); });
    content::register_main_scene();
    content::register_wallpaper_scene();
    SceneManager::load_scene(scene);
    clock->advance(1.0 / 60);
    world->step();
    if (before_frames) before_frames();
    for (int i = 1; i < frames; ++i) {
      clock->advance(1.0 / 60);
      world->step();
    }
    pixels = screen.host->read_pixels();
    ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight * 4);
    camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The kernel's own Sun and Moon at this moment, not the markers' smoothed copies.
    AstroMain::update(TimeDate::UniversalDateTime);
    CBody sun = AstroMain::Sun(), moon = AstroMain::Moon();
    sub_solar = CoordinateConversion::Equatorial2Geographic(sun.GeocentricEquatorial.x,
                                                            sun.GeocentricEquatorial.y);
    sub_lunar = CoordinateConversion::Equatorial2Geographic(moon.GeocentricEquatorial.x,
                                                            moon.GeocentricEquatorial.y);
    sun_marker = screen_of(Object::find_with_tag("Sun")->transform().position());
    moon_marker = screen_of(Object::find_with_tag("Moon")->transform().position());
    const char* dir = std::getenv("QV_SHOT_DIR");
    if (dir && *shot_name) {
      Texture2D shot(kWidth, kHeight, TextureFormat::Rgba32, false);
      shot.raw_data() = pixels;
      shot.write_png(std::string(dir) + "/" + shot_name);
    }
  }

  Vec2 screen_of(Vec3 world) const {
    Vec3 s = camera->world_to_screen_point(world);
    return {s.x, s.y};
  }
  Vec2 screen_of_place(Vec2 lonlat) const {
    Vec2 w = CoordinateConversion::GeographicToWorld2D(lonlat.x, lonlat.y);
    return screen_of({w.x, w.y, 0});
  }
  std::array<float, 3> rgb(Vec2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, kWidth - 1);
    int y = std::clamp(static_cast<int>(p.y), 0, kHeight - 1);
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
  }
  // Mean brightness of a 5×5 patch, so one dark lake pixel decides nothing.
  float brightness(Vec2 p) const {
    float sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        auto c = rgb({p.x + dx, p.y + dy});
        sum += (c[0] + c[1] + c[2]) / 3;
      }
    return sum / 25;
  }
  // The day map's mean brightness within a degree of a place, as the picture has it.
  static float map_brightness(Vec2 lonlat) {
    static auto day = Texture2D::load("/usr/share/xplanet/images/earth.jpg");
    float sum = 0;
    for (int j = -2; j <= 2; ++j)
      for (int i = -2; i <= 2; ++i) {
        float lon = std::remainder(lonlat.x + i * 0.5f, 360.0f), lat = lonlat.y + j * 0.5f;
        Color c = day->get_pixel_bilinear(lon / 360 + 0.5f, lat / 180 + 0.5f);
        sum += (c.r + c.g + c.b) / 3;
      }
    return sum / 25;
  }

  // The place `degrees` of arc from (lon, lat) on the great circle leaving it at azimuth `az`.
  static Vec2 along(Vec2 lonlat, float az_deg, float degrees) {
    const double k = 0.017453292519943295;
    double lat = lonlat.y * k, lon = lonlat.x * k, d = degrees * k, az = az_deg * k;
    double lat2 =
        std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(az));
    double lon2 = lon + std::atan2(std::sin(az) * std::sin(d) * std::cos(lat),
                                   std::cos(d) - std::sin(lat) * std::sin(lat2));
    return {static_cast<float>(lon2 / k), static_cast<float>(lat2 / k)};
  }

  OffscreenGl screen;
  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<World> world;
  SceneRenderer scenes;
  std::vector<uint8_t> pixels;
  std::function<void()> before_frames;  // after the first frame, when the scene has started
  Camera* camera = nullptr;
  Vec2 sub_solar, sub_lunar, sun_marker, moon_marker;
};

// Daylight and night as the shading makes them, measured against the day map's own brightness
// there (an ocean in full sun is darker than a desert at dusk). The stickers are hidden for the
// measurement — the Sun's image would cover its own sub-solar point — and shown for the shots.
TEST_F(MainSceneRenderTest, SolsticeNoonsLightTheSubSolarPointAndDarkenItsAntipode) {
  struct Case {
    DateTime utc;
    const char* shot;
  };
  for (const Case& c :
       {Case{DateTime(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc), "june.png"},
        Case{DateTime(2026, 12, 21, 12, 0, 0, 0, DateTimeKind::Utc), "december.png"}}) {
    SCOPED_TRACE(c.shot);
    before_frames = nullptr;
    render_at(c.utc, c.shot);
    before_frames = [] { Object::find_with_tag("stkContainer")->set_active(false); };
    render_at(c.utc, "");
    Vec2 antipode{sub_solar.x + 180, -sub_solar.y};
    float day = brightness(screen_of_place(sub_solar)),
          night = brightness(screen_of_place(antipode));
    EXPECT_GT(day, 0.9f * map_brightness(sub_solar)) << "sub-solar point";
    EXPECT_LT(night, 0.3f * map_brightness(antipode) + 0.03f) << "antipode";
    EXPECT_LT(night * 3, day);
  }
}

TEST_F(MainSceneRenderTest, SunAndMoonMarkersStandOnTheirSubPoints) {
  render_at(DateTime(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc), "markers.png");
  Vec2 sun = screen_of_place(sub_solar), moon = screen_of_place(sub_lunar);
  EXPECT_NEAR(sun_marker.x, sun.x, 2);
  EXPECT_NEAR(sun_marker.y, sun.y, 2);
  EXPECT_NEAR(moon_marker.x, moon.x, 2);
  EXPECT_NEAR(moon_marker.y, moon.y, 2);
  // The Sun's image is drawn there: a bright, warm spot.
  auto c = rgb(sun_marker);
  EXPECT_GT(c[0], 0.9f);
  EXPECT_GT(c[0], c[2]);
}

// The bands by the Sun's altitude, on a plain white map with no lights so that only the shading
// is measured: 100° from the sub-solar point the Sun stands 10° down (nautical twilight), 105°
// 15° down (astronomical), 150° deep night.
TEST_F(MainSceneRenderTest, TwilightBandsAreDistinctLevelsByTheSunsDepression) {
  TimeDate::EngineOffsetHours = 0;
  auto black = std::make_shared<Texture2D>(1, 1);
  black->set_pixel(0, 0, Color{0, 0, 0, 1});
  black->apply();
  before_frames = [black] {
    EarthSript::Instance->Textures = {Texture2D::white(), black, Texture2D::white()};
    EarthSript::Instance->LoadMapSetting(0);
  };
  render_at(DateTime(2026, 3, 20, 15, 0, 0, 0, DateTimeKind::Utc), "bands.png");
  struct Band {
    float distance, low, high;
    const char* name;
  };
  for (const Band& b : {Band{60, 0.9f, 1.01f, "day"}, Band{93, 0.42f, 0.62f, "civil"},
                        Band{100, 0.22f, 0.38f, "nautical"}, Band{105, 0.11f, 0.2f, "astronomical"},
                        Band{150, 0.0f, 0.11f, "night"}})
    for (float az : {0.0f, 70.0f, 140.0f, 210.0f, 280.0f}) {
      Vec2 place = along(sub_solar, az, b.distance);
      float v = brightness(screen_of_place(place));
      EXPECT_GE(v, b.low) << b.name << " at azimuth " << az;
      EXPECT_LE(v, b.high) << b.name << " at azimuth " << az;
    }
}

// The tropics drawn on request, thin and golden, over whatever the map shows there; the global
// graticule switch draws meridians every 30°.
TEST_F(MainSceneRenderTest, TropicLinesAndGraticuleAppearOnlyWhenSwitchedOn) {
  // How golden the line is on average (red well above blue) at six places along it.
  auto sample_line = [&](float lat) {
    float sum = 0;
    for (float lon = -150; lon <= 150; lon += 60) {
      auto c = rgb(screen_of_place({lon, lat}));
      sum += c[0] - c[2];
    }
    return sum / 6;
  };
  render_at(DateTime(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc), "no_lines.png");
  float plain = sample_line(23.4367f);
  before_frames = [] {
    EarthSript::Instance->EarthTropicLines(true);
    Shader::set_global_float("_enableBoarders", 1);
  };
  render_at(DateTime(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc), "tropics.png");
  EXPECT_GT(sample_line(23.4367f), plain + 0.3f);
  EXPECT_GT(sample_line(-23.4367f), 0.3f);
  EXPECT_LT(sample_line(10), 0.3f);  // between the lines the map shows through
  EXPECT_EQ(EarthSript::mat->get_int("ShowTrpoicLines"), 1);
  Shader::set_global_float("_enableBoarders", 0);
}

// Every map mode compiles and draws a look of its own over the whole disc (a variant that failed
// to compile would leave the disc out of the frame).
TEST_F(MainSceneRenderTest, EachMapModeDrawsTheDiscItsOwnWay) {
  const DateTime noon(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc);
  before_frames = [] { EarthSript::mat->enable_keyword("_Standerd"); };
  render_at(noon, "mode_standard.png");
  std::vector<uint8_t> standard = pixels;
  Vec2 probes[] = {screen_of_place({30, 50}), screen_of_place({-120, 40}),
                   screen_of_place({150, -30})};
  // The modes as the buttons set them: a global keyword, a material keyword, the night's light.
  struct Mode {
    const char* global;
    const char* material;
    float ambient;
  };
  for (Mode m : {Mode{"", "_night_mode_Light", 0.261f}, Mode{"", "_noSunSpot", 0.226f},
                 Mode{"_Second_Display", "_night_mode_Light", 0.261f},
                 Mode{"_Third_Display", "_noSunSpot", 0.226f}, Mode{"", "", 0.6f}}) {
    std::string name = std::string("mode") + m.global + m.material + std::to_string(m.ambient);
    SCOPED_TRACE(name);
    if (*m.global) Shader::enable_keyword(m.global);
    before_frames = [m] {
      EarthSript::mat->disable_keyword("_Standerd");
      if (*m.material) EarthSript::mat->enable_keyword(m.material);
      EarthSript::mat->set_float("_Ambiant", m.ambient);
    };
    render_at(noon, (name + ".png").c_str());
    if (*m.global) Shader::disable_keyword(m.global);
    EarthSript::mat->disable_keyword(m.material);
    EarthSript::mat->set_float("_Ambiant", 0.226f);
    size_t changed = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      if (std::abs(pixels[i] - standard[i]) + std::abs(pixels[i + 1] - standard[i + 1]) +
              std::abs(pixels[i + 2] - standard[i + 2]) >
          24)
        ++changed;
    EXPECT_GT(changed, 500u);
    // The disc is there: its places are not the camera's background.
    for (Vec2 p : probes) {
      auto c = rgb(p);
      EXPECT_GT(std::abs(c[0] - 0.012f) + std::abs(c[1] - 0.016f) + std::abs(c[2] - 0.035f), 0.01f);
    }
  }
}

// The layout's limits black the disc out where the panels cover it, and only while they are set.
TEST_F(MainSceneRenderTest, PanelLimitsDarkenTheDiscAboveAndBelowOnlyWhenSet) {
  const DateTime noon(2026, 6, 21, 12, 0, 0, 0, DateTimeKind::Utc);
  before_frames = [] { Object::find_with_tag("stkContainer")->set_active(false); };
  render_at(noon, "");
  const float c = content::kEarthPosition.y;  // the disc's centre
  Vec2 top = screen_of({0.3f, c + 2.6f, 0}), middle = screen_of({0.3f, c, 0}),
       bottom = screen_of({0.3f, c - 2.6f, 0});
  float lit_top = brightness(top), lit_middle = brightness(middle), lit_bottom = brightness(bottom);
  before_frames = [c] {
    Object::find_with_tag("stkContainer")->set_active(false);
    // These limits, not the layout's own: the layout engine rests.
    Object::find("UI Engine")->set_active(false);
    Shader::set_global_vector("_PointBlack", {c + 2.0f, c + 1.5f, c - 2.0f, 0});
  };
  render_at(noon, "point_black.png");
  Shader::set_global_vector("_PointBlack", {0, 0, 0, 0});
  EXPECT_GT(lit_top, 0.02f);
  EXPECT_LT(brightness(top), 0.02f);
  EXPECT_LT(brightness(bottom), 0.02f);
  EXPECT_GT(lit_bottom, 0.02f);
  EXPECT_NEAR(brightness(middle), lit_middle, 0.01f);
}

// The wallpaper follows the sky without smoothing: its markers stand on their sub-points from the
// first frame on, and its disc is lit like the main one.
TEST_F(MainSceneRenderTest, WallpaperMarkersJumpStraightToTheirSubPoints) {
  AppSettings::ItIsAwallpaper = true;
  render_at(DateTime(2026, 12, 21, 12, 0, 0, 0, DateTimeKind::Utc), "wallpaper.png",
            content::kWallpaperScene, 1);
  AppSettings::ItIsAwallpaper = false;
  Vec2 sun = screen_of_place(sub_solar), moon = screen_of_place(sub_lunar);
  EXPECT_NEAR(sun_marker.x, sun.x, 2);
  EXPECT_NEAR(sun_marker.y, sun.y, 2);
  EXPECT_NEAR(moon_marker.x, moon.x, 2);
  EXPECT_NEAR(moon_marker.y, moon.y, 2);
  EXPECT_EQ(Object::find("Left and Right Bar cont"), nullptr);
  Vec2 lit = along(sub_solar, 90, 40), dark{sub_solar.x + 180, -sub_solar.y};
  EXPECT_GT(brightness(screen_of_place(lit)), 0.9f * map_brightness(lit));
  EXPECT_LT(brightness(screen_of_place(dark)), 0.3f * map_brightness(dark) + 0.03f);
}

}  // namespace
}  // namespace qv::test
