// Reading input scripts: every kind of line with its values, comments and blank lines, and the
// first line that cannot be read named with the reason before anything runs.
#include "engine/harness/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace qv::test {
namespace {

using engine::InputScript;
using engine::Key;
using engine::ScriptCommand;
using K = ScriptCommand::Kind;

// The kind and every field a line set (the others keep their defaults), in one line of text.
std::string summary(const ScriptCommand& c) {
  // Indexed by the number of the kind, so the order must match ScriptCommand::Kind. A kind added
  // or moved there without a change here would print the wrong word or read past the end.
  static const char* kinds[] = {"wait", "tap",  "drag",   "pinch", "wheel",
                                "key",  "type", "memory", "pause", "resume"};
  // In the order of the Key values, for the same reason. Here the check for numbers under 12
  // further down keeps a key beyond the list from reading past it.
  static const char* keys[] = {"escape", "return", "space", "backspace", "tab", "left",
                               "right",  "up",     "down",  "home",      "end", "delete"};
  std::ostringstream s;
  s << kinds[static_cast<int>(c.kind)];
  // Fields that are zero or empty are left out, which is why "wait 0" is expected to come back as
  // plain "wait".
  if (c.frames) s << " frames=" << c.frames;
  // A tap has either a name or a place, so its place is printed only when the name is empty. The
  // other three kinds print theirs even at 0,0.
  if ((c.kind == K::Tap && c.name.empty()) || c.kind == K::Drag || c.kind == K::Pinch ||
      c.kind == K::Wheel)
    s << " at=" << c.at.x << "," << c.at.y;
  if (c.kind == K::Drag) s << " to=" << c.to.x << "," << c.to.y;
  if (!c.name.empty()) s << " name=[" << c.name << "]";
  if (c.amount) s << " amount=" << c.amount;
  if (c.seconds) s << " seconds=" << c.seconds;
  if (c.key) s << " key=" << (static_cast<int>(*c.key) < 12 ? keys[static_cast<int>(*c.key)] : "?");
  if (!c.text.empty()) s << " text=[" << c.text << "]";
  return s.str();
}

TEST(InputScriptTest, ReadsEveryKindOfLine) {
  struct Case {
    const char* line;
    const char* want;
  };
  // Places stay as written: 0.5 and 270 come back unchanged, and fractions become pixels only when
  // the script is played. Quotes make a name of what would otherwise be a number, as with "0.5".
  // Key names ignore case, as Return shows, but a single letter keeps its own, as Z does. Space is
  // both a key and a text.
  const Case cases[] = {
      {"wait 30", "wait frames=30"},
      {"wait 0", "wait"},
      {"tap 0.5 0.9", "tap at=0.5,0.9"},
      {"tap 270 1000", "tap at=270,1000"},
      {"tap 1 0", "tap at=1,0"},
      {"tap \"Weather Button\"", "tap name=[Weather Button]"},
      {"tap Year", "tap name=[Year]"},
      {"tap \"Canvas/Window/Year\"   # by its path", "tap name=[Canvas/Window/Year]"},
      {"tap \"say \\\"hi\\\" \\\\ #1\"", "tap name=[say \"hi\" \\ #1]"},
      {"tap \"0.5\"", "tap name=[0.5]"},
      {"drag 0.5 0.6 0.7 0.6 0.4", "drag at=0.5,0.6 to=0.7,0.6 seconds=0.4"},
      {"pinch 0.5 0.5 1.5 0.3", "pinch at=0.5,0.5 amount=1.5 seconds=0.3"},
      {"wheel 0.5 0.5 -3", "wheel at=0.5,0.5 amount=-3"},
      {"wheel 10 20 0.5", "wheel at=10,20 amount=0.5"},
      {"key escape", "key key=escape"},
      {"key Return", "key key=return"},
      {"key backspace", "key key=backspace"},
      {"key tab", "key key=tab"},
      {"key left", "key key=left"},
      {"key down", "key key=down"},
      {"key space", "key key=space text=[ ]"},
      {"key a", "key text=[a]"},
      {"key Z", "key text=[Z]"},
      {"key 7", "key text=[7]"},
      {"type \"2024\"", "type text=[2024]"},
      {"type 2024", "type text=[2024]"},
      {"type \"سنة جديدة\"", "type text=[سنة جديدة]"},
      {"\t type \"a # b\"  # not the text", "type text=[a # b]"},
      {"memory", "memory"},
      {"memory   # after the first 1,000 frames", "memory"},
      {"pause", "pause"},
      {"resume  # back from the background", "resume"},
  };
  for (const Case& c : cases) {
    InputScript script = InputScript::parse(c.line);
    // This check and the next stop the test at once, because the lines after them read
    // commands[0], which a failed parse does not have.
    ASSERT_EQ(script.error, "") << c.line;
    ASSERT_EQ(script.commands.size(), 1u) << c.line;
    EXPECT_EQ(summary(script.commands[0]), c.want) << c.line;
    EXPECT_EQ(script.commands[0].line, 1);
  }
}

TEST(InputScriptTest, ABadLineIsNamedWithTheReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // Command words are matched by case, so Tap is unknown, though key names are not. A coordinate
  // in quotes is refused even when it holds a number, as the to-y case shows. Zero is judged by
  // command: it is fine as a count of frames, but not as a duration, a pinch factor or a number of
  // notches.
  const Case cases[] = {
      {"clik 0.5 0.5",
       "unknown command 'clik' (wait, tap, drag, pinch, wheel, key, type, memory, pause, resume)"},
      {"Tap 0.5 0.5",
       "unknown command 'Tap' (wait, tap, drag, pinch, wheel, key, type, memory, pause, resume)"},
      {"\"tap\" 0.5 0.5", "a line starts with a command, not a quoted text"},
      {"wait", "wait needs a number of frames"},
      {"wait 30 frames", "wait needs a number of frames"},
      {"wait -1", "wait needs a whole number of frames from 0 to 1000000, not '-1'"},
      {"wait 1.5", "wait needs a whole number of frames from 0 to 1000000, not '1.5'"},
      {"wait 99999999999",
       "wait needs a whole number of frames from 0 to 1000000, not '99999999999'"},
      {"tap", "tap needs x and y, or a name (in quotes when it has spaces)"},
      {"tap 0.5", "tap needs x and y, or a name"},
      {"tap Weather Button", "tap needs x and y, or a name (in quotes when it has spaces)"},
      {"tap -0.1 0.5",
       "x must be a fraction of the window from 0 to 1, or pixels above 1, not '-0.1'"},
      {"tap 0.5 nan",
       "y must be a fraction of the window from 0 to 1, or pixels above 1, not 'nan'"},
      {"tap 0.5 0.5x",
       "y must be a fraction of the window from 0 to 1, or pixels above 1, not '0.5x'"},
      {"tap \"\"", "tap needs a name inside the quotes"},
      {"tap \"Year", "a quote is not closed"},
      {"tap \"Year\"x", "a closing quote must be followed by a space"},
      {"tap Ye\"ar\"", "a quote inside a word; put the whole name in quotes"},
      {"tap \"\xff\"", "the name is not UTF-8 text"},
      {"drag 0.5 0.6 0.7 0.6", "drag needs from-x from-y to-x to-y seconds"},
      {"drag 0.5 0.6 0.7 \"0.6\" 1",
       "to-y must be a fraction of the window from 0 to 1, or pixels above 1, not '0.6'"},
      {"drag 0.5 0.6 0.7 0.6 0", "the seconds must be a number above 0 and at most 3600, not '0'"},
      {"pinch 0.5 0.5 1.5", "pinch needs x y factor seconds"},
      {"pinch 0.5 0.5 0 0.3",
       "pinch needs a factor from 0.05 to 20 (above 1 spreads the fingers), not '0'"},
      {"pinch 0.5 0.5 2 -1", "the seconds must be a number above 0 and at most 3600, not '-1'"},
      {"wheel 0.5 0.5", "wheel needs x y notches"},
      {"wheel 0.5 0.5 0",
       "wheel needs a number of notches other than 0 (up positive, at most 1000), not '0'"},
      {"key", "key needs one key name"},
      {"key esc",
       "unknown key 'esc' (escape, return, backspace, tab, space, left, right, up, down, home, "
       "end, delete, or one letter or digit)"},
      {"key ab",
       "unknown key 'ab' (escape, return, backspace, tab, space, left, right, up, down, home, "
       "end, delete, or one letter or digit)"},
      {"type", "type needs the text to type, in quotes when it has spaces"},
      {"type two words", "type needs the text to type, in quotes when it has spaces"},
      {"type \"\"", "type needs some text inside the quotes"},
      {"type \"\xc3\"", "the text to type is not UTF-8"},
      {"memory now", "memory takes nothing after it"},
      {"pause 3", "pause takes nothing after it"},
  };
  for (const Case& c : cases) {
    // The bad line comes after a good one and a comment, so its number is its own.
    InputScript script = InputScript::parse(std::string("wait 1\n# then\n") + c.line + "\n");
    EXPECT_EQ(script.error, std::string("line 3: ") + c.reason) << c.line;
    // One bad line empties the whole list: the good "wait 1" on the first line is dropped too, so
    // no part of a faulty script can run.
    EXPECT_TRUE(script.commands.empty()) << c.line;
  }
}

TEST(InputScriptTest, CountsEveryLineAndSkipsCommentsAndBlankOnes) {
  // As an editor may save it: a byte-order mark and Windows line ends.
  InputScript script = InputScript::parse(
      "\xEF\xBB\xBF# type a year\r\n"
      "\r\n"
      "tap \"Year\"   # the field\r\n"
      "   \t\r\n"
      "type \"2024\"\r\n"
      "key return");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].line, 3);
  // The source is the line without its comment and the spaces before that.
  EXPECT_EQ(script.commands[0].source, "tap \"Year\"");
  EXPECT_EQ(script.commands[1].line, 5);
  EXPECT_EQ(script.commands[1].text, "2024");
  EXPECT_EQ(script.commands[2].line, 6);
  EXPECT_EQ(script.commands[2].key, Key::Return);
  EXPECT_TRUE(InputScript::parse("").commands.empty());
  EXPECT_EQ(InputScript::parse("# nothing to do\n\n").error, "");
}

TEST(InputScriptTest, LoadingNamesTheFile) {
  namespace fs = std::filesystem;
  // The process number keeps two test runs at the same time from sharing a folder.
  fs::path dir = fs::temp_directory_path() / ("qv_input_script_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to load. Binary mode keeps the bytes as given.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  std::string good = write("good.txt", "tap 0.5 0.5\nwait 3\n");
  std::string bad = write("bad.txt", "tap 0.5 0.5\nwait three\n");
  EXPECT_EQ(InputScript::load(good).commands.size(), 2u);
  // load puts the path in front of the message that parse gives, so the whole text reads path,
  // line, reason.
  EXPECT_EQ(InputScript::load(bad).error,
            bad + ": line 2: wait needs a whole number of frames from 0 to 1000000, not 'three'");
  std::string missing = (dir / "missing.txt").string();
  // A file that cannot be opened has no line to name, so only the path comes before the reason.
  EXPECT_EQ(InputScript::load(missing).error, missing + ": cannot open the input script");
  EXPECT_EQ(InputScript::load(dir.string()).error,
            dir.string() + ": is a folder, not an input script");
  // The checks above are all EXPECT, which go on after a failure, so a failed check does not leave
  // the folder behind.
  fs::remove_all(dir);
}

// Whatever a file holds, reading it ends in commands or in an error that names a line.
TEST(InputScriptTest, AnyBytesReadAsCommandsOrAsAnErrorNamingALine) {
  // The fixed seed gives the same 3000 texts on each run, so a failure can be repeated. The raw
  // output is reduced with % rather than by a standard distribution, whose results may differ
  // between libraries.
  std::mt19937 random(20240621);
  // Command words, quotes, line ends and odd numbers make texts that get further into the parser
  // than random bytes alone would.
  const std::string pieces[] = {"tap", "wait", "drag", "pinch", "wheel", "key", "type",       "\"",
                                "\\",  "#",    " ",    "\t",    "\n",    "\r",  "0.5",        "-3",
                                "1e9", "inf",  "Year", "\xff",  "\0",    "é",   "99999999999"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    int n = static_cast<int>(random() % 12);
    for (int k = 0; k < n; ++k) {
      // About one piece in four is a single random byte, which may be zero or break the UTF-8.
      if (random() % 4 == 0)
        text += static_cast<char>(random() % 256);
      else
        text += pieces[random() % std::size(pieces)];
    }
    // A text that parses is checked no further; for those, the test is that parse returns at all.
    InputScript script = InputScript::parse(text);
    if (!script.error.empty()) {
      // rfind with position 0 looks only at the start, so this is a test for a prefix: the result
      // is 0 when the error begins with "line ".
      EXPECT_EQ(script.error.rfind("line ", 0), 0u) << script.error;
      EXPECT_TRUE(script.commands.empty());
    }
  }
}

}  // namespace
}  // namespace qv::test
