// The log as --log writes it: each line after its frame, with its level, and the sink before it
// back when it goes.
#include "engine/harness/frame_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/render/log_capture.h"

namespace qv::test {
namespace {

using engine::FrameLog;
using engine::Log;

TEST(FrameLogTest, EachLineFollowsItsFrameNumberAndLevel) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_frame_log_" + std::to_string(::getpid()));
  // Made before the log opens, so this is the sink that must come back.
  LogCapture before;
  {
    // The log lives only in this block: its end puts the earlier sink back, and the file is read
    // after that.
    std::string error;
    auto log = FrameLog::open(file.string(), error);
    ASSERT_NE(log, nullptr) << error;
    Log::info("before the first frame");
    // The number holds until it is set again, so the four later lines in the file carry 12, while
    // the one before got 0.
    log->set_frame(12);
    Log::warning("a warning");
    Log::error("an error");
    Log::toast("Location updated");
    // Both calls use one key, so the second adds nothing.
    Log::warning_once("harness-test-once", "said once");
    Log::warning_once("harness-test-once", "said once");
  }
  Log::info("back to the sink before");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[0] before the first frame\n"
            "[12] warning: a warning\n"
            "[12] error: an error\n"
            "[12] toast: Location updated\n"
            "[12] warning: said once\n");
  EXPECT_EQ(before.lines, std::vector<std::string>{"back to the sink before"});
  std::filesystem::remove(file);
}

TEST(FrameLogTest, AFileThatCannotBeWrittenIsAnError) {
  std::string error;
  // The folder does not exist, so the file cannot be created; the caller gets null and the reason
  // in error.
  EXPECT_EQ(FrameLog::open("/nonexistent-folder/run.log", error), nullptr);
  EXPECT_EQ(error, "cannot write the log /nonexistent-folder/run.log");
}

}  // namespace
}  // namespace qv::test
