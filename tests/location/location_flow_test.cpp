// The observer's place from the device: the permission request and its answers, the locate-me
// read through every state of a scripted location service, the weather read, and the compass
// accuracy indicator — driven frame by frame as the app runs them.
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "location/gps.h"
#include "location/location_state.h"
#include "location/weather_read_target.h"
#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "platform/location/configured_place_location_service.h"
#include "platform/location/fake_location_service.h"
#include "platform/native_side/fake_native_side.h"
#include "platform/permissions/permission_store.h"
#include "platform/zone_lookup/fake_zone_lookup.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/native_qor_plugins.h"
#include "tests/map/disc_fixture.h"
#include "time/tz_data.h"
#include "ui/app_shell_link.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using platform::LocationFix;
using platform::PermissionStore;

// Lies inside the 24 to 25 by 46 to 47 area that the fixture maps to Asia/Riyadh, so a pin moved
// here must bring that zone name with it.
constexpr LocationFix kRiyadh{24.7136, 46.6753, 30};

// The app's link, counting the pleas to switch location on instead of opening the window.
struct CountingLink : AppShellLink {
  void ShowLocationPlea() override { ++pleas; }
  int pleas = 0;
};

// Fakes for the zone lookup, the location service and the native side are installed behind the
// app's global access points, with a real permission store in a temporary folder. A test scripts
// `location`, starts a read through `link` or `shell`, runs frames, and then checks the toasts,
// the settings file and the shared statics.
class LocationFlowTest : public DiscTest {
 protected:
  LocationFlowTest() {
    LocationState::Reset();
    char pattern[] = "/tmp/qv-location-XXXXXX";
    // mkdtemp writes the unique name into `pattern` itself, so this must be a writable array and
    // not a string literal.
    folder = mkdtemp(pattern);
    // Set before AppData starts, so that the settings file the tests read back is the one in this
    // folder.
    engine::Application::set_persistent_data_path(folder.string());
    AppData::Restart();
    AppData::EnsureStarted();
    zones.add_area(24, 25, 46, 47, "Asia/Riyadh");
    zones.set_fallback("Etc/GMT");
    platform::ZoneLookup::install(&zones);
    platform::LocationService::install(&location);
    platform::NativeSide::install(&native);
    // The user has allowed the app to read the place, unless a test says otherwise.
    permissions.emplace((folder / "Permissions.sdat").string());
    permissions->grant(std::vector<std::string>{std::string(PermissionStore::kFineLocation),
                                                std::string(PermissionStore::kCoarseLocation)});
    PermissionStore::install(&*permissions);
    ShellLink::install(&link);
    // The lambda holds `this`, so the sink must not outlive the fixture; the one it replaces is
    // kept for TearDown to put back.
    previous_sink = engine::Log::set_sink([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Toast) toasts.emplace_back(line);
    });
    make_disc();
    shell = engine::Object::create(AppSettings::kObjectName)->add_component<AppSettings>();
  }
  // The base teardown runs while the fakes are still installed. The global pointers are cleared
  // after that because they point at members of this fixture, and the folder goes last, once
  // AppData has been restarted.
  void TearDown() override {
    DiscTest::TearDown();
    engine::Log::set_sink(previous_sink);
    platform::ZoneLookup::install(nullptr);
    platform::LocationService::install(nullptr);
    platform::NativeSide::install(nullptr);
    PermissionStore::install(nullptr);
    LocationState::Reset();
    AppData::Restart();
    fs::remove_all(folder);
  }

  // Frames as the app runs them: the location service takes its answers, then the world steps.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      location.poll();
      frame();
    }
  }
  // Frames past the locate-me read's longest wait (20 × 0.1 s).
  void run_past_the_read() { run(150); }

  int permission_requests() const {
    int n = 0;
    for (const auto& c : native.calls)
      n += c.method == "RequestPermission";
    return n;
  }
  // A missing file gives an empty vector, because the stream iterators are at their end from the
  // start.
  std::vector<uint8_t> settings_file() const {
    std::ifstream in(folder / "QorS.sdat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Copies the bytes instead of casting the pointer, so `at` needs no alignment. The value is read
  // in the machine's own byte order, and `b` must hold at least `at` + 4 bytes.
  static float f32_at(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return std::bit_cast<float>(v);
  }

  fs::path folder;
  platform::FakeZoneLookup zones;
  platform::FakeLocationService location;
  platform::FakeNativeSide native;
  // Optional because the store needs the path of a folder that exists only once the constructor
  // body runs.
  std::optional<PermissionStore> permissions;
  CountingLink link;
  engine::Log::Sink previous_sink;
  std::vector<std::string> toasts;
  AppSettings* shell = nullptr;
};

// The weather pipeline's side of the weather read.
class RecordingWeather : public WeatherReadTarget {
 public:
  void SetDebugMassage(const std::string& text) override { messages.push_back(text); }
  // Longitude comes first here, so in `applied` x is the longitude and y the latitude.
  void ApplyWeather(float Lon, float Lat) override { applied.push_back({Lon, Lat}); }
  std::vector<std::string> messages;
  std::vector<engine::Vec2> applied;
};

// What one locate-me press leads to, for each way the service can go.
TEST_F(LocationFlowTest, LocateMeEndsWithOneToastAndMovesThePinOnlyOnAFix) {
  struct Case {
    const char* what;
    int initialising_polls;
    bool fix;
    const char* toast;
  };
  // The service is polled once a frame, at 60 frames a second: 100 polls take about 1.7 s, inside
  // the 2 s of waiting, while 400 take about 6.7 s, well past it.
  const Case cases[] = {
      {"ready after a few frames", 5, true, "Location Updated"},
      {"ready just inside the 20 waits", 100, true, "Location Updated"},
      {"still starting after the 20 waits", 400, true, "Location Service Timed Out"},
      {"failed while starting", 5, false, "Location Service Failed"},
      {"failed at once", 0, false, "Location Service Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A place other than the fix is saved first, so that both a move and the lack of one can be
    // seen in memory and on disk.
    AppData::Lat = 51.5f;
    AppData::Lon = -0.12f;
    ASSERT_TRUE(AppData::SaveData());
    const std::vector<uint8_t> before = settings_file();
    toasts.clear();
    AppSettings::LocationGranted = false;
    // A service left running by the previous case would answer at once and bypass the start-up
    // states under test.
    location.stop();
    location.initialising_polls = c.initialising_polls;
    // No outcome scripts a failure: once its polls are used up, the service has no fix to give.
    location.outcome = c.fix ? std::optional(kRiyadh) : std::nullopt;

    link.LocateMeFunction();
    run_past_the_read();

    // Comparing the whole list catches a second toast as well as a missing or wrong one.
    ASSERT_EQ(toasts, std::vector<std::string>{c.toast});
    // The std::string makes this compare the text; two const char pointers would be compared by
    // address.
    if (std::string(c.toast) == "Location Updated") {
      const std::vector<uint8_t> saved = settings_file();
      // Latitude and longitude are neighbouring four-byte floats, at bytes 48 and 52 of the file.
      EXPECT_FLOAT_EQ(f32_at(saved, 48), 24.7136f);  // Lat
      EXPECT_FLOAT_EQ(f32_at(saved, 52), 46.6753f);  // Lon
      EXPECT_NEAR(CelestialBodies::Latitude, 24.7136f, 1e-3);
      EXPECT_NEAR(CelestialBodies::Longitude, 46.6753f, 1e-3);
      EXPECT_EQ(tzData::Current_TimeZoneName, "Asia/Riyadh");
      EXPECT_TRUE(AppSettings::LocationGranted);
    } else {
      // Nothing read, nothing saved: the old place stays, on disk and in memory.
      EXPECT_EQ(settings_file(), before);
      EXPECT_FLOAT_EQ(AppData::Lat, 51.5f);
      EXPECT_FLOAT_EQ(AppData::Lon, -0.12f);
      // The permission store does hold a grant here; the flag was cleared at the top of the case
      // and a read that ends without a fix leaves it so.
      EXPECT_FALSE(AppSettings::LocationGranted);
    }
  }
}

TEST_F(LocationFlowTest, AServiceAlreadyRunningMovesThePinInTheSameFrame) {
  location.set_running(kRiyadh);
  link.LocateMeFunction();
  // No frame has run since the press, so the whole read has to finish inside LocateMeFunction when
  // the service is already running.
  EXPECT_FLOAT_EQ(AppData::Lat, 24.7136f);
  EXPECT_EQ(toasts, std::vector<std::string>{"Location Updated"});
  EXPECT_EQ(location.starts, 0);
}

// The place is the user's: nothing is asked of the service before they allow it.
TEST_F(LocationFlowTest, TheReadWaitsForTheUsersAnswerAndADenialReadsNothing) {
  // The denial has to come first: its check expects the latitude to be still 0, and the granted
  // pass moves it to 24.7136.
  for (bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    // Each pass has a file of its own, so the second store does not start with the answer given to
    // the first.
    PermissionStore undecided((folder / (granted ? "yes.sdat" : "no.sdat")).string());
    PermissionStore::install(&undecided);
    toasts.clear();
    location.stop();
    location.starts = 0;
    location.outcome = kRiyadh;
    link.LocateMeFunction();
    // Ten seconds is five times the read's longest wait, so the later "Location Updated" shows
    // that time spent on the question does not count towards the timeout.
    run(600);  // 10 s with the question open
    EXPECT_EQ(location.starts, 0);
    EXPECT_TRUE(toasts.empty());

    // There is no second press: the waiting read has to notice the answer by itself.
    undecided.set(PermissionStore::kFineLocation, granted);
    run_past_the_read();
    EXPECT_EQ(location.starts, granted ? 1 : 0);
    EXPECT_EQ(toasts,
              granted ? std::vector<std::string>{"Location Updated"} : std::vector<std::string>{});
    EXPECT_FLOAT_EQ(AppData::Lat, granted ? 24.7136f : 0);
  }
}

// A place the user configured is no reading of the machine: it is taken at once, unasked.
TEST_F(LocationFlowTest, AConfiguredPlaceIsReadAtOnceWithoutAQuestion) {
  platform::ConfiguredPlaceLocationService configured({21.4225, 39.8262, 0});
  platform::LocationService::install(&configured);
  PermissionStore undecided((folder / "undecided.sdat").string());
  PermissionStore::install(&undecided);
  link.LocateMeFunction();
  run(1);
  EXPECT_EQ(toasts, std::vector<std::string>{"Location Updated"});
  EXPECT_FLOAT_EQ(AppData::Lat, 21.4225f);
  EXPECT_EQ(permission_requests(), 0);

  RecordingWeather weather;
  // No frame runs before the check, so the weather read too must finish within start_routine when
  // the place is configured.
  shell->start_routine(GPS::StartLocationService(weather));
  ASSERT_EQ(weather.applied.size(), 1u);
  EXPECT_FLOAT_EQ(weather.applied[0].x, 39.8262f);
  platform::LocationService::install(&location);
}

TEST_F(LocationFlowTest, AStartRefusedBecauseLocationIsOffPleadsInsteadOfFailing) {
  location.initialising_polls = 3;
  location.outcome = std::nullopt;
  // Location is still on at the moment of the press, which lets the read get past the first check
  // and reach the start. Without the refusal, the missing outcome would lead to a "Location
  // Service Failed" toast.
  link.LocateMeFunction();
  location.enabled = false;  // learnt only from the refused start
  run_past_the_read();
  EXPECT_EQ(link.pleas, 1);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(LocationFlowTest, LocationSwitchedOffStartsNoRead) {
  location.enabled = false;
  link.LocateMeFunction();
  run_past_the_read();
  EXPECT_EQ(location.starts, 0);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(link.pleas, 1);
  // An empty handle shows that no routine was begun, not merely that one ended early.
  EXPECT_FALSE(ButtonSwitches::StartFreeLocationService_C);
}

TEST_F(LocationFlowTest, PermissionRequestsAreAtLeastThreeSecondsApartAndEndOnceGranted) {
  location.initialising_polls = 1000;  // keep the reads waiting; only the requests matter here
  link.LocateMeFunction();
  run(60);  // 1 s
  link.LocateMeFunction();
  EXPECT_EQ(permission_requests(), 1);
  // Together with the first 60 frames this makes 190, about 3.2 s since the first request; the
  // press after 1 s fell inside the interval and sent nothing.
  run(130);  // past the 3 s
  link.LocateMeFunction();
  EXPECT_EQ(permission_requests(), 2);

  native.post("OnGrantedAccess");
  run(200);
  EXPECT_TRUE(AppSettings::LocationGranted);
  // Another 200 frames, about 3.3 s, have passed since the second request, so the interval no
  // longer holds a request back and the grant alone explains why the count stays at 2.
  link.LocateMeFunction();
  EXPECT_EQ(permission_requests(), 2);
  const auto& request = native.calls.front();
  EXPECT_EQ(request.class_name, "LocatinActivity");
  EXPECT_EQ(request.args.size(), 3u);
  // std::get checks the type too: it throws if the argument is not held as a string.
  EXPECT_EQ(std::get<std::string>(request.args[0]), "Location Permission Required");
  EXPECT_EQ(std::get<std::string>(request.args[2]), "android.permission.ACCESS_FINE_LOCATION");
}

TEST_F(LocationFlowTest, ADenialWhileTheReadWaitsStopsItWithoutAToast) {
  // One second of start-up: the denial after 10 frames arrives during the wait, and the frames
  // that follow run past the moment when the fix would have come.
  location.initialising_polls = 60;
  location.outcome = kRiyadh;
  // Starts at 0 so that the 1 expected below can be put down to the denial.
  ButtonSwitches::ShowWeatherFactor = 0;
  link.LocateMeFunction();
  run(10);
  native.post("OnDeniedAccess");
  run_past_the_read();
  EXPECT_TRUE(toasts.empty());
  EXPECT_FLOAT_EQ(AppData::Lat, 0);
  EXPECT_FALSE(AppSettings::LocationGranted);
  EXPECT_EQ(ButtonSwitches::ShowWeatherFactor, 1);
  EXPECT_FALSE(world->routines().running(ButtonSwitches::StartFreeLocationService_C));
}

TEST_F(LocationFlowTest, TheSavedPlaceGoesToThePinAtTheEndOfTheFirstFrame) {
  AppData::position = {0.1f, 0.2f, 0};
  run(1);
  // The conversion returns longitude in x and latitude in y, the reverse of the order in which a
  // LocationFix is written.
  engine::Vec2 lonlat = CoordinateConversion::World2DToGeographic({0.1f, 0.2f});
  EXPECT_FLOAT_EQ(CelestialBodies::Longitude, lonlat.x);
  EXPECT_FLOAT_EQ(CelestialBodies::Latitude, lonlat.y);
}

TEST_F(LocationFlowTest, TheAccuracyIndicatorShowsTheReportedLevelATenthOfASecondLater) {
  struct Case {
    const char* text;
    CompassSignal shown;
  };
  // Just "2" and "3" have a level of their own among these; a zero, a number out of range, a word
  // and an empty text all fall back to Default.
  const Case cases[] = {{"2", CompassSignal::Medium},     {"3", CompassSignal::High},
                        {"0", CompassSignal::Default},    {"7", CompassSignal::Default},
                        {"high", CompassSignal::Default}, {"", CompassSignal::Default}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // None of the cases expects Low, so it shows both that nothing has changed yet and that a
    // change came later.
    shell->c_signal = CompassSignal::Low;
    native.post("onAccuracyChanged", c.text);
    // Two frames are about 0.03 s, short of the tenth of a second; the ten after them bring the
    // total to 0.2 s.
    run(2);
    EXPECT_EQ(shell->c_signal, CompassSignal::Low);  // not yet
    run(10);
    EXPECT_EQ(shell->c_signal, c.shown);
  }
  native.post("DefaultSignal");
  // Set after the post, so Default can win only if the message is handled during the next frame;
  // one frame also leaves no room for the delay used above.
  shell->c_signal = CompassSignal::High;
  run(1);
  EXPECT_EQ(shell->c_signal, CompassSignal::Default);
}

TEST_F(LocationFlowTest, TheWeatherReadGivesTheFixToTheWeatherAndLeavesThePin) {
  RecordingWeather weather;
  location.initialising_polls = 90;  // 1.5 s: two status lines
  location.outcome = kRiyadh;
  run(2);  // the shell's start-up, which saves the settings of its own
  AppData::position = {0.1f, 0.2f, 0};
  const std::vector<uint8_t> before = settings_file();
  shell->start_routine(GPS::StartLocationService(weather));
  run(200);
  ASSERT_EQ(weather.applied.size(), 1u);
  EXPECT_FLOAT_EQ(weather.applied[0].x, 46.6753f);
  EXPECT_FLOAT_EQ(weather.applied[0].y, 24.7136f);
  EXPECT_EQ(weather.messages,
            std::vector<std::string>(2, "Location Service Status = Initializing"));
  // The fix does replace the place held in memory; what must stay is the pin's position and the
  // saved file.
  EXPECT_FLOAT_EQ(AppData::Lat, 24.7136f);
  EXPECT_FLOAT_EQ(AppData::position.x, 0.1f);
  EXPECT_EQ(settings_file(), before);
  EXPECT_TRUE(AppSettings::LocationGranted);
}

TEST_F(LocationFlowTest, TheWeatherReadWithLocationOffUsesTheStoredPlaceOnlyAfterADownload) {
  location.enabled = false;
  AppData::Lat = 21.4f;
  AppData::Lon = 39.8f;
  for (double last : {0.0, 1.7e9}) {
    SCOPED_TRACE(last);
    // A new recorder for each pass keeps the counts from adding up.
    RecordingWeather weather;
    AppData::Last_Time_Weth_Data_Colcted = last;
    shell->start_routine(GPS::StartLocationService(weather));
    run(5);
    EXPECT_TRUE(weather.messages.empty());
    // A time of 0 stands for no download so far, and then nothing is applied; with 1.7e9 the
    // stored place is handed on once.
    ASSERT_EQ(weather.applied.size(), last == 0 ? 0u : 1u);
    if (last != 0) {
      EXPECT_FLOAT_EQ(weather.applied[0].y, 21.4f);
    }
  }
}

TEST_F(LocationFlowTest, TheWeatherReadEndsWithAStatusLineWhenTheServiceFails) {
  RecordingWeather weather;
  location.initialising_polls = 10;
  location.outcome = std::nullopt;
  shell->start_routine(GPS::StartLocationService(weather));
  run(200);
  EXPECT_TRUE(weather.applied.empty());
  // Status lines from the wait may come before it, so just the last one is compared.
  EXPECT_EQ(weather.messages.back(), "Location Service Status = Failed");
  EXPECT_FLOAT_EQ(AppData::Lat, 0);
}

}  // namespace
}  // namespace qv::test
