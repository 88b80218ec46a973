// Input scripts: what a person does to the app, one action a line, for headless runs and tests.
//
// What it does: reads a whole script into commands before anything runs, so a line that cannot be
// read fails the run before its first frame; the error names the line. ScriptPlayer runs the
// commands frame by frame.
// What it does not do: look names up (a tap on a name finds its element when its line runs) or
// know the window (fractions and pixels are told apart here, turned into pixels by the player).
//
// The lines (a '#' outside quotes starts a comment, also after a command; blank lines are skipped):
//   wait 30                     30 frames with no input
//   tap 0.5 0.9                 x y: fractions of the window from its top-left corner; a value
//                               above 1 is window pixels
//   tap "Weather Button"        the centre of the element of that name or name path (UiSnapshot)
//   drag 0.5 0.6 0.7 0.6 0.4    press at x y, move to x y in 0.4 s, release
//   pinch 0.5 0.5 1.5 0.3       two fingers about x y, their gap growing 1.5 times in 0.3 s
//   wheel 0.5 0.5 -3            three mouse-wheel notches down (negative) with the pointer at x y
//   key escape                  escape return backspace tab space left right up down home end
//                               delete, or one letter or digit (which types itself)
//   type "2024"                 text into the focused field; "\"" and "\\" escape
//   memory                      not an action: the process's resident memory (VmRSS) into the
//                               log, "resident memory: 123456 kB", for checks of long runs
//   pause                       the app goes to the background (its window loses focus)
//   resume                      and comes back
//
//   InputScript script = InputScript::load("s.txt");
//   if (!script.error.empty()) { std::cerr << script.error << "\n"; return 2; }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/vec.h"

namespace qv::engine {

struct ScriptCommand {
  enum class Kind { Wait, Tap, Drag, Pinch, Wheel, Key, Type, Memory, Pause, Resume };

  Kind kind = Kind::Wait;
  int line = 0;
  std::string source;  // the line as written, without its comment
  int frames = 0;      // wait
  // tap on a place, drag (from, to), pinch and wheel (at): each coordinate a fraction of the
  // window's width or height when at most 1, pixels above that.
  Vec2 at{}, to{};
  std::string name;  // tap on an element
  float amount = 0;  // pinch: the gap's factor; wheel: notches, up positive
  float seconds = 0;
  std::optional<Key> key;  // key: the engine's key, none for a letter or digit
  std::string text;        // type: the text; key: what the key types ("a", " "), if anything
};

struct InputScript {
  std::vector<ScriptCommand> commands;
  // "line 3: ..." for the first line that could not be read (then no commands), else empty.
  std::string error;

  static InputScript parse(std::string_view text);
  // Reads the file; an error names the file too.
  static InputScript load(const std::string& path);
};

}  // namespace qv::engine
