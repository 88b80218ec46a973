/*
 * Turns shader text into the pieces a draw needs and keeps the process-wide tables around it.
 * Construction runs parse_text over the source line by line: includes are spliced in, engine
 * directives become member settings, uniform declarations are recorded, and what remains becomes
 * body_. stage_source later puts a version line and defines in front of that body for each stage
 * and keyword set. Shaders are shared by name through a registry guarded by a mutex, while global
 * properties and keywords live in a second table.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/install_location.h"
#include "engine/core/log.h"

namespace qv::engine {
namespace {

// The mutex guards both members. Entries are replaced but not erased, so a registered shader stays
// alive until its name is registered again or the program ends.
struct Registry {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<Shader>> by_name;
  std::vector<std::string> dirs;
};

Registry& registry() {
  // Built on the first call, so it is ready even when another static initialiser asks for it.
  static Registry r;
  return r;
}

struct Globals {
  PropertySheet sheet;
  std::set<std::string> keywords;
};

Globals& globals_table() {
  static Globals g;
  return g;
}

std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w)
    out.push_back(w);
  return out;
}

// A queue is a name, a name with a signed offset, or a bare number: "Transparent+10" matches the
// name, leaves "+10" and gives 3010; "Geometry-5" gives 1995. A result is returned even when ok is
// false, so the caller can warn and carry on.
int parse_queue(const std::string& text, bool& ok) {
  ok = true;
  static const std::pair<const char*, int> names[] = {{"Background", render_queue::kBackground},
                                                      {"Geometry", render_queue::kGeometry},
                                                      {"AlphaTest", render_queue::kAlphaTest},
                                                      {"Transparent", render_queue::kTransparent},
                                                      {"Overlay", render_queue::kOverlay}};
  for (auto& [n, q] : names) {
    std::string_view s(n);
    // Prefix test. No name in the table begins with another one, so the order of the table does
    // not matter.
    if (text.rfind(s, 0) == 0) {
      std::string rest = text.substr(s.size());
      if (rest.empty()) return q;
      try {
        // stoi accepts the leading sign; a suffix that is no number or overflows throws, and the
        // plain named queue is used.
        return q + std::stoi(rest);
      } catch (...) {
        ok = false;
        return q;
      }
    }
  }
  try {
    return std::stoi(text);
  } catch (...) {
    ok = false;
    return render_queue::kGeometry;
  }
}

// An empty file also gives an empty string, but with ok true, so callers must test ok and not the
// text. Binary mode leaves line ends as stored; a trailing carriage return is dropped later as
// whitespace by split_words.
std::string read_file(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The engine's own shaders: the installed share folder's for an installed program, else the
// source folder of the build tree.
std::vector<std::string> builtin_dirs() {
  return {InstallLocation::folder("shaders", QV_ENGINE_SHADER_SOURCE_DIR).string()};
}

}  // namespace

Shader::Shader(std::string name, std::string source, std::filesystem::path folder)
    : name_(std::move(name)), folder_(std::move(folder)) {
  parse(source);
}

// One `seen` set and one output stream serve the whole include tree, which starts at the shader
// folder itself (empty `from`).
void Shader::parse(const std::string& source) {
  std::ostringstream body;
  std::set<std::string> seen;
  parse_text(source, name_, {}, seen, body);
  body_ = body.str();
}

// The quoted path of an #include line, checked: relative, inside the shader folder (no ".."), and
// a file there. Empty (with the reason logged) when it cannot be included.
std::filesystem::path Shader::include_path(const std::string& line, const std::string& where,
                                           const std::filesystem::path& from) const {
  auto open = line.find('"');
  // With no opening quote this passes npos on, so the single test below covers a missing quote of
  // either kind; close == open + 1 is an empty name.
  auto close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos || close == open + 1) {
    Log::error("shader " + where + ": #include wants a file name in quotes");
    return {};
  }
  std::filesystem::path wanted(line.substr(open + 1, close - open - 1));
  // Three tests because on Windows "C:x" has a root name and "/x" a root directory without either
  // being absolute, and joining such a path would discard the folder in front of it.
  bool escapes = wanted.is_absolute() || wanted.has_root_name() || wanted.has_root_directory();
  for (auto& part : wanted)
    escapes = escapes || part == "..";
  if (escapes) {
    Log::error("shader " + where + ": #include \"" + wanted.string() +
               "\" refused: the path must stay inside the shader folder");
    return {};
  }
  if (folder_.empty()) {
    Log::error("shader " + where + ": cannot include \"" + wanted.string() +
               "\": the shader was not read from a folder");
    return {};
  }
  // Normalising gives one spelling per file: from "include", both "a.glsl" and "./a.glsl" become
  // "include/a.glsl", which the once-only check relies on.
  std::filesystem::path relative = (from / wanted).lexically_normal();
  // The error_code overload reports a file system failure as "not a regular file" instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder_ / relative, ec)) {
    Log::error("shader " + where + ": cannot include \"" + wanted.string() + "\": no file " +
               (folder_ / relative).string());
    return {};
  }
  return relative;
}

// Calls itself for each included file, so directives and uniforms there act on the same members:
// keywords and uniforms add up, while for queue, blend and the like the last line read wins. No
// #ifdef is evaluated here, so a directive inside a VERTEX block still applies to the whole
// shader.
void Shader::parse_text(const std::string& source, const std::string& file,
                        const std::filesystem::path& from, std::set<std::string>& seen,
                        std::ostream& body) {
  std::istringstream in(source);
  std::string line;
  int line_no = 0;
  // Taken before any include of this file is added: 0 for the shader's own source, n for the n-th
  // included file. It is needed again after each include returns.
  const int string_no = static_cast<int>(included_.size());
  while (std::getline(in, line)) {
    ++line_no;
    auto words = split_words(line);
    std::string where = file + ":" + std::to_string(line_no);
    // A prefix test, so that #include"x" without a space is recognised too.
    if (!words.empty() && words[0].rfind("#include", 0) == 0) {
      std::filesystem::path relative = include_path(line, where, from);
      bool ok = !relative.empty();
      std::string text;
      // The name is entered before the file is parsed, so files that include each other end at the
      // second visit instead of recursing forever.
      if (ok && seen.insert(relative.generic_string()).second) {
        text = read_file((folder_ / relative).string(), ok);
        if (!ok) Log::error("shader " + where + ": cannot read " + (folder_ / relative).string());
      } else {
        ok = false;  // already in, or refused
      }
      if (ok) {
        // Must come before the #line below and the recursive call, as both take the file's number
        // from the new size.
        included_.push_back(relative.generic_string());
        body << "#line 1 " << included_.size() << "\n";
        parse_text(text, relative.generic_string(), relative.parent_path(), seen, body);
        // Back to the including file: the next line written is the one after the #include, under
        // this file's own string number.
        body << "#line " << line_no + 1 << " " << string_no << "\n";
      } else {
        // The blank line stands in for the dropped #include, so later lines keep their numbers.
        body << "\n";
      }
      continue;
    }
    if (words.size() >= 2 && words[0] == "#pragma") {
      const std::string& what = words[1];
      bool known = true;
      if (what == "keywords" || what == "multi_compile" || what == "multi_compile_local" ||
          what == "shader_feature" || what == "shader_feature_local") {
        // The last four as other engines' shaders spell it; "_" and "__" stand for "none".
        for (size_t i = 2; i < words.size(); ++i)
          if (words[i].find_first_not_of('_') != std::string::npos) keywords_.insert(words[i]);
      } else if (what == "queue" && words.size() >= 3) {
        bool ok;
        // The fallback from parse_queue is stored even when the warning below is logged.
        queue_ = parse_queue(words[2], ok);
        if (!ok) Log::warning("shader " + where + ": unknown queue " + words[2]);
      } else if (what == "blend" && words.size() >= 3) {
        const std::string& b = words[2];
        // An unknown word gives -1, which is also the "by queue" value, so the shader then blends
        // as if it had no blend line.
        blend_ = b == "off"             ? static_cast<int>(BlendMode::Off)
                 : b == "alpha"         ? static_cast<int>(BlendMode::Alpha)
                 : b == "additive"      ? static_cast<int>(BlendMode::Additive)
                 : b == "premultiplied" ? static_cast<int>(BlendMode::Premultiplied)
                                        : -1;
        if (blend_ < 0) Log::warning("shader " + where + ": unknown blend mode " + b);
      } else if (what == "zwrite" && words.size() >= 3) {
        // Any word but "on" turns depth writes off, whereas ztest below stays on for any word but
        // "off".
        zwrite_ = words[2] == "on" ? 1 : 0;
      } else if (what == "ztest" && words.size() >= 3) {
        ztest_ = words[2] != "off";
      } else if (what == "cull" && words.size() >= 3) {
        cull_ = words[2] == "back"    ? CullMode::Back
                : words[2] == "front" ? CullMode::Front
                                      : CullMode::Off;
      } else if (what == "default" && words.size() >= 4) {
        Vec4 v{};
        float* c[] = {&v.x, &v.y, &v.z, &v.w};
        // Words 3 to 6 fill x to w; further words are ignored, which also keeps the index inside
        // c.
        for (size_t i = 3; i < words.size() && i < 7; ++i) {
          try {
            *c[i - 3] = std::stof(words[i]);
          } catch (...) {
            Log::warning("shader " + where + ": bad default value " + words[i]);
          }
        }
        defaults_.set_vector(words[2], v);
      } else {
        known = false;
      }
      if (known) {
        body << "\n";  // keep line numbers of compiler messages right
        continue;
      }
    }
    // uniform [precision] type name[N] {, name[N]};
    if (!words.empty() && words[0] == "uniform") {
      // Works on a copy of the line; the declaration itself still reaches the body below. For
      // "uniform highp vec4 _A[4], _B;" brackets become spaces and the commas split it into "highp
      // vec4 _A 4" and "_B", recording _A with array_size 4 and _B with 0, both vec4.
      std::string rest = line.substr(line.find("uniform") + 7);
      auto semi = rest.find(';');
      if (semi != std::string::npos) rest = rest.substr(0, semi);
      for (char& ch : rest)
        if (ch == ',' || ch == '[' || ch == ']') ch = ch == ',' ? ',' : ' ';
      // Split the declaration list at commas.
      std::vector<std::string> parts;
      std::string cur;
      for (char ch : rest) {
        if (ch == ',') {
          parts.push_back(cur);
          cur.clear();
        } else {
          cur += ch;
        }
      }
      parts.push_back(cur);
      std::string type;
      for (size_t p = 0; p < parts.size(); ++p) {
        auto w = split_words(parts[p]);
        size_t i = 0;
        // Only the first part carries precision and type; later names reuse `type`, which is why
        // it is declared outside the loop.
        if (p == 0) {
          while (i < w.size() && (w[i] == "lowp" || w[i] == "mediump" || w[i] == "highp"))
            ++i;
          if (i >= w.size()) break;
          type = w[i++];
        }
        if (i >= w.size()) continue;
        ShaderUniform u;
        u.name = w[i];
        u.type = type;
        u.id = property_id(u.name);
        if (i + 1 < w.size()) {
          try {
            u.array_size = std::stoi(w[i + 1]);
          } catch (...) {
            u.array_size = 1;  // sized by a constant expression: treated as one element
          }
        }
        uniforms_.push_back(std::move(u));
      }
    }
    body << line << "\n";
  }
}

const ShaderUniform* Shader::uniform(int id) const {
  for (auto& u : uniforms_)
    if (u.id == id) return &u;
  return nullptr;
}

// Beyond the declared names, a sampler2D makes its scale-and-offset companion known: declaring
// _MainTex is enough for _MainTex_ST. Other sampler types do not get this.
bool Shader::has_property(int id) const {
  if (uniform(id)) return true;
  for (auto& u : uniforms_)
    if (u.type == "sampler2D" && texture_st_id(u.id) == id) return true;
  return false;
}

// A declared mode wins over the queue. Otherwise 2500 is still opaque and 2501 blends; zwrite_for
// uses the same boundary the other way round.
BlendMode Shader::blend_for(int queue) const {
  if (blend_ >= 0) return static_cast<BlendMode>(blend_);
  return queue > render_queue::kLastOpaque ? BlendMode::Alpha : BlendMode::Off;
}

bool Shader::zwrite_for(int queue) const {
  if (zwrite_ >= 0) return zwrite_ == 1;
  return queue <= render_queue::kLastOpaque;
}

std::vector<std::string> Shader::variant_keywords(const std::set<std::string>& material,
                                                  const std::set<std::string>& global) const {
  // The set removes keywords enabled in both places and sorts the rest, so equal keyword sets give
  // equal lists whatever order they were enabled in.
  std::set<std::string> all;
  for (auto* set : {&material, &global})
    for (auto& k : *set)
      if (keywords_.empty() || keywords_.count(k)) all.insert(k);
  return {all.begin(), all.end()};
}

std::string Shader::stage_source(bool vertex, const std::vector<std::string>& keywords) const {
  // GLSL ES requires the version line first, ahead of the defines.
  std::string s = "#version 300 es\n";
  s += vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
  for (auto& k : keywords)
    s += "#define " + k + " 1\n";
  // Restarts the count after the defines, so compiler messages match the file however many
  // keywords are on.
  s += "#line 1\n";
  s += body_;
  return s;
}

// Replaces any shader already registered under the name; holders of the old one keep it. No folder
// is passed, so #include lines in such a source are refused.
std::shared_ptr<Shader> Shader::from_source(const std::string& name, std::string source) {
  auto shader = std::make_shared<Shader>(name, std::move(source));
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.by_name[name] = shader;
  return shader;
}

// The result is not registered: find() does not see it, and each call reads and parses the file
// again.
std::shared_ptr<Shader> Shader::load_file(const std::string& path) {
  bool ok;
  std::string text = read_file(path, ok);
  if (!ok) {
    Log::error("cannot read the shader " + path);
    return nullptr;
  }
  std::filesystem::path p(path);
  return std::make_shared<Shader>(p.stem().string(), std::move(text), p.parent_path());
}

void Shader::add_search_dir(const std::string& dir) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Folders are compared as plain strings, and one added twice keeps its first place in the order.
  if (std::find(r.dirs.begin(), r.dirs.end(), dir) == r.dirs.end()) r.dirs.push_back(dir);
}

std::vector<std::string> Shader::search_dirs() {
  Registry& r = registry();
  std::vector<std::string> dirs;
  {
    std::lock_guard lock(r.mutex);
    dirs = r.dirs;
  }
  // The built-in folder goes last, so a file in an added folder overrides an engine shader of the
  // same name.
  for (auto& d : builtin_dirs())
    dirs.push_back(d);
  return dirs;
}

std::shared_ptr<Shader> Shader::find(const std::string& name) {
  Registry& r = registry();
  {
    // This lock must end before search_dirs(), which takes the same non-recursive mutex.
    std::lock_guard lock(r.mutex);
    auto it = r.by_name.find(name);
    if (it != r.by_name.end()) return it->second;
  }
  for (auto& dir : search_dirs()) {
    std::filesystem::path p = std::filesystem::path(dir) / (name + ".glsl");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    bool ok;
    std::string text = read_file(p.string(), ok);
    if (!ok) continue;
    // The file's own folder is passed, so for the name "test/tint" includes resolve inside "test".
    auto shader = std::make_shared<Shader>(name, std::move(text), p.parent_path());
    std::lock_guard lock(r.mutex);
    // Later calls return this object without touching the disk. A failed search is not stored, so
    // a file that appears later can still be found.
    r.by_name[name] = shader;
    return shader;
  }
  Log::warning_once("shader:" + name, "no shader named " + name + " in the shader folders");
  return nullptr;
}

namespace {
// Debug builds: an error when the global just set is not finite.
void finite_global(std::string_view n) {
  // Reads the value back from the sheet, so it has to run after the setter has stored it.
  check_finite(globals_table().sheet, property_id(n), "global property");
}
}  // namespace

void Shader::set_global_float(std::string_view n, float v) {
  globals_table().sheet.set_float(n, v);
  finite_global(n);
}
void Shader::set_global_int(std::string_view n, int v) {
  // No finite check here or for textures: neither can hold a NaN or an infinity.
  globals_table().sheet.set_int(n, v);
}
void Shader::set_global_vector(std::string_view n, Vec4 v) {
  globals_table().sheet.set_vector(n, v);
  finite_global(n);
}
void Shader::set_global_color(std::string_view n, Color c) {
  globals_table().sheet.set_color(n, c);
  finite_global(n);
}
void Shader::set_global_texture(std::string_view n, std::shared_ptr<Texture> t) {
  globals_table().sheet.set_texture(n, std::move(t));
}
void Shader::set_global_float_array(std::string_view n, std::vector<float> values) {
  globals_table().sheet.set_float_array(n, std::move(values));
  finite_global(n);
}
void Shader::set_global_matrix(std::string_view n, const Mat4& m) {
  globals_table().sheet.set_matrix(n, m);
  finite_global(n);
}
float Shader::get_global_float(std::string_view n) {
  return globals_table().sheet.get_float(property_id(n));
}
int Shader::get_global_int(std::string_view n) {
  return globals_table().sheet.get_int(property_id(n));
}
Vec4 Shader::get_global_vector(std::string_view n) {
  return globals_table().sheet.get_vector(property_id(n));
}
std::vector<float> Shader::get_global_float_array(std::string_view n) {
  return globals_table().sheet.get_float_array(property_id(n));
}
const PropertySheet& Shader::globals() {
  // The live table, not a copy: later set and clear calls show through this reference.
  return globals_table().sheet;
}
void Shader::enable_keyword(const std::string& k) {
  globals_table().keywords.insert(k);
}
void Shader::disable_keyword(const std::string& k) {
  globals_table().keywords.erase(k);
}
bool Shader::is_keyword_enabled(const std::string& k) {
  return globals_table().keywords.count(k) > 0;
}
const std::set<std::string>& Shader::global_keywords() {
  return globals_table().keywords;
}
// Registered shaders and search folders are left alone.
void Shader::clear_globals() {
  globals_table().sheet.clear();
  globals_table().keywords.clear();
}

}  // namespace qv::engine
