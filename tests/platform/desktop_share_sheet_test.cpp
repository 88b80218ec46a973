// The desktop's share sheet against stand-in programs: the opener gets the file as its one
// argument, exactly as written (no shell reads it), and its folder when it cannot open the file;
// the pictures folder comes from the override, the user-dirs program or $HOME/Pictures.
#include "platform/share/desktop_share_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

class DesktopShareSheetTest : public ::testing::Test {
 protected:
  DesktopShareSheetTest() {
    dir = fs::temp_directory_path() / ("qv_share_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DesktopShareSheetTest() override { fs::remove_all(dir); }

  // A program that appends its arguments, one a line, to calls.txt and ends with `status`.
  std::string program(const std::string& name, int status, const std::string& prints = "") {
    const fs::path p = dir / name;
    std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                     << (dir / "calls.txt").string() << "'; done\nprintf '%s' '" << prints
                     << "'\nexit " << status << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  }
  // The lines the programs were called with, once `count` of them are there (the opener runs
  // on its own; a few seconds are plenty for a shell script).
  std::vector<std::string> calls(size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
      lines.clear();
      std::ifstream in(dir / "calls.txt");
      for (std::string line; std::getline(in, line);)
        lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }

  fs::path dir;
};

TEST_F(DesktopShareSheetTest, TheOpenerGetsTheFileAloneAndItsFolderWhenItCannotOpenIt) {
  struct Case {
    int status;
    size_t calls;
  };
  // 0: opened; 3: xdg-open's "no tool found" — the folder is opened instead.
  for (Case c : {Case{0, 1}, Case{3, 2}}) {
    fs::remove(dir / "calls.txt");
    DesktopShareSheetOptions options;
    options.opener = program("opener", c.status);
    DesktopShareSheet sheet(options);
    const std::string file = (dir / "a b;$(touch hacked)'.png").string();
    ASSERT_TRUE(sheet.share(file, "Qor Image Share", "Shared by Qorvane App"));
    std::vector<std::string> lines = calls(c.calls);
    ASSERT_EQ(lines.size(), c.calls) << "status " << c.status;
    EXPECT_EQ(lines[0], file);
    if (c.calls == 2) {
      EXPECT_EQ(lines[1], dir.string());
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(dir / "hacked"));
  EXPECT_FALSE(fs::exists("hacked"));
}

TEST_F(DesktopShareSheetTest, WithoutAnOpenerNothingIsShared) {
  DesktopShareSheetOptions options;
  options.opener = (dir / "no-such-opener").string();
  DesktopShareSheet sheet(options);
  EXPECT_FALSE(sheet.share((dir / "x.png").string(), "", ""));
}

TEST_F(DesktopShareSheetTest, PicturesFolderFromTheOverrideTheUserDirsOrHome) {
  const char* home = std::getenv("HOME");
  const std::string fallback = home && *home ? std::string(home) + "/Pictures" : "";
  struct Case {
    std::string override_dir, user_dir, expected;
  };
  const std::vector<Case> cases = {
      {"/tmp/pictures", program("never", 0, "/nope\n"), "/tmp/pictures"},
      {"", program("prints", 0, "/home/u/Bilder/\n"), "/home/u/Bilder"},
      {"", program("fails", 1, "/home/u/Bilder\n"), fallback},
      {"", program("relative", 0, "Bilder\n"), fallback},
      {"", (dir / "absent").string(), fallback},
  };
  for (const Case& c : cases) {
    DesktopShareSheetOptions options;
    options.pictures_dir = c.override_dir;
    options.user_dir = c.user_dir;
    EXPECT_EQ(DesktopShareSheet(options).pictures_folder(), c.expected) << c.user_dir;
  }
}

}  // namespace
}  // namespace qv::platform
