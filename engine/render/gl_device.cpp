/*
 * Draws through the current OpenGL ES 3.0 context, creating GL objects the first time a resource
 * is used. State caches textures, targets, meshes and shader programs by resource uid, and a
 * version that differs from the cached one triggers a new upload or rebuild. begin_pass selects
 * and clears a framebuffer, draw fetches the program and mesh, sets uniforms, textures and fixed
 * state and issues the call, and end_pass resolves multisampling and refreshes mipmaps. The
 * context has to be current for all of this, and also when a resource is forgotten or the device
 * is destroyed.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace qv::engine {

namespace {

// The two versions are tracked apart so that a change of filter or wrap mode does not upload the
// pixels again.
struct GlTexture {
  GLuint id = 0;
  uint64_t version = 0;
  uint64_t sampler_version = 0;
  bool mipmaps = false;
};

// With more than one sample, draws go to msaa_fbo, which has the colour and depth renderbuffers,
// and fbo only receives the resolved texture. With one sample the msaa names stay 0 and depth
// hangs on fbo itself.
struct GlTarget {
  GLuint texture = 0, fbo = 0, msaa_fbo = 0, msaa_color = 0, depth = 0;
  int width = 0, height = 0, samples = 1;
  uint64_t version = 0;
  uint64_t sampler_version = 0;
};

// drawable records the verdict for this version of the mesh, so an invalid mesh is not examined
// again on each draw.
struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  GLsizei index_count = 0;
  bool drawable = false;
};

// Tells draw where a uniform's value comes from: the draw call, the pass's frame constants, or a
// property lookup.
enum class Role {
  Property,
  ObjectToWorld,
  WorldToObject,
  MatrixV,
  MatrixP,
  MatrixVP,
  CameraPosition,
  Time,
  Screen
};

// Worked out once when the program is linked, so drawing does no name lookups. In unit and
// texel_of, -1 means the uniform is not of that kind.
struct GlUniform {
  GLint location = -1;
  GLenum type = 0;
  GLint size = 1;
  Role role = Role::Property;
  int id = -1;
  int unit = -1;      // samplers
  bool st = false;    // "<tex>_ST": defaults to (1, 1, 0, 0)
  int texel_of = -1;  // "<tex>_TexelSize": the sampler's property id
};

// An entry with ok false is a shader that failed to build; it stays cached so that its draws are
// skipped cheaply.
struct GlProgram {
  GLuint id = 0;
  bool ok = false;
  std::vector<GlUniform> uniforms;
};

// The interleaved layout of the vertex buffer. Offsets are 0, 12, 20, 24 and 36, for a stride of
// 52 bytes; the attribute pointers in State::mesh are built from this struct, so the two change
// together.
struct Vertex {
  float position[3];
  float uv[2];
  uint8_t color[4];
  float normal[3];
  float tangent[4];
};

// Returns 0 and fills log when compilation fails, with the shader object already deleted; on
// success the caller owns the shader and log is untouched.
GLuint compile_stage(GLenum stage, const std::string& source, std::string& log) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
    log = buffer;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool ends_with(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

struct GlDevice::State {
  std::string renderer;
  std::unordered_map<uint64_t, GlTexture> textures;
  std::unordered_map<uint64_t, GlTarget> targets;
  std::unordered_map<uint64_t, GlMesh> meshes;
  // Shader uid first, then the keyword key, so forgetting a shader finds all its variants
  // together.
  std::unordered_map<uint64_t, std::unordered_map<std::string, GlProgram>> programs;
  GLint max_samples = 1;
  // Counts programs linked over the device's lifetime; draw copies it into the stats, so
  // reset_stats does not restart it.
  int compiled = 0;
  // The pass in progress.
  PassDesc pass;
  bool in_pass = false;
  bool pass_has_depth = true;
  // Points into targets. An unordered_map keeps its elements in place when others are added, so a
  // target made in the middle of the pass does not move this one.
  GlTarget* pass_target = nullptr;

  GlTarget* target(const RenderTexture& rt, bool make);
  GLuint texture(const Texture* t);
  GlMesh* mesh(const Mesh& m);
  GlProgram* program(const Shader& shader, const std::vector<std::string>& keywords);
};

std::unique_ptr<GlDevice> GlDevice::create() {
  // glGetString returns null without a current context, which makes it a cheap test before any
  // other GL call.
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) {
    Log::error("no OpenGL ES context is current; the GL device cannot start");
    return nullptr;
  }
  std::unique_ptr<GlDevice> d(new GlDevice);
  const GLubyte* r = glGetString(GL_RENDERER);
  d->state_->renderer = std::string(reinterpret_cast<const char*>(version)) + " / " +
                        (r ? reinterpret_cast<const char*>(r) : "unknown");
  glGetIntegerv(GL_MAX_SAMPLES, &d->state_->max_samples);
  return d;
}

GlDevice::GlDevice() : state_(std::make_unique<State>()) {}

GlDevice::~GlDevice() {
  if (Device::current().is_null() == false && &Device::current() == this) Device::install(nullptr);
  for (auto& [uid, t] : state_->textures)
    glDeleteTextures(1, &t.id);
  for (auto& [uid, t] : state_->targets) {
    glDeleteTextures(1, &t.texture);
    glDeleteFramebuffers(1, &t.fbo);
    if (t.msaa_fbo) glDeleteFramebuffers(1, &t.msaa_fbo);
    if (t.msaa_color) glDeleteRenderbuffers(1, &t.msaa_color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [uid, m] : state_->meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [uid, variants] : state_->programs)
    for (auto& [k, p] : variants)
      if (p.id) glDeleteProgram(p.id);
}

const std::string& GlDevice::renderer_name() const {
  return state_->renderer;
}

// The uid does not say what kind of resource it was, so all four caches are searched. A uid that
// was never drawn has no entry and nothing happens.
void GlDevice::forget(uint64_t uid) {
  State& s = *state_;
  if (auto it = s.textures.find(uid); it != s.textures.end()) {
    glDeleteTextures(1, &it->second.id);
    s.textures.erase(it);
  }
  if (auto it = s.targets.find(uid); it != s.targets.end()) {
    GlTarget& t = it->second;
    // end_pass checks this pointer, so a target dropped during its own pass is simply not
    // resolved.
    if (s.pass_target == &t) s.pass_target = nullptr;
    glDeleteTextures(1, &t.texture);
    glDeleteFramebuffers(1, &t.fbo);
    if (t.msaa_fbo) glDeleteFramebuffers(1, &t.msaa_fbo);
    if (t.msaa_color) glDeleteRenderbuffers(1, &t.msaa_color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    s.targets.erase(it);
  }
  if (auto it = s.meshes.find(uid); it != s.meshes.end()) {
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    s.meshes.erase(it);
  }
  if (auto it = s.programs.find(uid); it != s.programs.end()) {
    for (auto& [k, p] : it->second)
      if (p.id) glDeleteProgram(p.id);
    s.programs.erase(it);
  }
}

namespace {

// Works on the texture bound to the active unit, so the caller binds it first. has_mips must be
// true only when the levels exist: a mipmap filter on a texture without them makes it incomplete,
// and it then samples as black.
void apply_sampler(GLenum target, const Texture& t, bool has_mips) {
  GLint min = GL_LINEAR, mag = GL_LINEAR;
  switch (t.filter_mode()) {
    case FilterMode::Point:
      min = has_mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
      mag = GL_NEAREST;
      break;
    case FilterMode::Bilinear:
      min = has_mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
      break;
    case FilterMode::Trilinear:
      min = has_mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
      break;
  }
  GLint wrap = t.wrap_mode() == WrapMode::Clamp    ? GL_CLAMP_TO_EDGE
               : t.wrap_mode() == WrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                   : GL_REPEAT;
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// Finds or builds the GL objects of a render texture. A cached entry of the same version is
// returned as it is; otherwise make decides between rebuilding and just reporting what is there.
GlTarget* GlDevice::State::target(const RenderTexture& rt, bool make) {
  auto it = targets.find(rt.uid());
  if (it != targets.end() && it->second.version == rt.version()) return &it->second;
  // Without make, an outdated entry is still returned, with its old size and contents; only a
  // target that was never built gives null.
  if (!make) return it == targets.end() ? nullptr : &it->second;
  if (it != targets.end()) {
    // The size or settings changed: start over.
    GlTarget& old = it->second;
    glDeleteTextures(1, &old.texture);
    glDeleteFramebuffers(1, &old.fbo);
    if (old.msaa_fbo) glDeleteFramebuffers(1, &old.msaa_fbo);
    if (old.msaa_color) glDeleteRenderbuffers(1, &old.msaa_color);
    if (old.depth) glDeleteRenderbuffers(1, &old.depth);
    targets.erase(it);
  }
  // A target may be made in the middle of another pass (sampled before it was ever drawn):
  // leave that pass's framebuffer and texture bindings as they were.
  GLint previous_fbo = 0, previous_texture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_fbo);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_texture);
  GlTarget t;
  t.width = rt.width();
  t.height = rt.height();
  // A request for 8 samples on a GPU that allows 4 gets 4; the inner max keeps the limit at 1 or
  // more.
  t.samples = std::min(rt.antialiasing(), std::max<int>(1, max_samples));
  t.version = rt.version();
  // Colour is always RGBA8: a multisampled resolve needs the same format on both sides, and an
  // RGB read-back simply drops alpha.
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  // The pixels are still undefined here, but the levels must exist, or a mipmap filter would leave
  // the texture incomplete until the first pass ends.
  if (rt.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
  apply_sampler(GL_TEXTURE_2D, rt, rt.mipmaps());
  t.sampler_version = rt.sampler_version();
  // 24 bits or more select the 24-bit format and smaller values the 16-bit one; with 0 bits no
  // depth buffer is made and the format goes unused.
  GLenum depth_format = rt.depth_bits() >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  // A texture cannot be a multisampled attachment in ES 3.0, so drawing needs renderbuffers in a
  // second framebuffer, which end_pass resolves into the texture.
  if (t.samples > 1) {
    glGenFramebuffers(1, &t.msaa_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msaa_fbo);
    glGenRenderbuffers(1, &t.msaa_color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.msaa_color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msaa_color);
    if (rt.depth_bits() > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      // The sample count must equal that of the colour buffer, or the framebuffer is incomplete.
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, depth_format, t.width, t.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
  } else if (rt.depth_bits() > 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depth_format, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  // Checks the framebuffer bound last, which is the one draws go to: msaa_fbo with multisampling,
  // otherwise fbo.
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_fbo));
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_texture));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::warning_once("rt-incomplete:" + std::to_string(t.width) + "x" + std::to_string(t.height),
                      "render texture " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                          " is not usable on this GPU (framebuffer status " +
                          std::to_string(status) + ")");
  }
  return &(targets[rt.uid()] = t);
}

// Returns the GL name for a texture after bringing it up to date. Work on it changes the 2D
// binding of the active unit, so the caller selects the unit beforehand. A render texture that
// needs no work is returned without being bound, so the caller must bind the result itself.
GLuint GlDevice::State::texture(const Texture* t) {
  // A sampler with no texture reads white, which leaves a colour multiplied by it unchanged.
  if (!t) t = Texture2D::white().get();
  if (t->is_render_texture()) {
    // Passing true builds a target that is sampled before anything was drawn into it, so the
    // pointer is not null here.
    GlTarget* target = this->target(static_cast<const RenderTexture&>(*t), true);
    if (target->sampler_version != t->sampler_version()) {
      glBindTexture(GL_TEXTURE_2D, target->texture);
      apply_sampler(GL_TEXTURE_2D, *t, static_cast<const RenderTexture&>(*t).mipmaps());
      target->sampler_version = t->sampler_version();
    }
    return target->texture;
  }
  const auto& tex = static_cast<const Texture2D&>(*t);
  GlTexture& g = textures[tex.uid()];
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  if (g.version != tex.version()) {
    // Rows are packed without padding. At GL's default alignment of 4, an RGB image 3 pixels wide
    // would be read with 12 bytes per row instead of 9 and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum internal = GL_RGBA8, format = GL_RGBA;
    if (tex.format() == TextureFormat::Rgb24) internal = GL_RGB8, format = GL_RGB;
    if (tex.format() == TextureFormat::Alpha8) internal = GL_R8, format = GL_RED;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), tex.width(), tex.height(), 0,
                 format, GL_UNSIGNED_BYTE, tex.raw_data().data());
    if (tex.format() == TextureFormat::Alpha8) {
      // Sampled as white with the stored coverage in alpha, so text draws with sprite shaders.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    g.mipmaps = tex.mipmaps();
    if (g.mipmaps && tex.update_mipmaps_on_upload()) glGenerateMipmap(GL_TEXTURE_2D);
    g.version = tex.version();
    // Marks the sampler settings as not applied, because the minifying filter depends on whether
    // mipmaps exist and this upload may have changed that.
    g.sampler_version = 0;
  }
  if (g.sampler_version != tex.sampler_version()) {
    apply_sampler(GL_TEXTURE_2D, tex, g.mipmaps);
    g.sampler_version = tex.sampler_version();
  }
  return g.id;
}

// Returns the buffers for a mesh, filled from its current version. The vertex layout is recorded
// once in the vertex array object; later versions only replace the buffer contents.
GlMesh* GlDevice::State::mesh(const Mesh& m) {
  GlMesh& g = meshes[m.uid()];
  if (g.vao && g.version == m.version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // With a vertex buffer bound, GL takes the pointer argument as a byte offset into that buffer.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes to the range 0 to 1, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, tangent)));
  } else {
    glBindVertexArray(g.vao);
    // The vertex array object remembers the index buffer but not the GL_ARRAY_BUFFER binding, so
    // the vertex buffer is bound again before it is refilled.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  // Set before the validity check, so a mesh that cannot be drawn is not looked at again until it
  // changes.
  g.version = m.version();
  g.drawable = m.valid() && !m.triangles().empty();
  if (!g.drawable) {
    // A mesh without triangles is an ordinary case and passes silently; only bad indices are worth
    // a warning.
    if (!m.triangles().empty())
      Log::warning_once("mesh-invalid:" + m.name(),
                        "mesh " + m.name() + " has indices outside its vertices; not drawn");
    g.index_count = 0;
    glBindVertexArray(0);
    return &g;
  }
  const auto& pos = m.vertices();
  const auto& uv = m.uv();
  const auto& col = m.colors();
  const auto& nor = m.normals();
  const auto& tan = m.tangents();
  std::vector<Vertex> v(pos.size());
  // Positions set the vertex count. An attribute array that is missing or too short is filled up
  // with defaults: uv at the origin, white, a normal towards -z and a tangent along +x.
  for (size_t i = 0; i < pos.size(); ++i) {
    Vertex& o = v[i];
    o.position[0] = pos[i].x, o.position[1] = pos[i].y, o.position[2] = pos[i].z;
    Vec2 t = i < uv.size() ? uv[i] : Vec2{};
    o.uv[0] = t.x, o.uv[1] = t.y;
    Color32 c = i < col.size() ? col[i].to32() : Color32{255, 255, 255, 255};
    o.color[0] = c.r, o.color[1] = c.g, o.color[2] = c.b, o.color[3] = c.a;
    Vec3 n = i < nor.size() ? nor[i] : Vec3{0, 0, -1};
    o.normal[0] = n.x, o.normal[1] = n.y, o.normal[2] = n.z;
    Vec4 tg = i < tan.size() ? tan[i] : Vec4{1, 0, 0, 1};
    o.tangent[0] = tg.x, o.tangent[1] = tg.y, o.tangent[2] = tg.z, o.tangent[3] = tg.w;
  }
  // Both buffers are specified anew at their full size, so a new version may have more or fewer
  // vertices than the last.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
               GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(m.triangles().size() * sizeof(uint32_t)),
               m.triangles().data(), GL_DYNAMIC_DRAW);
  g.index_count = static_cast<GLsizei>(m.triangles().size());
  // Unbound so that a later index buffer binding elsewhere is not recorded in this mesh's vertex
  // array.
  glBindVertexArray(0);
  return &g;
}

// Finds or builds the variant of a shader for a keyword list. The key joins the keywords in the
// order given, so A and B give "A;B;", while B and A would be a separate entry. The result is
// never null; the caller looks at ok.
GlProgram* GlDevice::State::program(const Shader& shader,
                                    const std::vector<std::string>& keywords) {
  std::string key;
  for (auto& k : keywords)
    key += k + ";";
  auto& variants = programs[shader.uid()];
  auto it = variants.find(key);
  if (it != variants.end()) return &it->second;
  // The entry exists before compiling starts, so a failure is remembered and its error logged once
  // per variant, not once per draw.
  GlProgram& p = variants[key];
  std::string log;
  GLuint vs = compile_stage(GL_VERTEX_SHADER, shader.stage_source(true, keywords), log);
  // Skipped after a vertex stage failure, which keeps that stage's message in log.
  GLuint fs = vs ? compile_stage(GL_FRAGMENT_SHADER, shader.stage_source(false, keywords), log) : 0;
  if (vs && fs) {
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char buffer[2048] = {};
      glGetProgramInfoLog(p.id, sizeof buffer, nullptr, buffer);
      log = buffer;
      glDeleteProgram(p.id);
      p.id = 0;
    }
  }
  // A linked program no longer needs its shader objects. Those still attached are only marked for
  // deletion and go away with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!p.id) {
    Log::error("shader " + shader.name() + " [" + key +
               "] does not compile; its draws are skipped:\n" + log);
    return &p;
  }
  p.ok = true;
  GLint count = 0;
  glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  // glUniform1i below writes to the program in use, so this one must be current before sampler
  // units are assigned.
  glUseProgram(p.id);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei len = 0;
    GlUniform u;
    glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, &len, &u.size, &u.type, name);
    std::string n(name, static_cast<size_t>(len));
    // GL reports an array under the name of its first element; "weights[0]" becomes "weights", the
    // name a property would be set by.
    if (ends_with(n, "[0]")) n.resize(n.size() - 3);
    u.location = glGetUniformLocation(p.id, n.c_str());
    // Active uniforms without a location, such as members of a uniform block, cannot be set by
    // glUniform calls.
    if (u.location < 0) continue;
    static const std::pair<const char*, Role> builtins[] = {
        {"qv_ObjectToWorld", Role::ObjectToWorld},
        {"qv_WorldToObject", Role::WorldToObject},
        {"qv_MatrixV", Role::MatrixV},
        {"qv_MatrixP", Role::MatrixP},
        {"qv_MatrixVP", Role::MatrixVP},
        {"qv_CameraPosition", Role::CameraPosition},
        {"qv_Time", Role::Time},
        {"qv_ScreenParams", Role::Screen}};
    for (auto& [bn, role] : builtins)
      if (n == bn) u.role = role;
    u.id = property_id(n);
    if (u.type == GL_SAMPLER_2D) {
      // Samplers are numbered in the order GL lists them, so two of them get units 0 and 1. The
      // program keeps the assignment, and draw only has to bind textures to those units.
      u.unit = unit++;
      glUniform1i(u.location, u.unit);
    }
    if (ends_with(n, "_ST")) u.st = true;
    // The suffix is 10 characters long, so "_MainTex_TexelSize" is tied to the property
    // "_MainTex".
    if (ends_with(n, "_TexelSize")) u.texel_of = property_id(n.substr(0, n.size() - 10));
    p.uniforms.push_back(u);
  }
  ++compiled;
  return &p;
}

namespace {

// The first table that has the id wins, and its value type is not compared here: a value of
// another type in the block still hides the material's. Null means that no table has the property.
const PropertyValue* resolve(int id, const PropertySheet* block, const Material& m) {
  if (block)
    if (const PropertyValue* v = block->find(id)) return v;
  if (const PropertyValue* v = m.properties().find(id)) return v;
  if (const PropertyValue* v = Shader::globals().find(id)) return v;
  if (m.shader())
    if (const PropertyValue* v = m.shader()->defaults().find(id)) return v;
  return nullptr;
}

// The uniform's declared type picks the GL call, and the property value is fitted to it. fallback
// applies only when no value was found.
void upload(const GlUniform& u, const PropertyValue* v, Vec4 fallback) {
  Vec4 x = v ? v->vector : fallback;
  const bool array = v && v->type == PropertyType::FloatArray;
  switch (u.type) {
    case GL_FLOAT:
      if (array) {
        // Takes the smaller of the shader's array length and the stored count: 5 stored values for
        // a float[8] upload 5, and 12 upload 8.
        GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(v->array.size()));
        if (n > 0) glUniform1fv(u.location, n, v->array.data());
      } else {
        glUniform1f(u.location, x.x);
      }
      break;
    case GL_FLOAT_VEC2:
      glUniform2f(u.location, x.x, x.y);
      break;
    case GL_FLOAT_VEC3:
      glUniform3f(u.location, x.x, x.y, x.z);
      break;
    case GL_FLOAT_VEC4:
      if (array) {
        // Vector arrays are stored as flat floats, four to an element, so 10 floats make 2 vectors
        // and the last 2 are not sent.
        GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(v->array.size() / 4));
        if (n > 0) glUniform4fv(u.location, n, v->array.data());
      } else {
        glUniform4f(u.location, x.x, x.y, x.z, x.w);
      }
      break;
    case GL_INT:
    case GL_BOOL:
      // The cast cuts off the fraction: 2.9 arrives as 2, and 0.5 makes a bool false.
      glUniform1i(u.location, static_cast<GLint>(x.x));
      break;
    case GL_FLOAT_MAT4:
      if (v && v->type == PropertyType::Matrix)
        glUniformMatrix4fv(u.location, 1, GL_FALSE, v->matrix.data());
      break;
    default:
      break;
  }
}

}  // namespace

// Opens a pass. The description is copied into State because draw reads its frame constants and
// end_pass its target; whatever pass.target points to must therefore live until the pass ends.
void GlDevice::begin_pass(const PassDesc& pass) {
  State& s = *state_;
  s.pass = pass;
  s.in_pass = true;
  s.pass_target = nullptr;
  s.pass_has_depth = true;
  if (pass.target) {
    s.pass_target = s.target(*pass.target, true);
    glBindFramebuffer(GL_FRAMEBUFFER,
                      s.pass_target->msaa_fbo ? s.pass_target->msaa_fbo : s.pass_target->fbo);
    // The screen is taken to have a depth buffer; a render texture has one only if it asked for
    // depth bits.
    s.pass_has_depth = pass.target->depth_bits() > 0;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(pass.x, pass.y, pass.width, pass.height);
  if (pass.clear_color || pass.clear_depth) {
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera that covers the
    // right half of the target would also wipe the left half.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    GLbitfield bits = 0;
    if (pass.clear_color) {
      // glClear respects the write masks, so a mask that is off would make the colour clear do
      // nothing.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClearColor(pass.clear.r, pass.clear.g, pass.clear.b, pass.clear.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clear_depth && s.pass_has_depth) {
      // The last draw of an earlier pass may have turned depth writes off, as transparent draws
      // do, and the depth clear would then have no effect.
      glDepthMask(GL_TRUE);
      glClearDepthf(1.0f);
      bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
    // Left on, this box would also cut later draws and framebuffer blits.
    glDisable(GL_SCISSOR_TEST);
  }
  ++stats_.passes;
}

// Makes the pass's result readable as a texture: first the multisample resolve, then the mipmaps,
// which are computed from the resolved level. It leaves the screen bound and the pass state reset.
void GlDevice::end_pass() {
  State& s = *state_;
  if (s.pass_target && s.pass.target) {
    GlTarget& t = *s.pass_target;
    if (t.msaa_fbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msaa_fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
      // A multisampled blit in ES 3.0 needs identical source and destination rectangles, so the
      // whole target is resolved even when the pass had a smaller viewport.
      glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    if (s.pass.target->mipmaps()) {
      glBindTexture(GL_TEXTURE_2D, t.texture);
      glGenerateMipmap(GL_TEXTURE_2D);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.in_pass = false;
  s.pass_target = nullptr;
}

// Issues one mesh with one material inside the open pass. A call without a material, shader or
// mesh, one whose shader failed to build and one whose mesh cannot be drawn return early and do
// not count as draw calls.
void GlDevice::draw(const DrawCall& call) {
  State& s = *state_;
  if (!call.material || !call.mesh || !call.material->shader()) return;
  const Material& m = *call.material;
  const Shader& shader = *m.shader();
  GlProgram* p =
      s.program(shader, shader.variant_keywords(m.keywords(), Shader::global_keywords()));
  stats_.programs_compiled = s.compiled;
  if (!p->ok) return;
  GlMesh* g = s.mesh(*call.mesh);
  if (!g->drawable) return;

  // Must follow State::program, which may have made another program current while linking, and
  // must precede the glUniform calls, which write to the program in use.
  glUseProgram(p->id);
  const FrameConstants& f = s.pass.frame;
  // A program keeps its uniform values between draws and is shared by materials using the same
  // variant, so the whole list is gone through for each draw.
  for (const GlUniform& u : p->uniforms) {
    switch (u.role) {
      case Role::ObjectToWorld:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, call.object_to_world.data());
        continue;
      case Role::WorldToObject: {
        // Inverted only when the shader reads this matrix; the other shaders do not pay for it.
        Mat4 inv = call.object_to_world.inverse();
        glUniformMatrix4fv(u.location, 1, GL_FALSE, inv.data());
        continue;
      }
      case Role::MatrixV:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, f.view.data());
        continue;
      case Role::MatrixP:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, f.projection.data());
        continue;
      case Role::MatrixVP:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, f.view_projection.data());
        continue;
      case Role::CameraPosition:
        glUniform3f(u.location, f.camera_position.x, f.camera_position.y, f.camera_position.z);
        continue;
      case Role::Time:
        glUniform4f(u.location, f.time.x, f.time.y, f.time.z, f.time.w);
        continue;
      case Role::Screen:
        glUniform4f(u.location, f.screen.x, f.screen.y, f.screen.z, f.screen.w);
        continue;
      case Role::Property:
        break;
    }
    const PropertyValue* v = resolve(u.id, call.block, m);
    if (u.unit >= 0) {
      // Selected before State::texture runs, since an upload binds on the active unit. In the
      // other order, uploading the texture for unit 1 would replace the one already bound to unit
      // 0.
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      // A value that is not a texture counts as none, and State::texture then supplies white.
      const Texture* t = v && v->type == PropertyType::Texture ? v->texture.get() : nullptr;
      glBindTexture(GL_TEXTURE_2D, s.texture(t));
      continue;
    }
    if (u.texel_of >= 0) {
      const PropertyValue* tv = resolve(u.texel_of, call.block, m);
      const Texture* t = tv && tv->texture ? tv->texture.get() : Texture2D::white().get();
      // For a 256x128 texture this is (1/256, 1/128, 256, 128). With no texture set, the size is
      // that of the white one the sampler falls back to.
      glUniform4f(u.location, 1.0f / t->width(), 1.0f / t->height(), static_cast<float>(t->width()),
                  static_cast<float>(t->height()));
      continue;
    }
    upload(u, v, u.st ? Vec4{1, 1, 0, 0} : Vec4{});
  }

  switch (call.blend) {
    case BlendMode::Off:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
      // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds colour weighted by source alpha and keeps the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      // The source colour already contains its alpha, so it is added at full weight; multiplying
      // again would darken soft edges.
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  // GL writes no depth while the depth test is disabled. A shader that skips the test but writes
  // depth therefore needs it enabled with GL_ALWAYS, which passes every fragment.
  if (s.pass_has_depth && (shader.ztest() || call.zwrite)) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(shader.ztest() ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(call.zwrite ? GL_TRUE : GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  if (shader.cull() == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // Front faces are the ones wound clockwise as the camera sees them (the face normal of
    // Mesh::recalculate_normals then points at the camera); mirroring z in the view matrix leaves
    // the on-screen winding as it is.
    glFrontFace(GL_CW);
    glCullFace(shader.cull() == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  glBindVertexArray(g->vao);
  // The index buffer comes from the bound vertex array, so the null pointer means offset 0 in that
  // buffer.
  glDrawElements(GL_TRIANGLES, g->index_count, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++stats_.draw_calls;
  stats_.vertices += call.mesh->vertex_count();
}

// Reads back RGBA8 pixels. For a render texture the rectangle is cut to the target: x = 90 and w =
// 20 on a target 100 wide yield 10 columns, and rgba is sized for those, so the caller should not
// assume the requested size. A screen rectangle is passed on uncut. Framebuffer 0 is bound at the
// end, so a call belongs between passes.
bool GlDevice::read_pixels(const RenderTexture* target, int x, int y, int w, int h,
                           std::vector<uint8_t>& rgba) {
  State& s = *state_;
  rgba.clear();
  if (w <= 0 || h <= 0) return false;
  GLuint fbo = 0;
  if (target) {
    // Reading does not create a target; one that was never built gives false and an empty buffer.
    GlTarget* t = s.target(*target, false);
    if (!t) return false;
    // glReadPixels cannot read a multisampled framebuffer, so this takes the resolved one, which
    // holds the picture as of the last end_pass.
    fbo = t->fbo;
    x = std::clamp(x, 0, t->width);
    y = std::clamp(y, 0, t->height);
    w = std::min(w, t->width - x);
    h = std::min(h, t->height - y);
    if (w <= 0 || h <= 0) return false;
  }
  rgba.resize(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

bool GlDevice::create_target(RenderTexture& target) {
  return state_->target(target, true) != nullptr;
}

bool GlDevice::target_created(const RenderTexture& target) const {
  auto it = state_->targets.find(target.uid());
  // A target whose size or settings changed since it was built counts as not created until it is
  // rebuilt.
  return it != state_->targets.end() && it->second.version == target.version();
}

}  // namespace qv::engine
