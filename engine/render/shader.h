// Shaders: GLSL ES 3.00 programs from one source file with a vertex and a fragment part, compiled
// per keyword variant on first use; and the global shader properties and keywords every shader
// sees.
//
// A shader file holds both stages; the engine prepends "#version 300 es", "#define VERTEX" or
// "#define FRAGMENT" and one "#define <keyword>" per enabled keyword, so the file writes
//     #ifdef VERTEX ... #endif   and   #ifdef FRAGMENT ... #endif
// Directives the engine reads (and removes before compiling):
//     #pragma keywords _A _B         keywords this shader varies on (none: every enabled keyword);
//                                    multi_compile / shader_feature lines count too, "_" ignored
//     #pragma queue Transparent      default render queue: Background 1000, Geometry 2000,
//                                    AlphaTest 2450, Transparent 3000, Overlay 4000, "+N"/"-N"
//     #pragma blend alpha            off | alpha | additive | premultiplied (default: alpha for
//                                    queues above 2500, off below)
//     #pragma zwrite off             on | off (default: on for opaque queues, off for transparent)
//     #pragma ztest off              on (less or equal) | off (always)
//     #pragma cull back              off (default) | back | front
//     #pragma default _Color 1 1 1 1 value of a property nobody set (floats; textures are white)
//     #include "include/strokes.glsl"
//                                    that file's text in place of the line, read next to the
//                                    including file and at most once per shader (a second
//                                    #include of it is dropped); only for a shader read from a
//                                    file, and only below its folder: an absolute path or ".."
//                                    is refused. Refused or missing files are logged with the
//                                    including file and line. The compiler numbers the lines of
//                                    the n-th included file (included_files()[n - 1]) as source
//                                    string n, those of the shader's own file as string 0.
// Uniforms the engine fills on every draw: qv_ObjectToWorld, qv_WorldToObject, qv_MatrixV,
// qv_MatrixP, qv_MatrixVP (mat4), qv_CameraPosition (vec3), qv_Time (vec4: t/20, t, 2t, 3t),
// qv_ScreenParams (vec4: target width, height, 1 + 1/width, 1 + 1/height). For each sampler
// "<tex>", "<tex>_ST" (scale xy, offset zw) and "<tex>_TexelSize" (1/w, 1/h, w, h) when declared.
// Vertex inputs: location 0 position (vec3), 1 uv (vec2), 2 colour (vec4), 3 normal (vec3),
// 4 tangent (vec4).
// What it does not do: other stages, uniform buffers, include search paths.
//
//   auto s = Shader::find("unlit");                       // engine/render/shaders/unlit.glsl
//   auto t = Shader::from_source("test/tint", source);     // also found by that name afterwards
//   Shader::set_global_vector("_Sun", {x, y, z, 0});
//   Shader::enable_keyword("_Second_Display");
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gpu_resource.h"
#include "engine/render/property_sheet.h"

namespace qv::engine {

enum class BlendMode { Off, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Back, Front };

namespace render_queue {
constexpr int kBackground = 1000, kGeometry = 2000, kAlphaTest = 2450, kTransparent = 3000,
              kOverlay = 4000;
// Queues above this one are drawn back to front with blending.
constexpr int kLastOpaque = 2500;
}  // namespace render_queue

// A uniform the source declares.
struct ShaderUniform {
  std::string name;
  int id = -1;         // property id
  std::string type;    // GLSL type name: float, int, vec4, sampler2D, mat4, …
  int array_size = 0;  // 0 for a plain uniform
};

class Shader : public GpuResource {
 public:
  // `folder`: where the source was read from, which #include lines are resolved against (empty:
  // no includes).
  Shader(std::string name, std::string source, std::filesystem::path folder = {});

  // The shader by name: first one made with from_source() under that name, then the shader
  // search folders in order (those added with add_search_dir, then the engine's built-in
  // folder), as "<folder>/<name>.glsl". Null (logged once) when none is found.
  static std::shared_ptr<Shader> find(const std::string& name);
  static std::shared_ptr<Shader> from_source(const std::string& name, std::string source);
  static std::shared_ptr<Shader> load_file(const std::string& path);
  static void add_search_dir(const std::string& dir);
  static std::vector<std::string> search_dirs();

  const std::string& name() const { return name_; }
  // The source without the engine's directives.
  const std::string& body() const { return body_; }
  const std::vector<ShaderUniform>& uniforms() const { return uniforms_; }
  // The files #include put in, relative to the shader's folder, in the order they came in.
  const std::vector<std::string>& included_files() const { return included_; }
  const ShaderUniform* uniform(int property_id) const;
  // A property is known when the source declares it (a sampler also knows its _ST companion).
  bool has_property(int property_id) const;
  bool has_property(std::string_view name) const { return has_property(property_id(name)); }
  // Declared keywords; empty = the shader takes every enabled keyword.
  const std::set<std::string>& keywords() const { return keywords_; }
  int render_queue() const { return queue_; }
  BlendMode blend() const { return blend_for(queue_); }
  bool zwrite() const { return zwrite_for(queue_); }
  // What a draw in `queue` uses: the declared mode, else by the queue (a material may move an
  // opaque shader into a transparent queue, and then it blends).
  BlendMode blend_for(int queue) const;
  bool zwrite_for(int queue) const;
  bool ztest() const { return ztest_; }
  CullMode cull() const { return cull_; }
  const PropertySheet& defaults() const { return defaults_; }

  // The keywords a draw compiles with: `enabled` filtered by the declared ones, sorted.
  std::vector<std::string> variant_keywords(const std::set<std::string>& material,
                                            const std::set<std::string>& global) const;
  // The full text for one stage of one variant.
  std::string stage_source(bool vertex, const std::vector<std::string>& keywords) const;

  // Global properties: drawn when neither the property block nor the material has the name.
  // Debug builds log a value that is not finite (see check_finite).
  static void set_global_float(std::string_view name, float v);
  static void set_global_int(std::string_view name, int v);
  static void set_global_vector(std::string_view name, Vec4 v);
  static void set_global_color(std::string_view name, Color c);
  static void set_global_texture(std::string_view name, std::shared_ptr<Texture> t);
  static void set_global_float_array(std::string_view name, std::vector<float> values);
  static void set_global_matrix(std::string_view name, const Mat4& m);
  static float get_global_float(std::string_view name);
  static int get_global_int(std::string_view name);
  static Vec4 get_global_vector(std::string_view name);
  static std::vector<float> get_global_float_array(std::string_view name);
  static const PropertySheet& globals();
  static void enable_keyword(const std::string& keyword);
  static void disable_keyword(const std::string& keyword);
  static bool is_keyword_enabled(const std::string& keyword);
  static const std::set<std::string>& global_keywords();
  // Forgets global properties and keywords (tests start from a clean table).
  static void clear_globals();

 private:
  void parse(const std::string& source);
  // Reads the lines of `source`, the file `file` (`from`: its folder relative to folder_), into
  // `body`, with the files it includes; `seen` holds the files already included.
  void parse_text(const std::string& source, const std::string& file,
                  const std::filesystem::path& from, std::set<std::string>& seen,
                  std::ostream& body);
  std::filesystem::path include_path(const std::string& line, const std::string& where,
                                     const std::filesystem::path& from) const;

  std::string name_;
  std::filesystem::path folder_;
  std::vector<std::string> included_;
  std::string body_;
  std::vector<ShaderUniform> uniforms_;
  std::set<std::string> keywords_;
  int queue_ = render_queue::kGeometry;
  int blend_ = -1;   // -1: by queue
  int zwrite_ = -1;  // -1: by queue
  bool ztest_ = true;
  CullMode cull_ = CullMode::Off;
  PropertySheet defaults_;
};

}  // namespace qv::engine
