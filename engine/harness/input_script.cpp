/*
 * Turns script text into a list of checked commands. parse() cuts the text into lines, tokenize()
 * splits each line into words and quoted strings, and LineReader checks them against the verb and
 * fills one ScriptCommand. Each helper returns false with a message at the first problem, and
 * parse() adds the line number, load() the path. A script is accepted whole or not at all.
 */
#include "engine/harness/input_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/utf8.h"

namespace qv::engine {
namespace {

// Whether a token was quoted matters later: a quoted "5" is a name or text, never a number or a
// command.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words and double-quoted strings; a '#' outside quotes ends the line. False with `error` set
// for a quote that is not closed or is run together with a word.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& source,
              std::string& error) {
  size_t i = 0, end_of_source = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        t.text += c;
      }
      if (!closed) {
        error = "a quote is not closed";
        return false;
      }
      // Rejects "a"b but lets a comment follow directly, as in "a"#note.
      if (i < line.size() && !blank(line[i]) && line[i] != '#') {
        error = "a closing quote must be followed by a space";
        return false;
      }
    } else {
      // A '#' ends a word too: wait 30#x gives the words wait and 30, and the next round of the
      // outer loop stops at the comment.
      while (i < line.size() && !blank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          error = "a quote inside a word; put the whole name in quotes";
          return false;
        }
        t.text += line[i++];
      }
    }
    end_of_source = i;
    tokens.push_back(std::move(t));
  }
  // Cuts after the last token, then drops leading blanks: "  wait 30  # rest" ends at index 9 and
  // becomes "wait 30".
  source = std::string(line.substr(0, end_of_source));
  size_t start = source.find_first_not_of(" \t");
  source = start == std::string::npos ? std::string() : source.substr(start);
  return true;
}

bool number(const Token& t, double& out) {
  if (t.quoted || t.text.empty()) return false;
  const char* b = t.text.data();
  const char* e = b + t.text.size();
  auto [end, ec] = std::from_chars(b, e, out);
  // The whole token must be used up, so 1.5x fails. from_chars also reads inf and nan, which
  // isfinite() turns away.
  return ec == std::errc() && end == e && std::isfinite(out);
}

// Reading stops at a character that is not a digit, so 3.0 fails here although number() accepts
// it. An empty token fails in from_chars.
bool whole(const Token& t, int& out) {
  if (t.quoted) return false;
  const char* b = t.text.data();
  const char* e = b + t.text.size();
  auto [end, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && end == e;
}

bool valid_utf8(std::string_view s) {
  // Text passes only if decoding it and encoding the result gives the same bytes back.
  return utf8::encode(utf8::decode(s)) == s;
}

// A named key with the text it types as well, empty for keys that type nothing. Names are lower
// case because read() lowers the script's word before comparing. A new entry also needs adding to
// kKeyList, which is written by hand.
struct KeyName {
  const char* name;
  std::optional<Key> key;
  const char* types;
};
constexpr KeyName kKeys[] = {
    {"escape", Key::Escape, ""}, {"return", Key::Return, ""}, {"backspace", Key::Backspace, ""},
    {"tab", Key::Tab, ""},       {"space", Key::Space, " "},  {"left", Key::Left, ""},
    {"right", Key::Right, ""},   {"up", Key::Up, ""},         {"down", Key::Down, ""},
    {"home", Key::Home, ""},     {"end", Key::End, ""},       {"delete", Key::Delete, ""},
};
constexpr const char* kKeyList =
    "escape, return, backspace, tab, space, left, right, up, down, home, end, delete, or one "
    "letter or digit";

// The error messages below repeat these limits as text, so change both together.
constexpr int kMaxWaitFrames = 1'000'000;
constexpr double kMaxSeconds = 3600;
constexpr double kMaxNotches = 1000;

// Reads one line's tokens into the command it was given. It holds references only and so must not
// outlive them.
class LineReader {
 public:
  LineReader(ScriptCommand& c, const std::vector<Token>& tokens, std::string& error)
      : c_(c), tokens_(tokens), error_(error) {}

  // Needs at least one token. On failure the command may be partly filled, which is harmless only
  // because parse() then drops the whole script.
  bool read() {
    const std::string& verb = tokens_[0].text;
    // The number of arguments without the verb, so tokens_[n] is the last one. In "pinch 0.5 0.5
    // 1.5 0.3" n is 4, the factor is token 3 and the seconds are token 4.
    const size_t n = tokens_.size() - 1;
    if (tokens_[0].quoted) return fail("a line starts with a command, not a quoted text");
    if (verb == "wait") {
      c_.kind = ScriptCommand::Kind::Wait;
      if (n != 1) return fail("wait needs a number of frames");
      if (!whole(tokens_[1], c_.frames) || c_.frames < 0 || c_.frames > kMaxWaitFrames)
        return fail("wait needs a whole number of frames from 0 to 1000000, not '" +
                    tokens_[1].text + "'");
      return true;
    }
    if (verb == "tap") {
      c_.kind = ScriptCommand::Kind::Tap;
      double unused;
      if (n == 1) {
        // A lone bare number is more likely a tap with y left out than a name, so tap 0.5 is an
        // error while tap "5" looks for an element called 5.
        if (!tokens_[1].quoted && number(tokens_[1], unused))
          return fail("tap needs x and y, or a name");
        c_.name = tokens_[1].text;
        if (c_.name.empty()) return fail("tap needs a name inside the quotes");
        if (!valid_utf8(c_.name)) return fail("the name is not UTF-8 text");
        return true;
      }
      // Two words that are both not numbers are probably a name without quotes, as in tap Weather
      // Button, and get the hint about quotes. With one number, as in tap 0.5 abc, point() reports
      // the bad coordinate instead.
      if (n != 2 || (!number(tokens_[1], unused) && !number(tokens_[2], unused)))
        return fail("tap needs x and y, or a name (in quotes when it has spaces)");
      return point(1, "x", c_.at.x) && point(2, "y", c_.at.y);
    }
    if (verb == "drag") {
      c_.kind = ScriptCommand::Kind::Drag;
      if (n != 5) return fail("drag needs from-x from-y to-x to-y seconds");
      return point(1, "from-x", c_.at.x) && point(2, "from-y", c_.at.y) &&
             point(3, "to-x", c_.to.x) && point(4, "to-y", c_.to.y) && seconds(5);
    }
    if (verb == "pinch") {
      c_.kind = ScriptCommand::Kind::Pinch;
      if (n != 4) return fail("pinch needs x y factor seconds");
      if (!point(1, "x", c_.at.x) || !point(2, "y", c_.at.y)) return false;
      double f;
      if (!number(tokens_[3], f) || f < 0.05 || f > 20)
        return fail("pinch needs a factor from 0.05 to 20 (above 1 spreads the fingers), not '" +
                    tokens_[3].text + "'");
      c_.amount = static_cast<float>(f);
      return seconds(4);
    }
    if (verb == "wheel") {
      c_.kind = ScriptCommand::Kind::Wheel;
      if (n != 3) return fail("wheel needs x y notches");
      if (!point(1, "x", c_.at.x) || !point(2, "y", c_.at.y)) return false;
      double v;
      // Zero is refused, and fabs() applies the limit to both directions.
      if (!number(tokens_[3], v) || v == 0 || std::fabs(v) > kMaxNotches)
        return fail(
            "wheel needs a number of notches other than 0 (up positive, at most 1000), "
            "not '" +
            tokens_[3].text + "'");
      c_.amount = static_cast<float>(v);
      return true;
    }
    if (verb == "key") {
      c_.kind = ScriptCommand::Kind::Key;
      if (n != 1) return fail("key needs one key name");
      const std::string& k = tokens_[1].text;
      // A letter or digit keeps its case and leaves key empty, so A types "A". The cast is needed
      // because isalnum() is undefined for negative char values.
      if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
        c_.text = k;
        return true;
      }
      std::string lower;
      for (char ch : k)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      for (const KeyName& name : kKeys)
        if (lower == name.name) {
          c_.key = name.key;
          c_.text = name.types;
          return true;
        }
      return fail("unknown key '" + k + "' (" + kKeyList + ")");
    }
    if (verb == "type") {
      c_.kind = ScriptCommand::Kind::Type;
      if (n != 1) return fail("type needs the text to type, in quotes when it has spaces");
      c_.text = tokens_[1].text;
      if (c_.text.empty()) return fail("type needs some text inside the quotes");
      if (!valid_utf8(c_.text)) return fail("the text to type is not UTF-8");
      return true;
    }
    if (verb == "memory") {
      c_.kind = ScriptCommand::Kind::Memory;
      if (n != 0) return fail("memory takes nothing after it");
      return true;
    }
    if (verb == "pause" || verb == "resume") {
      c_.kind = verb == "pause" ? ScriptCommand::Kind::Pause : ScriptCommand::Kind::Resume;
      if (n != 0) return fail(verb + " takes nothing after it");
      return true;
    }
    return fail("unknown command '" + verb +
                "' (wait, tap, drag, pinch, wheel, key, type, memory, pause, resume)");
  }

 private:
  // Returns false so that a caller can report and leave in one statement.
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  // Stores the value as given, fraction or pixels. Calls are joined with &&, so the first bad
  // coordinate is the one reported.
  bool point(size_t i, const char* what, float& out) {
    double v;
    if (!number(tokens_[i], v) || v < 0 || v > 100000)
      return fail(std::string(what) +
                  " must be a fraction of the window from 0 to 1, or pixels above 1, not '" +
                  tokens_[i].text + "'");
    out = static_cast<float>(v);
    return true;
  }
  bool seconds(size_t i) {
    double v;
    // Zero is refused here, unlike in wait, which accepts 0 frames.
    if (!number(tokens_[i], v) || v <= 0 || v > kMaxSeconds)
      return fail("the seconds must be a number above 0 and at most 3600, not '" + tokens_[i].text +
                  "'");
    c_.seconds = static_cast<float>(v);
    return true;
  }

  ScriptCommand& c_;
  const std::vector<Token>& tokens_;
  std::string& error_;
};

}  // namespace

InputScript InputScript::parse(std::string_view text) {
  InputScript script;
  // A byte-order mark from an editor is not part of the first command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number in an error matches the line in an editor.
    ++number;
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line may lack a newline; then find() gives npos, substr() takes the rest, and the
    // text is emptied so the loop ends.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    // Files with Windows line ends leave a carriage return, which would otherwise stick to the
    // last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    ScriptCommand c;
    c.line = number;
    std::vector<Token> tokens;
    std::string error;
    bool ok = tokenize(line, tokens, c.source, error);
    // Skips blank and comment lines, which also keeps read() from seeing an empty list. ok is
    // tested first because a quoting error can leave the list empty as well.
    if (ok && tokens.empty()) continue;
    if (ok) ok = LineReader(c, tokens, error).read();
    if (!ok) {
      // Commands from earlier lines are dropped too, so no caller can run the first half of a
      // broken script.
      script.commands.clear();
      script.error = "line " + std::to_string(number) + ": " + error;
      return script;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

InputScript InputScript::load(const std::string& path) {
  InputScript script;
  std::error_code ec;
  // Checked first because on some platforms a folder can be opened as a stream. With ec the call
  // does not throw; a missing path gives false and fails at the open below.
  if (std::filesystem::is_directory(path, ec)) {
    script.error = path + ": is a folder, not an input script";
    return script;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    script.error = path + ": cannot open the input script";
    return script;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    script.error = path + ": cannot read the input script";
    return script;
  }
  script = parse(text);
  if (!script.error.empty()) script.error = path + ": " + script.error;
  return script;
}

}  // namespace qv::engine
