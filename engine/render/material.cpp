/*
 * Stores a material's own property values in a sheet and falls back to its shader for some of what
 * was never set. Setters and most getters turn the name into an id through checked(), which warns
 * about undeclared names but never blocks the access. Float and vector reads go on to the shader's
 * defaults, while textures, their scale and offset, and arrays are read from the sheet alone.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace qv::engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  // The name is copied once, so a later set_shader() leaves it as it is.
  if (shader_) name_ = shader_->name();
}

int Material::checked(std::string_view name) const {
  int id = property_id(name);
  if (!shader_) {
    // Keyed by material name, since there is no shader to name; the branch below is keyed by
    // shader, so materials sharing one log a bad name once between them.
    Log::warning_once(
        "material-no-shader:" + name_ + ":" + std::string(name),
        "material " + name_ + " has no shader; property " + std::string(name) + " has no effect");
  } else if (!shader_->has_property(id)) {
    Log::warning_once("material-property:" + shader_->name() + ":" + std::string(name),
                      "shader " + shader_->name() + " has no property " + std::string(name) +
                          "; setting it has no effect");
  }
  return id;
}

void Material::finite([[maybe_unused]] int id) const {
#ifndef NDEBUG
  // Reads the value back from the sheet, so setters must store it before calling finite().
  check_finite(sheet_, id, "material " + name_);
#endif
}

void Material::set_float(std::string_view n, float v) {
  int id = checked(n);
  sheet_.set_float(id, v);
  finite(id);
}
void Material::set_int(std::string_view n, int v) {
  sheet_.set_int(checked(n), v);
}
void Material::set_vector(std::string_view n, Vec4 v) {
  int id = checked(n);
  sheet_.set_vector(id, v);
  finite(id);
}
void Material::set_color(std::string_view n, Color c) {
  int id = checked(n);
  sheet_.set_vector(id, c.to_vec4());
  finite(id);
}
void Material::set_texture(std::string_view n, std::shared_ptr<Texture> t) {
  sheet_.set_texture(checked(n), std::move(t));
}
void Material::set_float_array(std::string_view n, std::vector<float> values) {
  int id = checked(n);
  sheet_.set_float_array(id, std::move(values));
  finite(id);
}
void Material::set_matrix(std::string_view n, const Mat4& m) {
  int id = checked(n);
  sheet_.set_matrix(id, m);
  finite(id);
}

void Material::set_texture_scale(std::string_view n, Vec2 scale) {
  int st = texture_st_id(checked(n));
  const PropertyValue* v = sheet_.find(st);
  // Scale is in xy and offset in zw of one vector, so the half not being set is carried over. With
  // nothing stored, setting scale {2, 1} writes {2, 1, 0, 0}.
  Vec4 cur = v ? v->vector : Vec4{1, 1, 0, 0};
  sheet_.set_vector(st, {scale.x, scale.y, cur.z, cur.w});
  finite(st);
}

void Material::set_texture_offset(std::string_view n, Vec2 offset) {
  int st = texture_st_id(checked(n));
  const PropertyValue* v = sheet_.find(st);
  Vec4 cur = v ? v->vector : Vec4{1, 1, 0, 0};
  sheet_.set_vector(st, {cur.x, cur.y, offset.x, offset.y});
  finite(st);
}

namespace {
// The material's own value wins over the shader's default; null means neither has one, or there is
// no shader to ask.
const PropertyValue* lookup(const PropertySheet& sheet, const Shader* shader, int id) {
  if (const PropertyValue* v = sheet.find(id)) return v;
  return shader ? shader->defaults().find(id) : nullptr;
}
}  // namespace

float Material::get_float(std::string_view n) const {
  const PropertyValue* v = lookup(sheet_, shader_.get(), checked(n));
  return v ? v->vector.x : 0.0f;
}
int Material::get_int(std::string_view n) const {
  // The cast drops the fraction, so a stored 2.9 reads as 2.
  return static_cast<int>(get_float(n));
}
Vec4 Material::get_vector(std::string_view n) const {
  const PropertyValue* v = lookup(sheet_, shader_.get(), checked(n));
  return v ? v->vector : Vec4{};
}
std::shared_ptr<Texture> Material::get_texture(std::string_view n) const {
  return sheet_.get_texture(checked(n));
}
Vec2 Material::get_texture_scale(std::string_view n) const {
  const PropertyValue* v = sheet_.find(texture_st_id(checked(n)));
  return v ? Vec2{v->vector.x, v->vector.y} : Vec2{1, 1};
}
Vec2 Material::get_texture_offset(std::string_view n) const {
  const PropertyValue* v = sheet_.find(texture_st_id(checked(n)));
  return v ? Vec2{v->vector.z, v->vector.w} : Vec2{0, 0};
}
std::vector<float> Material::get_float_array(std::string_view n) const {
  return sheet_.get_float_array(checked(n));
}
bool Material::has_property(std::string_view n) const {
  // Uses property_id() directly, so asking about an undeclared name logs nothing.
  return shader_ && shader_->has_property(property_id(n));
}

int Material::render_queue() const {
  // Any negative queue counts as unset, not just -1.
  if (queue_ >= 0) return queue_;
  return shader_ ? shader_->render_queue() : render_queue::kGeometry;
}

}  // namespace qv::engine
