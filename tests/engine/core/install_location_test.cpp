#include "engine/core/install_location.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace qv::test {
namespace {

using namespace qv::engine;
namespace fs = std::filesystem;

// An unpacked tree as a package or `make install` leaves it: <root>/usr/bin/qorvane beside
// <root>/usr/share/qorvane (or without it, or with a file in its place).
class InstallLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One per process: the same test may run at once from other build folders.
    root_ = fs::temp_directory_path() / ("install_location_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "usr/bin");
    std::ofstream(root_ / "usr/bin/qorvane") << "#!/bin/true\n";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(InstallLocationTest, FindsTheShareFolderBesideTheProgramOnlyWhenItIsAFolder) {
  const fs::path program = root_ / "usr/bin/qorvane";
  EXPECT_EQ(InstallLocation::share_dir_of(program), fs::path()) << "nothing beside it yet";

  fs::create_directories(root_ / "usr/share");
  std::ofstream(root_ / "usr/share/qorvane") << "not a folder";
  EXPECT_EQ(InstallLocation::share_dir_of(program), fs::path()) << "a file of that name";

  fs::remove(root_ / "usr/share/qorvane");
  fs::create_directories(root_ / "usr/share/qorvane/shaders");
  const fs::path share = fs::canonical(root_ / "usr/share/qorvane");
  EXPECT_EQ(InstallLocation::share_dir_of(program), share);
  // Through a folder of the path that is reached by a link, as /usr/local/bin can be.
  fs::create_directory_symlink(root_ / "usr/bin", root_ / "bin");
  EXPECT_EQ(InstallLocation::share_dir_of(root_ / "bin/qorvane"), share);

  EXPECT_EQ(InstallLocation::share_dir_of(fs::path()), fs::path());
}

TEST_F(InstallLocationTest, AProgramInTheBuildTreeReadsTheSourceFolders) {
  // This test program lies in the build tree, with no share folder beside it.
  EXPECT_EQ(InstallLocation::share_dir(), fs::path());
  EXPECT_EQ(InstallLocation::folder("shaders", "/src/content/shaders"), "/src/content/shaders");
  EXPECT_EQ(InstallLocation::folder("", "/src/assets"), "/src/assets");
}

}  // namespace
}  // namespace qv::test
