// ScriptPlayer: runs an input script through an EventFeed as a person would, frame by frame.
//
// Before each frame, before_frame() sends that frame's events. A command starts on a frame of its
// own and takes the frames it needs, at 60 frames to a second (a headless run's step):
//   wait N   N frames with no input
//   tap      2: the pointer moves there and presses; it releases
//   drag     the press; round(seconds × 60) frames (at least one), each moving the pointer a step
//            nearer the end; the release there
//   pinch    two fingers go down side by side about the point, then move apart (a factor above 1)
//            or together a step a frame for the seconds, then lift; the wider of their two gaps is
//            half the window's width
//   wheel    a notch a frame with the pointer there (a fraction of a notch last), then frames with
//            no input until the feed's gesture of it is over
//   key      2: the key goes down (a letter, a digit or space types itself); it comes up
//   type     1: the text
//   memory   1: logs the process's resident memory as it is before that frame
// Places are worked out, and names looked up, when their line starts: the window and the
// interface are the ones of that moment. A name that matches nothing, or a place outside the
// window, stops the script with an error that names the line; a tap whose element is covered
// where the tap lands is logged as a warning and goes ahead, as a finger would.
// After the last command one more frame runs with no input, so what the last events did is
// settled and seen; from that frame on finished() is true and later frames get nothing.
//
//   ScriptPlayer player(InputScript::parse("tap \"Year\"\ntype \"2024\""), feed);
//   while (player.before_frame()) { step(); if (player.finished()) break; }
//   if (!player.error().empty()) fail(player.error());
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/harness/event_feed.h"
#include "engine/harness/input_script.h"

namespace qv::engine {

class ScriptPlayer {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int64_t kFingerA = 1;
  static constexpr int64_t kFingerB = 2;
  static constexpr float kPinchWideGap = 0.5f;  // of the window's width
  // How long a wheel command waits for the feed's gesture at most.
  static constexpr int kMaxGestureFrames = 10 * kFramesPerSecond;

  ScriptPlayer(InputScript script, EventFeed& feed);

  // Sends the events of the frame about to run. False, with error() set and nothing sent, when
  // the line due now cannot run; the frame should not run then.
  bool before_frame();
  // The frame after the last command has been given out (ask after it ran).
  bool finished() const { return finished_; }
  const std::string& error() const { return error_; }
  // The line of the command running, 0 before the first and once finished.
  int line() const { return line_; }

 private:
  bool begin(const ScriptCommand& c);
  // `p` in the window's pixels; false with the error set when it lies outside the window.
  bool place(const ScriptCommand& c, Vec2 p, Vec2& out);
  bool element_centre(const ScriptCommand& c, Vec2& out);
  bool fail(const ScriptCommand& c, const std::string& why);

  std::vector<ScriptCommand> commands_;
  EventFeed& feed_;
  size_t next_ = 0;
  int line_ = 0;
  int idle_ = 0;  // frames of a wait still to run
  std::deque<std::function<void()>> steps_;
  bool settle_ = false;
  int settled_ = 0;
  bool finished_ = false;
  std::string error_;
};

}  // namespace qv::engine
