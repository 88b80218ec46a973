// Playing input scripts: which events each command sends in which frame, where the places fall
// in the window, names looked up when their line runs, and the errors that stop a script.
#include "engine/harness/script_player.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/button.h"
#include "tests/engine/render/log_capture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace qv::test {
namespace {

using engine::InputScript;
using engine::Key;
using engine::ScriptPlayer;
using engine::Vec2;

// %g drops trailing zeros and keeps six significant digits, so 500 prints as "500" and 233.3333 as
// "233.333", the forms used in the expected traces.
std::string xy(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g,%g", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

// Writes down what it is sent, frame by frame.
class RecordingFeed final : public engine::EventFeed {
 public:
  void pointer_down(Vec2 at) override { add("down " + xy(at)); }
  void pointer_move(Vec2 at) override { add("move " + xy(at)); }
  void pointer_up(Vec2 at) override { add("up " + xy(at)); }
  void touch_down(int64_t id, Vec2 at) override { add(finger("touch-down", id, at)); }
  void touch_move(int64_t id, Vec2 at) override { add(finger("touch-move", id, at)); }
  void touch_up(int64_t id, Vec2 at) override { add(finger("touch-up", id, at)); }
  void wheel(Vec2 at, float notches) override {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %g", static_cast<double>(notches));
    add("wheel " + xy(at) + buf);
    gesture_frames = gesture_after_wheel;
  }
  void key(Key key, bool down) override {
    const char* name = key == Key::Escape ? "escape" : key == Key::Space ? "space" : "other";
    add(std::string(down ? "key-down " : "key-up ") + name);
  }
  void text(const std::string& utf8) override { add("text \"" + utf8 + "\""); }
  void pause(bool paused) override { add(paused ? "pause" : "resume"); }
  bool gesture_pending() const override { return gesture_frames > 0; }

  // Each event brings its own leading space, so a frame without events stays empty and its trace
  // line is just "3:".
  void add(const std::string& event) { line += " " + event; }
  static std::string finger(const char* what, int64_t id, Vec2 at) {
    return std::string(what) + " " + std::to_string(id) + " " + xy(at);
  }

  std::string line;
  int gesture_after_wheel = 0;  // frames the feed's own gesture of a wheel lasts
  int gesture_frames = 0;
};

class ScriptPlayerTest : public UiTest {
 protected:
  // Runs the script to its end (at most 100 frames): one line of events per frame.
  std::vector<std::string> play(const char* text) {
    InputScript script = InputScript::parse(text);
    EXPECT_EQ(script.error, "") << text;
    ScriptPlayer player(std::move(script), feed);
    std::vector<std::string> trace;
    for (int n = 1; n <= 100; ++n) {
      feed.line.clear();
      // This call sends the frame's events to the feed. False means the script has failed, and the
      // loop ends before that frame gets a line in the trace.
      if (!player.before_frame()) {
        // Set only on failure and not cleared by a later run, so a test that plays several scripts
        // must read it straight after the one that failed.
        error = player.error();
        break;
      }
      trace.push_back(std::to_string(n) + ":" + feed.line);
      frame();
      if (feed.gesture_frames > 0) --feed.gesture_frames;
      // Checked after the frame has its line, so a script that ends well closes with a line of its
      // own, such as "3:" after a tap.
      if (player.finished()) break;
    }
    return trace;
  }

  RecordingFeed feed;
  std::string error;
};

using Trace = std::vector<std::string>;

// The screen is 1000 by 2000 pixels; places are window pixels from the top-left corner.
TEST_F(ScriptPlayerTest, EachCommandTakesItsFramesAndOneMoreEndsTheScript) {
  struct Case {
    const char* script;
    Trace trace;
  };
  // Places up to 1 are shares of the window, so 0.5 0.9 is 500,1800. A drag of 0.05 seconds takes
  // three moves, from x 100 to 500 in steps of 133.333, and even 0.001 seconds gets one move. A
  // pinch keeps its centre and changes the gap: 250 to 500 pixels for factor 2, 500 to 250 for
  // 0.5. A wheel sends at most one notch a frame, so -2.5 becomes -1, -1 and -0.5. "wait 0" takes
  // no frame.
  const Case cases[] = {
      {"", {"1:"}},
      {"tap 0.5 0.9", {"1: move 500,1800 down 500,1800", "2: up 500,1800", "3:"}},
      {"tap 250 100\nwait 2", {"1: move 250,100 down 250,100", "2: up 250,100", "3:", "4:", "5:"}},
      {"drag 0.1 0.5 0.5 0.5 0.05",
       {"1: move 100,1000 down 100,1000", "2: move 233.333,1000", "3: move 366.667,1000",
        "4: move 500,1000", "5: up 500,1000", "6:"}},
      {"drag 0 0 1 1 0.001",
       {"1: move 0,0 down 0,0", "2: move 1000,2000", "3: up 1000,2000", "4:"}},
      // The wider gap is half the window's width; spreading starts at half of it for a factor 2.
      {"pinch 0.5 0.5 2 0.05",
       {"1: touch-down 1 375,1000 touch-down 2 625,1000",
        "2: touch-move 1 333.333,1000 touch-move 2 666.667,1000",
        "3: touch-move 1 291.667,1000 touch-move 2 708.333,1000",
        "4: touch-move 1 250,1000 touch-move 2 750,1000",
        "5: touch-up 1 250,1000 touch-up 2 750,1000", "6:"}},
      {"pinch 0.5 0.5 0.5 0.02",
       {"1: touch-down 1 250,1000 touch-down 2 750,1000",
        "2: touch-move 1 375,1000 touch-move 2 625,1000",
        "3: touch-up 1 375,1000 touch-up 2 625,1000", "4:"}},
      {"wheel 0.5 0.25 -2.5",
       {"1: move 500,500 wheel 500,500 -1", "2: move 500,500 wheel 500,500 -1",
        "3: move 500,500 wheel 500,500 -0.5", "4:"}},
      {"key escape", {"1: key-down escape", "2: key-up escape", "3:"}},
      {"key space", {"1: key-down space text \" \"", "2: key-up space", "3:"}},
      {"key a", {"1: text \"a\"", "2:", "3:"}},
      {"type \"2024\"\ntype x", {"1: text \"2024\"", "2: text \"x\"", "3:"}},
      {"wait 0\ntype x", {"1: text \"x\"", "2:"}},
      {"memory\ntype x", {"1:", "2: text \"x\"", "3:"}},
      {"pause\nwait 1\nresume", {"1: pause", "2:", "3: resume", "4:"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(play(c.script), c.trace) << c.script;
    EXPECT_EQ(error, "") << c.script;
  }
}

// The resident memory as /proc/self/status gives it, where the system has one.
TEST_F(ScriptPlayerTest, MemoryTakesAFrameAndLogsTheResidentMemory) {
  // Must be made before play, so that it is in place when the memory line is logged.
  LogCapture log;
  EXPECT_EQ(play("wait 2\nmemory"), (Trace{"1:", "2:", "3:", "4:"}));
  ASSERT_EQ(log.lines.size(), 1u);
  long kb = 0;
  char unit[8] = "";
  // sscanf returns 2 only when both the number and the unit were read. %7s leaves room for the
  // closing zero in the 8 bytes of unit.
  ASSERT_EQ(std::sscanf(log.lines[0].c_str(), "resident memory: %ld %7s", &kb, unit), 2)
      << log.lines[0];
  EXPECT_STREQ(unit, "kB");
  // Well above nothing, well below the machine: this test's own process holds some megabytes.
  EXPECT_GT(kb, 1000);
  // The limit is 64 GiB counted in kB.
  EXPECT_LT(kb, 64L * 1024 * 1024);
}

TEST_F(ScriptPlayerTest, AWheelWaitsUntilTheFeedsGestureOfItIsOver) {
  // The wheel goes out in frame 1, and play lowers the count to 2, 1 and 0 after frames 1, 2 and
  // 3, so the text follows in frame 4 rather than in frame 2.
  feed.gesture_after_wheel = 3;
  EXPECT_EQ(play("wheel 0.5 0.5 1\ntype x"),
            (Trace{"1: move 500,1000 wheel 500,1000 1", "2:", "3:", "4: text \"x\"", "5:"}));
}

TEST_F(ScriptPlayerTest, ATapOnANameLandsOnTheCentreOfTheElementAsItIsThen) {
  engine::Object* panel = element("Panel", nullptr, {0, 0}, {400, 800});
  engine::Object* ok = element("OK", panel, {100, 200}, {50, 20});
  ok->add_component<engine::Button>();
  // (100, 200) units from the centre at scale 2: (700, 1400) from the bottom, 600 from the top.
  EXPECT_EQ(play("tap \"OK\""), (Trace{"1: move 700,600 down 700,600", "2: up 700,600", "3:"}));
  EXPECT_EQ(play("tap \"Canvas/Panel/OK\"")[0], "1: move 700,600 down 700,600");
  // Looked up when the line starts, after the frames before it.
  EXPECT_EQ(play("wait 1\ntap \"Later\"")[0], "1:");
  EXPECT_EQ(error, "line 2: no element of the interface is named \"Later\"");
  element("Later", panel, {0, -100}, {50, 20});
  // Now the name exists: 100 units below the centre at scale 2 is 200 pixels, so y is 1000 + 200.
  EXPECT_EQ(play("wait 1\ntap \"Later\"")[1], "2: move 500,1200 down 500,1200");
}

TEST_F(ScriptPlayerTest, AScriptStopsAtALineThatCannotRunAndSendsNothingForIt) {
  engine::Object* a = element("A", nullptr, {-100, 0}, {50, 50});
  engine::Object* b = element("B", nullptr, {100, 0}, {50, 50});
  element("Item", a, {0, 0}, {10, 10});
  element("Item", b, {0, 0}, {10, 10});
  // 5000 units up at scale 2 is 10000 pixels above the centre line at y = 1000, hence the -9000 in
  // the message.
  element("Away", nullptr, {0, 5000}, {10, 10});
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\ntap \"Nothing\"", "line 2: no element of the interface is named \"Nothing\""},
      {"wait 1\ntap \"Item\"",
       "line 2: \"Item\" matches 2 elements: Canvas/A/Item, Canvas/B/Item; give more of its path"},
      {"wait 1\ntap \"Away\"",
       "line 2: Canvas/Away is not on screen (its centre is at 500, -9000)"},
      {"wait 1\ntap 1200 5", "line 2: 1200, 5 is outside the window (1000 by 2000 pixels)"},
      {"wait 1\ndrag 0.5 0.5 0.5 2500 1",
       "line 2: 500, 2500 is outside the window (1000 by 2000 pixels)"},
  };
  // Each script has a good first line, so the lone "1:" shows that the failing line sent nothing.
  // For the drag, the end is checked before the pointer goes down at its valid start.
  for (const Case& c : cases) {
    EXPECT_EQ(play(c.script), Trace{"1:"}) << c.script;
    EXPECT_EQ(error, c.error);
  }
  // One more step of the path settles which Item is meant: A sits 100 units left of the centre, so
  // x is 500 - 200.
  EXPECT_EQ(play("tap \"A/Item\"")[0], "1: move 300,1000 down 300,1000");
}

TEST_F(ScriptPlayerTest, ATapOnACoveredElementGoesAheadWithAWarning) {
  element("Under", nullptr, {0, 0}, {100, 100});
  element("Over", nullptr, {0, 0}, {200, 200});  // drawn later, on top
  LogCapture log;
  EXPECT_EQ(play("tap \"Under\"")[0], "1: move 500,1000 down 500,1000");
  // Being covered gives only a warning in the log; the tap is still sent and no error is set.
  EXPECT_EQ(error, "");
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "line 1: the centre of Canvas/Under is covered by Canvas/Over; the tap "
                           "lands there"});
}

}  // namespace
}  // namespace qv::test
