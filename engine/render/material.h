// Materials: a shader with its named inputs, keywords and render queue.
//
// What it does: stores float / int / vector / colour / texture (with scale and offset) /
// float-array / matrix properties by name, keywords on and off, and the render queue (the
// shader's own unless set). A name the shader does not declare is kept but has no effect; it is
// logged once per shader and name so a typo shows up. Readers of absent values give the shader's
// default, else zero.
// Debug builds log an error, naming the material and the property, when a value set holds a NaN
// or an infinity (see check_finite).
// What it does not do: validate value types against the shader (an int set where a float is
// declared draws as that float, and so on).
//
//   auto m = std::make_shared<Material>(Shader::find("unlit"));
//   m->set_color("_Color", Color::red());
//   m->set_texture("_MainTex", texture);
//   m->set_texture_scale("_MainTex", {2, 1});   // "_MainTex_ST".xy
//   m->enable_keyword("_SHOW_LINES");
//   m->set_render_queue(3000);
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"

namespace qv::engine {

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  // A copy has its own properties and keywords (what renderer.material() makes).
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  void set_float(std::string_view name, float v);
  void set_int(std::string_view name, int v);
  void set_vector(std::string_view name, Vec4 v);
  void set_color(std::string_view name, Color c);
  void set_texture(std::string_view name, std::shared_ptr<Texture> t);
  void set_texture_scale(std::string_view name, Vec2 scale);
  void set_texture_offset(std::string_view name, Vec2 offset);
  void set_float_array(std::string_view name, std::vector<float> values);
  void set_matrix(std::string_view name, const Mat4& m);

  float get_float(std::string_view name) const;
  int get_int(std::string_view name) const;
  Vec4 get_vector(std::string_view name) const;
  Color get_color(std::string_view name) const { return Color(get_vector(name)); }
  std::shared_ptr<Texture> get_texture(std::string_view name) const;
  Vec2 get_texture_scale(std::string_view name) const;
  Vec2 get_texture_offset(std::string_view name) const;
  std::vector<float> get_float_array(std::string_view name) const;
  bool has_property(std::string_view name) const;

  // "_Color" and "_MainTex", the names sprite-like shaders use.
  Color color() const { return get_color("_Color"); }
  void set_color(Color c) { set_color("_Color", c); }
  std::shared_ptr<Texture> main_texture() const { return get_texture("_MainTex"); }
  void set_main_texture(std::shared_ptr<Texture> t) { set_texture("_MainTex", std::move(t)); }

  void enable_keyword(const std::string& keyword) { keywords_.insert(keyword); }
  void disable_keyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool is_keyword_enabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  void set_keyword(const std::string& keyword, bool on) {
    on ? enable_keyword(keyword) : disable_keyword(keyword);
  }
  const std::set<std::string>& keywords() const { return keywords_; }

  // The material's queue, or the shader's while unset (-1).
  int render_queue() const;
  void set_render_queue(int queue) { queue_ = queue; }
  bool transparent() const { return render_queue() > render_queue::kLastOpaque; }

  const PropertySheet& properties() const { return sheet_; }

 private:
  // Logs once when the shader does not declare `name`; returns its id either way.
  int checked(std::string_view name) const;
  // Debug builds: logs an error when the value just set under `id` is not finite.
  void finite(int id) const;

  std::shared_ptr<Shader> shader_;
  std::string name_;
  PropertySheet sheet_;
  std::set<std::string> keywords_;
  int queue_ = -1;
};

}  // namespace qv::engine
