// The pin mode in the main scene as the app builds it, under scripted fingers: the navigation
// button opens it, a touch of its first half second moves nothing, a press or a drag on the disc
// moves the pin, the labels and the shown time follow in the same frame (across the date line and
// a zone border too), the zone label fades, and closing it saves the pin's place and nothing else.
// Also the clock's readouts as the interface dump lists them.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/scenes/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/harness/ui_snapshot.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "location/location_state.h"
#include "location/pinned_place.h"
#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "map/touch_control.h"
#include "platform/zone_lookup/fake_zone_lookup.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "sky/shown_sky.h"
#include "support/scene_test.h"
#include "time/time_date.h"
#include "time/tz_data.h"
#include "ui/text/arabic_text.h"
#include "ui/text/static_text_builder.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using engine::Input;
using engine::Object;
using engine::TextMesh;
using engine::Vec2;

struct Place {
  float lat, lon;
};
constexpr Place kRiyadh{24.7136f, 46.6753f};
constexpr Place kTokyo{35.6762f, 139.6503f};

class PinModeTest : public SceneTest {
 protected:
  PinModeTest() {
    LocationState::Reset();
    folder_ = fs::temp_directory_path() / ("qv_pin_mode_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::Application::set_persistent_data_path(folder_.string());
    AppData::Restart();
    engine::DateTime::set_device_zone("UTC");
    zones_.add_area(20, 30, 40, 50, "Asia/Riyadh");
    zones_.add_area(30, 40, 130, 145, "Asia/Tokyo");
    // Either side of the date line, far north.
    zones_.add_area(55, 70, 160, 180, "Asia/Anadyr");
    zones_.add_area(55, 70, -180, -160, "America/Adak");
    zones_.set_fallback("Etc/GMT");
    platform::ZoneLookup::install(&zones_);
    // Access was granted before: opening the mode asks nothing.
    AppSettings::LocationGranted = true;
    engine::Application::set_screen(1080, 2160);
    Input::reset();
    content::register_main_scene();
    engine::SceneManager::load_scene(content::kMainScene);
    frames(90);  // the camera settles on its default framing
    PinnedPlace::Apply(kRiyadh.lat, kRiyadh.lon);
    frame();
  }
  ~PinModeTest() override {
    world.reset();
    platform::ZoneLookup::install(nullptr);
    engine::DateTime::set_device_zone("");
    LocationState::Reset();
    Input::reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  Vec2 screen_of(Place p) const {
    Vec2 w = CoordinateConversion::GeographicToWorld2D(p.lon, p.lat);
    engine::Vec3 s = engine::Camera::main()->world_to_screen_point({w.x, w.y, 0});
    return {s.x, s.y};
  }
  void navigation_button() { tap_element("Navigation Button"); }
  void open_past_the_guard() {
    navigation_button();
    frames(40);  // 0.67 s
  }
  void press_at(Place p) {
    Input::press_pointer(screen_of(p));
    frame();
    Input::release_pointer(screen_of(p));
    frame();
  }
  static std::string label(const char* name) {
    Object* o = Object::find(name);
    return o ? o->get_component<TextMesh>()->text : "(none)";
  }
  static TextMesh& zone_label() { return *Object::find("Pin Zone")->get_component<TextMesh>(); }
  std::vector<unsigned char> settings_bytes() const {
    std::ifstream in(folder_ / AppData::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The hours and minutes the time display shows (24-hour clock).
  static std::string shown_time() {
    const auto& p = TimeDate::Instance->timeDisplay->patched_string;
    std::string out;
    for (const std::string& s : p)
      out += s;
    return out;
  }
  // What the time of the pin's zone reads now: the clock's UTC plus the zone's table offset.
  static std::string expected_time(int offset_hours) {
    engine::DateTime t = TimeDate::UniversalDateTime.add_hours(offset_hours);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour(), t.minute());
    return buf;
  }

  fs::path folder_;
  platform::FakeZoneLookup zones_;
};

TEST_F(PinModeTest, ATouchWithinTheFirstHalfSecondMovesNothingAndOneAfterItMovesThePin) {
  navigation_button();
  ASSERT_EQ(ButtonSwitches::NavigFact, 1);
  frame();  // the mode's first frame writes its labels
  Object* target = Object::find("Pin Target");
  ASSERT_NE(target, nullptr);
  // The same size on the screen at any zoom.
  EXPECT_NEAR(target->transform().local_scale().x,
              engine::Camera::main()->orthographic_size / 10.58f, 1e-5);
  EXPECT_EQ(label("Pin Coordinates"), "(24.71, 46.68)");
  EXPECT_EQ(label("Pin Zone"), "Asia/Riyadh +3");
  frames(20);  // 0.37 s after the press that opened it
  press_at(kTokyo);
  EXPECT_NEAR(CelestialBodies::Latitude, kRiyadh.lat, 1e-3);
  EXPECT_EQ(label("Pin Coordinates"), "(24.71, 46.68)");
  frames(10);
  ASSERT_TRUE(TouchControl::Instance->AllowLocationChange);
  press_at(kTokyo);
  EXPECT_NEAR(CelestialBodies::Latitude, kTokyo.lat, 1e-3);
  EXPECT_NEAR(CelestialBodies::Longitude, kTokyo.lon, 1e-3);
  EXPECT_EQ(label("Pin Coordinates"), "(35.68, 139.65)");
  EXPECT_EQ(label("Pin Zone"), "Asia/Tokyo +9");
  // The pin mode's own touch: the time wheel stays still.
  EXPECT_EQ(TimeDate::EngineOffsetHours, 0);
}

TEST_F(PinModeTest, ADragAcrossTheDateLineChangesZoneAndShownTimeInTheFrameThePinCrosses) {
  AppData::TimeZone = 2;        // the pinned place's zone
  AppData::_12HTimeFormat = 1;  // 24-hour clock
  open_past_the_guard();
  const Place west{65, 170}, east{65, -170};
  Input::press_pointer(screen_of(west));
  frame();
  ASSERT_EQ(label("Pin Zone"), "Asia/Anadyr +12");
  EXPECT_EQ(shown_time(), expected_time(12));
  int crossings = 0;
  std::string zone = label("Pin Zone");
  for (int i = 1; i <= 20; ++i) {
    float lon = 170 + i;  // on to 190°, which is −170°
    Input::move_pointer(screen_of({65, lon > 180 ? lon - 360 : lon}));
    frame();
    const bool east_of_the_line = CelestialBodies::Longitude < 0;
    SCOPED_TRACE("longitude " + std::to_string(CelestialBodies::Longitude));
    EXPECT_EQ(label("Pin Zone"), east_of_the_line ? "America/Adak -10" : "Asia/Anadyr +12");
    EXPECT_EQ(shown_time(), expected_time(east_of_the_line ? -10 : 12));
    if (label("Pin Zone") != zone) ++crossings;
    zone = label("Pin Zone");
  }
  Input::release_pointer(screen_of(east));
  frame();
  EXPECT_EQ(crossings, 1);
  EXPECT_NEAR(CelestialBodies::Longitude, -170, 0.05);
  EXPECT_EQ(label("Pin Coordinates"), "(65.00, -170.00)");
}

TEST_F(PinModeTest, OpeningAndClosingWithoutATouchWritesTheSameSettingsAgain) {
  const std::vector<unsigned char> before = settings_bytes();
  ASSERT_EQ(before.size(), AppData::kFileSize);
  navigation_button();
  frames(60);
  fs::remove(folder_ / AppData::kFileName);
  navigation_button();
  EXPECT_EQ(ButtonSwitches::NavigFact, 0);
  EXPECT_EQ(settings_bytes(), before);
}

TEST_F(PinModeTest, ClosingSavesThePinsPositionOnlyAndGivesTouchAndTheMapBack) {
  const std::vector<unsigned char> before = settings_bytes();
  open_past_the_guard();
  EXPECT_TRUE(TouchControl::Instance->DisableTouchRotate);
  Object* target = Object::find("Pin Target");
  ASSERT_NE(target, nullptr);
  press_at(kTokyo);
  navigation_button();
  const std::vector<unsigned char> after = settings_bytes();
  ASSERT_EQ(after.size(), before.size());
  // position: x, y, z at bytes 16 to 27; every other byte as it was (Lat and Lon, the device's
  // fix, included).
  for (size_t i = 0; i < after.size(); ++i) {
    const bool position = i >= 16 && i < 28;
    EXPECT_TRUE(position || after[i] == before[i]) << "byte " << i;
  }
  const Vec2 tokyo = CoordinateConversion::GeographicToWorld2D(kTokyo.lon, kTokyo.lat);
  EXPECT_NEAR(AppData::position.x, tokyo.x, 1e-4);
  EXPECT_NEAR(AppData::position.y, tokyo.y, 1e-4);
  EXPECT_NE(std::vector<unsigned char>(after.begin() + 16, after.begin() + 28),
            std::vector<unsigned char>(before.begin() + 16, before.begin() + 28));

  TouchControl& tc = *TouchControl::Instance;
  EXPECT_FALSE(tc.AllowLocationChange);
  EXPECT_FALSE(tc.DisableTouchRotate);
  EXPECT_EQ(ButtonSwitches::EyeTrackFactor2, 1);
  EXPECT_EQ(ButtonSwitches::EarthModeSwitchFactor, 1);  // the plain map's display mode
  EXPECT_FALSE(target->active_self());
  // The observer stays in Tokyo, and a press on the disc winds time again.
  EXPECT_NEAR(CelestialBodies::Latitude, kTokyo.lat, 1e-3);
  press_at(kRiyadh);
  EXPECT_NEAR(CelestialBodies::Latitude, kTokyo.lat, 1e-3);
}

TEST_F(PinModeTest, AModeClosedWithinItsGuardDoesNotAllowPinMovesLater) {
  navigation_button();
  frames(5);
  navigation_button();
  frames(60);
  EXPECT_FALSE(TouchControl::Instance->AllowLocationChange);
  press_at(kTokyo);
  EXPECT_NEAR(CelestialBodies::Latitude, kRiyadh.lat, 1e-3);
}

TEST_F(PinModeTest, TheZoneLabelFadesOneSecondAfterTheLastMoveAndComesBackAtTheNext) {
  open_past_the_guard();
  const float full = zone_label().color.a;
  ASSERT_GT(full, 0.5f);
  press_at(kTokyo);
  frames(50);  // 0.87 s after the move
  EXPECT_EQ(zone_label().color.a, full);
  frames(30);  // past 1 s and the fade's 0.13 s
  EXPECT_EQ(zone_label().color.a, 0);
  press_at(kRiyadh);
  EXPECT_EQ(zone_label().color.a, full);
  EXPECT_EQ(label("Pin Zone"), "Asia/Riyadh +3");
}

// The readouts as --dump-ui lists them, joined piece by piece along each row.
std::string dumped(const char* row) {
  std::string out;
  const engine::UiSnapshot ui = engine::UiSnapshot::take();
  for (const engine::UiElement& e : ui.elements())
    if (e.kind == "world_text" && e.path.starts_with(row)) out += *e.text;
  return out;
}

TEST_F(PinModeTest, TheReadoutsShowTheClockInEachFormatTheSettingsChoose) {
  AppData::TimeZone = 1;  // UTC
  AppData::DateDisplayFormat = 1;
  struct Case {
    int32_t twelve_hour_setting;  // 0 = 12-hour clock
    int32_t calendar;             // 1 = Hijri
    const char* time;
    const char* date;
  } cases[] = {
      {1, 0, "12:00", "01/03/2024"},
      {0, 0, "12:00 PM", "01/03/2024"},
      {1, 1, "12:00", "20/08/1445"},  // 20 Sha'ban 1445
  };
  for (const Case& c : cases) {
    AppData::_12HTimeFormat = c.twelve_hour_setting;
    AppData::calendar = c.calendar;
    frame();
    SCOPED_TRACE(c.time);
    EXPECT_EQ(dumped("Clock Readouts/Time/"), c.time);
    EXPECT_EQ(dumped("Clock Readouts/Date/"), c.date);
    EXPECT_EQ(dumped("Clock Readouts/Zone"), "UTC");
  }
  AppData::TimeZone = 2;
  frame();
  EXPECT_EQ(dumped("Clock Readouts/Zone"), "Asia/Riyadh +3");
}

// After the illumination percentage come the words that say whose it is, the body in focus, in
// the interface language, on the percentage's line and clear of it whatever its width.
TEST_F(PinModeTest, TheIlluminationLineSaysWhoseItIsRightAfterThePercentage) {
  struct Case {
    int body;
    AppLanguage language;
    const char* english;  // the body, as the kernel names it
    std::string caption;
  };
  const std::vector<Case> cases = {
      {1, AppLanguage::Eng, "Moon", "lit (Moon)"}, {2, AppLanguage::Eng, "Venus", "lit (Venus)"},
      {4, AppLanguage::Eng, "Sun", "lit (Sun)"},   {1, AppLanguage::Arb, "Moon", ""},
      {6, AppLanguage::Arb, "Jupiter", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    ShownSky::CurrentPhysicalObject = c.body;
    Commons::main_language = c.language;
    frames(2);
    const engine::UiSnapshot ui = engine::UiSnapshot::take();
    const engine::UiElement* caption = nullptr;
    float percentage_end = 0, percentage_top = 1e9f, percentage_bottom = 0;
    for (const engine::UiElement& e : ui.elements()) {
      if (e.kind != "world_text") continue;
      if (e.path.starts_with("Clock Readouts/Illumination/Illumination Row/")) {
        percentage_end = std::max(percentage_end, e.rect.x_max());
        percentage_top = std::min(percentage_top, e.rect.y);
        percentage_bottom = std::max(percentage_bottom, e.rect.y_max());
      }
      if (e.path == "Clock Readouts/Illumination/Caption") caption = &e;
    }
    ASSERT_NE(caption, nullptr);
    if (c.language == AppLanguage::Eng)
      EXPECT_EQ(*caption->text, c.caption);
    else
      EXPECT_NE(caption->text->find(ArabicText::arabic_symbols(c.english)), std::string::npos);
    EXPECT_GT(caption->rect.x, percentage_end);
    EXPECT_LT(caption->rect.x,
              percentage_end + (percentage_bottom - percentage_top));  // a line high
    EXPECT_LT(caption->rect.y, percentage_bottom);
    EXPECT_GT(caption->rect.y_max(), percentage_top);
  }
  Commons::main_language = AppLanguage::Eng;
  ShownSky::CurrentPhysicalObject = 1;
}

}  // namespace
}  // namespace qv::test
