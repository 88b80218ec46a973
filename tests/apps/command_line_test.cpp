#include <gtest/gtest.h>

#include "apps/qorvane/command_line.h"

namespace qv::test {
namespace {

using app::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
  auto cl = CommandLine::parse({"--headless", "--frames", "3", "--screenshot", "a.png", "--size",
                                "300x600", "--data-dir", "/tmp/d", "--time-zone", "Asia/Riyadh"});
  ASSERT_EQ(cl.error, "");
  EXPECT_TRUE(cl.host.headless);
  EXPECT_EQ(cl.host.frames, 3);
  EXPECT_EQ(cl.host.screenshot, "a.png");
  EXPECT_EQ(cl.host.width, 300);
  EXPECT_EQ(cl.host.height, 600);
  EXPECT_EQ(cl.host.data_dir, "/tmp/d");
  EXPECT_EQ(cl.time_zone, "Asia/Riyadh");
  EXPECT_FALSE(cl.help);
  EXPECT_TRUE(CommandLine::parse({"--help"}).help);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
      {{"--frames", "3x"}, "--frames needs a positive whole number, not '3x'"},
      {{"--size", "100"}, "--size needs WIDTHxHEIGHT between 16 and 8192, not '100'"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT between 16 and 8192, not '10x10'"},
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommandLine::parse(c.args).error, c.reason);
}

}  // namespace
}  // namespace qv::test
