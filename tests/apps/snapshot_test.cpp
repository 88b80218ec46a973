#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
  // The start-up picture: a dark sky with a warm disc in its upper half.
  auto at = [&](int x, int y_from_top) {
    return pixels + (static_cast<size_t>(y_from_top) * w + x) * 4;
  };
  const unsigned char* corner = at(2, 2);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 120);
  const unsigned char* disc = at(w / 2, h * 3 / 10);
  EXPECT_GT(disc[0], 200);
  EXPECT_GT(disc[0], disc[2] + 100);
  stbi_image_free(pixels);
  fs::remove_all(dir);
}

TEST(SnapshotTest, BadArgumentsExitWithStatusTwo) {
  EXPECT_EQ(run("--frames nope"), 2);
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
