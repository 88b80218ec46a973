#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

int run(const std::string& args) {
  std::string command = std::string(QORVANE_BINARY) + " " + args + " >/dev/null 2>&1";
  return WEXITSTATUS(std::system(command.c_str()));
}

// What a new user does first: a snapshot without a display.
TEST(SnapshotTest, HeadlessRunWritesThePictureOfItsLastFrame) {
  fs::path dir = fs::temp_directory_path() / "qv_snapshot_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string shot = (dir / "a.png").string();
  ASSERT_EQ(
      run("--headless --frames 3 --data-dir " + (dir / "data").string() + " --screenshot " + shot),
      0);

  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 1080);
  // The main scene: a dark sky, and the earth disc across a good part of the middle column.
  auto at = [&](int x, int y_from_top) {
    return pixels + (static_cast<size_t>(y_from_top) * w + x) * 4;
  };
  const unsigned char* corner = at(2, 2);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 120);
  int disc = 0;
  for (int y = 0; y < h; ++y) {
    const unsigned char* p = at(w / 2, y);
    if (p[0] + p[1] + p[2] > 40) ++disc;
  }
  EXPECT_GT(disc, h / 4);
  stbi_image_free(pixels);
  fs::remove_all(dir);
}

// --place and --lang are saved in the settings record as the coordinate dialog and the settings
// panel save them.
TEST(SnapshotTest, PlaceAndLanguageAreSaved) {
  fs::path dir = fs::temp_directory_path() / "qv_place_test";
  struct Case {
    const char* place;
    float lat, lon;
  };
  // A coordinate of 0 becomes 0.1, as the dialog makes it.
  for (const Case& c : {Case{"21.4225,39.8262", 21.4225f, 39.8262f}, Case{"0,0", 0.1f, 0.1f}}) {
    fs::remove_all(dir);
    ASSERT_EQ(run("--headless --frames 3 --now 2024-06-21T12:00:00Z --lang ar --place " +
                  std::string(c.place) + " --data-dir " + dir.string()),
              0);
    std::ifstream in(dir / "QorS.sdat", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 136u);
    auto f32 = [&](size_t offset) {
      float v;
      std::memcpy(&v, bytes.data() + offset, 4);
      return v;
    };
    int32_t language;
    std::memcpy(&language, bytes.data() + 124, 4);
    EXPECT_FLOAT_EQ(f32(48), c.lat);
    EXPECT_FLOAT_EQ(f32(52), c.lon);
    EXPECT_EQ(language, 0);  // Arabic
    // The pin's map position moved off its default (-0.4700623, 0.7674578).
    EXPECT_NE(f32(16), -0.4700623f) << c.place;
    EXPECT_NE(f32(20), 0.7674578f) << c.place;
  }
  fs::remove_all(dir);
}

TEST(SnapshotTest, BadArgumentsExitWithStatusTwo) {
  EXPECT_EQ(run("--frames nope"), 2);
  EXPECT_EQ(run("--now yesterday"), 2);
  EXPECT_EQ(run("--help"), 0);
}

TEST(SnapshotTest, WithoutADisplayItSaysHowToGetASnapshot) {
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(QORVANE_BINARY) + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[512] = {};
  ASSERT_NE(fgets(line, sizeof line, p), nullptr);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 1);
  EXPECT_NE(std::string(line).find("--headless --frames 3 --screenshot"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
