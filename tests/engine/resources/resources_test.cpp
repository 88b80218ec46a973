/*
 * Checks how a resource name becomes a loaded object: the name is looked up in an ordered list of
 * root folders, with or without its extension, and the result is cached. The roots and the cache
 * are static state shared by the whole process. The fixture therefore saves the roots, points them
 * at a throwaway folder with a few small files, and puts them back afterwards. Clearing the cache
 * between steps makes a later load search the folders again.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/engine/render/log_capture.h"

namespace qv::test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Gives each case its own root folder, filled before the roots are switched to it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::roots();
    // One folder per test and process: ctest runs the cases side by side.
    root_ = fs::temp_directory_path() /
            ("qv_resources_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
    // Clears leftovers of an earlier process that had the same id.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Fonts");
    fs::create_directories(root_ / "planet textures dir");
    Texture2D t(3, 2);
    t.set_pixel32(1, 1, {9, 8, 7, 255});
    t.write_png((root_ / "planet textures dir" / "moon 2k.png").string());
    std::ofstream(root_ / "timezones.csv") << "Europe/Berlin,1\n";
    // With the error code given, a system without this font does not throw; the font check looks
    // at ec_ and skips itself.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  root_ / "Fonts" / "AL-Mohanad.ttf", fs::copy_options::skip_existing, ec_);
    Resources::clear_cache();
    // The second folder is not created here. The cases that use the fixture run with a root that
    // does not exist unless they make it themselves.
    Resources::set_roots({root_.string(), (root_ / "second").string()});
  }
  void TearDown() override {
    // The old roots come back and the cache is emptied before the folder goes, so later tests do
    // not see this case's assets.
    Resources::set_roots(saved_);
    Resources::clear_cache();
    fs::remove_all(root_);
  }
  fs::path root_;
  std::vector<std::string> saved_;
  std::error_code ec_;
};

TEST_F(ResourcesTest, FindsByNameWithoutExtensionAndLoadsOnce) {
  auto tex = Resources::load<Texture2D>("planet textures dir/moon 2k");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->get_pixel32(1, 1), (Color32{9, 8, 7, 255}));
  EXPECT_EQ(Resources::load<Texture2D>("planet textures dir/moon 2k.png"),
            Resources::load<Texture2D>("planet textures dir/moon 2k.png"));
  // The name without extension leads to the same cached object as the first load, not to an equal
  // copy.
  EXPECT_EQ(Resources::load<Texture2D>("planet textures dir/moon 2k"), tex);

  auto sprite = Resources::load<Sprite>("planet textures dir/moon 2k");
  ASSERT_NE(sprite, nullptr);
  // The sprite is built on the texture already in the cache, so both share one picture.
  EXPECT_EQ(sprite->texture(), tex);
  EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.5f));

  std::ofstream(root_ / "earth.glsl") << "#pragma keywords _Standerd\nuniform float _CurHour;\n";
  auto shader = Resources::load<Shader>("earth");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->name(), "earth");
  EXPECT_TRUE(shader->has_property("_CurHour"));
  EXPECT_EQ(shader->keywords().count("_Standerd"), 1u);

  auto text = Resources::load<TextAsset>("timezones");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Europe/Berlin,1\n");
  EXPECT_EQ(text->name(), "timezones");

  if (!ec_ && fs::exists(root_ / "Fonts" / "AL-Mohanad.ttf")) {
    auto font = Resources::load<Font>("Fonts/AL-Mohanad");
    ASSERT_NE(font, nullptr);
    // U+FEDF is an Arabic presentation form, which shaped Arabic text needs from the font.
    EXPECT_TRUE(font->has_glyph(U'\uFEDF'));
  }
}

TEST_F(ResourcesTest, EarlierRootsWinAndAddedRootsComeFirst) {
  fs::create_directories(root_ / "second");
  std::ofstream(root_ / "second" / "only_here.txt") << "second";
  std::ofstream(root_ / "second" / "timezones.txt") << "shadowed";
  EXPECT_EQ(Resources::load<TextAsset>("only_here")->text(), "second");
  // The order of the roots decides, not the extension: timezones.csv in the first root hides
  // timezones.txt in the second.
  EXPECT_EQ(Resources::load<TextAsset>("timezones")->text(), "Europe/Berlin,1\n");
  Resources::add_root((root_ / "second").string());
  // "timezones" was loaded just above, so the cache is emptied to have the name searched for in
  // the new order.
  Resources::clear_cache();
  EXPECT_EQ(Resources::load<TextAsset>("timezones")->text(), "shadowed");
  EXPECT_EQ(Resources::roots().front(), (root_ / "second").string());
}

TEST_F(ResourcesTest, AMissingOrBrokenResourceIsNullWithOneErrorLine) {
  std::ofstream(root_ / "broken.png") << "not a png";
  LogCapture log;
  EXPECT_EQ(Resources::load<Texture2D>("Render Texture/full screen"), nullptr);
  EXPECT_EQ(Resources::load<Texture2D>("Render Texture/full screen"), nullptr);
  // The second failed load of the same name adds no further line, so a request repeated often does
  // not flood the log.
  EXPECT_EQ(log.count_containing("Render Texture/full screen"), 1);
  EXPECT_EQ(Resources::load<Texture2D>("broken"), nullptr);
  EXPECT_EQ(log.count_containing("broken"), 2);  // why it failed, and that the resource is missing
  EXPECT_EQ(Resources::load<Font>(""), nullptr);
  EXPECT_EQ(Resources::load<TextAsset>("/nonexistent/absolute.txt"), nullptr);
}

// Runs without the fixture, on the process's own roots.
TEST(ResourcesDefaultsTest, SearchTheBuildAssetsTheShareFolderAndThePackages) {
  auto roots = Resources::default_roots();
  // Has to stop the test on failure, since roots[0] is read next.
  ASSERT_GE(roots.size(), 4u);
  EXPECT_EQ(roots[0], std::string(QV_SOURCE_DIR) + "/assets");
  EXPECT_NE(std::find(roots.begin(), roots.end(), "/usr/share/xplanet/images"), roots.end());
  EXPECT_NE(std::find(roots.begin(), roots.end(), "/usr/share/stellarium/textures"), roots.end());
  // The default font is found through them.
  if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
    Resources::clear_cache();
    EXPECT_NE(Resources::load<Font>("DejaVuSans"), nullptr);
  }
}

}  // namespace
}  // namespace qv::test
