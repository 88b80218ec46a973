/*
 * Expands parsed script commands into queued closures and plays them into an EventFeed, one frame
 * at a time. begin() fills steps_, idle_ or settle_ for one command, and before_frame() uses these
 * up before it fetches the next, so places and names are resolved only when their command's turn
 * comes. An error empties the queue and makes later calls return false. The steps hold a reference
 * to the feed, so it has to outlive the player.
 */
#include "engine/harness/script_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/harness/process_memory.h"
#include "engine/harness/ui_snapshot.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace qv::engine {
namespace {

// An object counts as within itself; a null start gives false.
bool within(const Object* o, const Object* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

std::string path_of(const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

std::string pixels(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script, EventFeed& feed)
    : commands_(std::move(script.commands)), feed_(feed) {}

// A pass of the loop either spends this frame or starts a command. A command that queues nothing,
// such as a wait of 0 frames, lets the next one start in the same frame; a wait of 3 returns true
// three times, leaving idle_ at 2, 1 and 0.
bool ScriptPlayer::before_frame() {
  if (!error_.empty()) return false;
  for (;;) {
    if (idle_ > 0) {
      --idle_;
      return true;
    }
    if (!steps_.empty()) {
      // Moved out and popped before it runs, so the queue is already in order for the next frame.
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    }
    if (settle_) {
      // Reached once the wheel's own steps are used up. The cap of 600 frames keeps a gesture that
      // does not end from holding up the script.
      if (feed_.gesture_pending() && settled_ < kMaxGestureFrames) {
        ++settled_;
        return true;
      }
      settle_ = false;
    }
    if (next_ >= commands_.size()) {
      // Later calls end up here again, so a caller that keeps going gets frames with no input.
      line_ = 0;
      finished_ = true;
      return true;
    }
    const ScriptCommand& c = commands_[next_++];
    line_ = c.line;
    if (!begin(c)) return false;
  }
}

bool ScriptPlayer::fail(const ScriptCommand& c, const std::string& why) {
  error_ = "line " + std::to_string(c.line) + ": " + why;
  steps_.clear();
  idle_ = 0;
  return false;
}

bool ScriptPlayer::place(const ScriptCommand& c, Vec2 p, Vec2& out) {
  const float w = static_cast<float>(Application::screen_width());
  const float h = static_cast<float>(Application::screen_height());
  // Values up to 1 are fractions of the window and larger ones are pixels: in a window 540 wide,
  // 0.5 becomes 270 and 2 stays 2, so 1 means the far edge and not the first pixel.
  out = {p.x <= 1 ? p.x * w : p.x, p.y <= 1 ? p.y * h : p.y};
  if (out.x > w || out.y > h)
    return fail(c, pixels(out.x) + ", " + pixels(out.y) + " is outside the window (" + pixels(w) +
                       " by " + pixels(h) + " pixels)");
  return true;
}

bool ScriptPlayer::element_centre(const ScriptCommand& c, Vec2& out) {
  // found.element points into this local snapshot, which therefore has to live until the last use
  // of e.
  UiSnapshot ui = UiSnapshot::take();
  UiSnapshot::Found found = ui.find(c.name);
  if (!found.element) return fail(c, found.error);
  const UiElement& e = *found.element;
  // Measured from the top, like a script's places; the raycast below takes screen_rect instead,
  // measured from the bottom.
  out = e.rect.center();
  const float w = static_cast<float>(Application::screen_width());
  const float h = static_cast<float>(Application::screen_height());
  if (out.x < 0 || out.y < 0 || out.x > w || out.y > h)
    return fail(c, e.path + " is not on screen (its centre is at " + pixels(out.x) + ", " +
                       pixels(out.y) + ")");
  // A finger lands on whatever is on top; say so when that is not the element.
  Graphic* hit = EventSystem::raycast(e.screen_rect.center());
  // A hit on a child or an ancestor counts as the element itself, for example a label on top of
  // its button.
  if (hit && !within(&hit->object(), e.object) && !within(e.object, &hit->object()))
    Log::warning("line " + std::to_string(c.line) + ": the centre of " + e.path +
                 " is covered by " + path_of(hit->object()) + "; the tap lands there");
  return true;
}

bool ScriptPlayer::begin(const ScriptCommand& c) {
  EventFeed& f = feed_;
  switch (c.kind) {
    case ScriptCommand::Kind::Wait:
      idle_ = c.frames;
      return true;
    case ScriptCommand::Kind::Tap: {
      Vec2 p;
      if (!(c.name.empty() ? place(c, c.at, p) : element_centre(c, p))) return false;
      // Press and release are separate steps, so the world runs a frame with the pointer down.
      steps_.push_back([&f, p] {
        f.pointer_move(p);
        f.pointer_down(p);
      });
      steps_.push_back([&f, p] { f.pointer_up(p); });
      return true;
    }
    case ScriptCommand::Kind::Drag: {
      Vec2 from, to;
      if (!place(c, c.at, from) || !place(c, c.to, to)) return false;
      // Half a second gives 30 moves; 0 seconds still gives one, which lands on the end point
      // before the release.
      int n = std::max(1, static_cast<int>(std::lround(c.seconds * kFramesPerSecond)));
      steps_.push_back([&f, from] {
        f.pointer_move(from);
        f.pointer_down(from);
      });
      for (int i = 1; i <= n; ++i)
        steps_.push_back(
            [&f, p = lerp(from, to, static_cast<float>(i) / n)] { f.pointer_move(p); });
      steps_.push_back([&f, to] { f.pointer_up(to); });
      return true;
    }
    case ScriptCommand::Kind::Pinch: {
      Vec2 centre;
      if (!place(c, c.at, centre)) return false;
      const float wide = kPinchWideGap * static_cast<float>(Application::screen_width());
      // The wider gap is fixed and the other derived from it, so g1 / g0 is the factor. In a
      // window 1000 wide, `wide` is 500: a factor of 2 goes from 250 to 500, a factor of 0.5 from
      // 500 to 250.
      const float g0 = c.amount >= 1 ? wide / c.amount : wide;
      const float g1 = c.amount >= 1 ? wide : wide * c.amount;
      auto a = [centre](float gap) { return Vec2{centre.x - gap / 2, centre.y}; };
      auto b = [centre](float gap) { return Vec2{centre.x + gap / 2, centre.y}; };
      int n = std::max(1, static_cast<int>(std::lround(c.seconds * kFramesPerSecond)));
      steps_.push_back([&f, a0 = a(g0), b0 = b(g0)] {
        f.touch_down(kFingerA, a0);
        f.touch_down(kFingerB, b0);
      });
      for (int i = 1; i <= n; ++i) {
        float gap = g0 + (g1 - g0) * static_cast<float>(i) / n;
        steps_.push_back([&f, ai = a(gap), bi = b(gap)] {
          f.touch_move(kFingerA, ai);
          f.touch_move(kFingerB, bi);
        });
      }
      steps_.push_back([&f, a1 = a(g1), b1 = b(g1)] {
        f.touch_up(kFingerA, a1);
        f.touch_up(kFingerB, b1);
      });
      return true;
    }
    case ScriptCommand::Kind::Wheel: {
      Vec2 p;
      if (!place(c, c.at, p)) return false;
      float left = std::fabs(c.amount), sign = c.amount < 0 ? -1.0f : 1.0f;
      // An amount of -2.5 queues notches of -1, -1 and -0.5; 0 queues none.
      while (left > 0) {
        float notch = std::min(1.0f, left);
        left -= notch;
        steps_.push_back([&f, p, n = sign * notch] {
          f.pointer_move(p);
          f.wheel(p, n);
        });
      }
      settle_ = true;
      settled_ = 0;
      return true;
    }
    case ScriptCommand::Kind::Key:
      // A command may carry a key, a text or both; the text goes out once, with the press.
      steps_.push_back([&f, key = c.key, text = c.text] {
        if (key) f.key(*key, true);
        if (!text.empty()) f.text(text);
      });
      steps_.push_back([&f, key = c.key] {
        if (key) f.key(*key, false);
      });
      return true;
    case ScriptCommand::Kind::Type:
      steps_.push_back([&f, text = c.text] { f.text(text); });
      return true;
    case ScriptCommand::Kind::Memory:
      steps_.push_back([] { Log::info(resident_memory_line()); });
      return true;
    case ScriptCommand::Kind::Pause:
    case ScriptCommand::Kind::Resume:
      steps_.push_back([&f, paused = c.kind == ScriptCommand::Kind::Pause] { f.pause(paused); });
      return true;
  }
  return true;
}

}  // namespace qv::engine
