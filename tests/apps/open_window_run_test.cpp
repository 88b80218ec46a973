// The real binary with a window opened at start, read from outside: the rise and set window's
// rows against `qoraa riseset` for the same moment and place, and the window as drawn — over the
// dimmed map, and mirrored in Arabic. Always in a temporary data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/application.h"
#include "shell/app_data.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMoment = "2024-03-20T12:00:00Z";

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

class OpenWindowRunTest : public ::testing::Test {
 protected:
  OpenWindowRunTest() {
    dir = fs::temp_directory_path() / ("qv_open_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~OpenWindowRunTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // qorvane headless at Mecca in its zone; `name` names the dump and the screenshot. The user has
  // seen the welcome window before, so the window opened at start is the one in front.
  int run(const std::string& args, const std::string& name) {
    fs::create_directories(path("data-" + name));
    engine::Application::set_persistent_data_path(path("data-" + name));
    AppData::Restart();
    AppData::WelcomPage = 1;
    AppData::SaveData();
    const std::string command = std::string(QORVANE_BINARY) +
                                " --headless --time-zone Asia/Riyadh --now " + kMoment +
                                " --place 21.4225,39.8262 --data-dir " + path("data-" + name) +
                                " --dump-ui " + path(name + ".json") + " --screenshot " +
                                path(name + ".png") + " " + args + " 2>" + path("err.txt");
    return WEXITSTATUS(std::system(command.c_str()));
  }
  nlohmann::json dump(const std::string& name) {
    return nlohmann::json::parse(read(path(name + ".json")));
  }
  static nlohmann::json element(const nlohmann::json& ui, const std::string& last) {
    for (const auto& e : ui) {
      const std::string p = e["path"];
      if (p.size() > last.size() && p.ends_with("/" + last)) return e;
    }
    ADD_FAILURE() << "no element " << last;
    return {};
  }
  Picture picture(const std::string& name) {
    Picture p;
    int n = 0;
    unsigned char* px = stbi_load(path(name + ".png").c_str(), &p.w, &p.h, &n, 4);
    if (!px) {
      ADD_FAILURE() << "no screenshot " << name;
      return p;
    }
    p.rgba.assign(px, px + static_cast<size_t>(p.w) * p.h * 4);
    stbi_image_free(px);
    return p;
  }
  // The centre of an element's rectangle in the screenshot's pixels.
  static std::array<int, 2> centre(const nlohmann::json& e) {
    const auto& r = e["rect"];
    return {static_cast<int>(r["x"].get<double>() + r["w"].get<double>() / 2),
            static_cast<int>(r["y"].get<double>() + r["h"].get<double>() / 2)};
  }

  fs::path dir;
};

// Each row's time is the minute of the event qoraa lists (its "Local" column in Asia/Riyadh).
TEST_F(OpenWindowRunTest, TheSunsRowsAgreeWithQoraaToTheMinute) {
  ASSERT_EQ(run("--open rise-set --body sun", "en"), 0) << read(path("err.txt"));
  const std::string table = path("qoraa.txt");
  const std::string qoraa = std::string(QORAA_BINARY) +
                            " riseset --body sun --lat 21.4225 --lon 39.8262 --at " + kMoment +
                            " --tz Asia/Riyadh >" + table;
  ASSERT_EQ(WEXITSTATUS(std::system(qoraa.c_str())), 0);
  const std::string listed = read(table);
  const nlohmann::json ui = dump("en");
  for (const auto& [row, event] :
       {std::pair{"rise", "Rise"}, std::pair{"zenithT", "Zenith"}, std::pair{"set", "Set"}}) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        listed, m,
        std::regex(std::string("\n") + event + " +\\S+ +\\S+ (\\d\\d):(\\d\\d):\\d\\d \\+03")))
        << event;
    int h = std::stoi(m[1]), minute = std::stoi(m[2]);
    char expect[16];
    std::snprintf(expect, sizeof expect, "%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, minute,
                  h < 12 ? "AM" : "PM");
    EXPECT_TRUE(element(ui, row)["text"].get<std::string>().starts_with(expect))
        << row << ": " << element(ui, row)["text"] << " against " << expect;
  }
}

// The window as drawn: its panel over the middle of the screen, the map dimmed around it; in
// Arabic its close button on the other side and the rows right-aligned.
TEST_F(OpenWindowRunTest, TheWindowIsDrawnOverTheMapAndMirroredInArabic) {
  ASSERT_EQ(run("--frames 60", "map"), 0) << read(path("err.txt"));
  ASSERT_EQ(run("--open alert", "alert"), 0) << read(path("err.txt"));
  ASSERT_EQ(run("--open rise-set --body sun", "en"), 0) << read(path("err.txt"));
  ASSERT_EQ(run("--open rise-set --body sun --lang ar", "ar"), 0) << read(path("err.txt"));
  const Picture map = picture("map"), alert = picture("alert"), en = picture("en"),
                ar = picture("ar");
  ASSERT_GT(en.w, 0);
  ASSERT_EQ(en.w, ar.w);

  // The panel's colour (28, 36, 58) inside its edge; the map around a smaller window dimmed.
  const nlohmann::json panel = element(dump("en"), "Rise Set:0/Panel")["rect"];
  EXPECT_EQ(en.at(static_cast<int>(panel["x"].get<double>()) + 6,
                  static_cast<int>(panel["y"].get<double>() + panel["h"].get<double>()) - 6),
            (std::array<int, 3>{28, 36, 58}));
  const nlohmann::json alert_panel = element(dump("alert"), "Alert:0/Panel")["rect"];
  const int below =
      static_cast<int>(alert_panel["y"].get<double>() + alert_panel["h"].get<double>()) + 20;
  int map_light = 0, dimmed_light = 0;
  for (int x = 0; x < en.w; ++x) {
    for (int c : map.at(x, below))
      map_light += c;
    for (int c : alert.at(x, below))
      dimmed_light += c;
  }
  EXPECT_GT(map_light, 1000) << "no map below the alert's panel to dim";
  EXPECT_LT(dimmed_light, map_light * 0.6) << "the map is not dimmed behind the window";

  const nlohmann::json en_ui = dump("en"), ar_ui = dump("ar");
  const auto [cx, cy] = centre(element(en_ui, "Panel/Close"));
  const auto [ax, ay] = centre(element(ar_ui, "Panel/Close"));
  EXPECT_LT(ax, en.w / 2);
  EXPECT_GT(cx, en.w / 2);
  EXPECT_NEAR(ax, en.w - cx, 2);
  // Drawn where the dump says: a button's dark field there, the panel at the other side.
  EXPECT_EQ(en.at(cx - 15, cy - 15), (std::array<int, 3>{14, 19, 33}));
  EXPECT_EQ(ar.at(ax - 15, ay - 15), (std::array<int, 3>{14, 19, 33}));
  EXPECT_EQ(ar.at(cx - 15, cy - 15), (std::array<int, 3>{28, 36, 58}));

  // The rise row's ink: at its left end in English, at its right end in Arabic.
  auto ink_span = [](const Picture& p, const nlohmann::json& e) {
    const auto& r = e["rect"];
    const int y0 = static_cast<int>(r["y"].get<double>()),
              y1 = y0 + static_cast<int>(r["h"].get<double>());
    const int x0 = static_cast<int>(r["x"].get<double>()),
              x1 = x0 + static_cast<int>(r["w"].get<double>());
    int first = x1, last = x0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (p.at(x, y)[0] > 150) first = std::min(first, x), last = std::max(last, x);
    return std::pair{first - x0, x1 - last};
  };
  const auto [en_left, en_right] = ink_span(en, element(en_ui, "rise"));
  const auto [ar_left, ar_right] = ink_span(ar, element(ar_ui, "rise"));
  EXPECT_LT(en_left, 10);
  EXPECT_GT(en_right, 100);
  EXPECT_LT(ar_right, 10);
  EXPECT_GT(ar_left, 100);
}

// The screenshot window as the share button opens it, and its save button pressed: a 900-pixel PNG
// of the disc lands in the album of the pictures folder, and the button goes out.
TEST_F(OpenWindowRunTest, ScreenshotWindowSavesA900PixelPngIntoThePicturesAlbum) {
  std::ofstream(path("save.txt")) << "wait 45\ntap \"Save To Gallary\"\nwait 5\n";
  ASSERT_EQ(run("--open screenshot --grant storage --pictures-dir " + path("Pictures") +
                    " --input-script " + path("save.txt"),
                "screenshot"),
            0)
      << read(path("err.txt"));
  std::vector<fs::path> saved;
  for (const auto& e : fs::directory_iterator(path("Pictures/Qorvane App")))
    saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].extension(), ".png");
  int w = 0, h = 0, n = 0;
  ASSERT_TRUE(stbi_info(saved[0].c_str(), &w, &h, &n));
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 900);
  const nlohmann::json ui = dump("screenshot");
  EXPECT_FALSE(element(ui, "Save To Gallary")["interactable"].get<bool>());
  EXPECT_TRUE(element(ui, "Share")["interactable"].get<bool>());
}

}  // namespace
}  // namespace qv::test
