// Named shader inputs: the values a material, a per-renderer property block or the global table
// hands to a shader (floats, ints, vectors and colours, textures with their scale and offset,
// float arrays, matrices).
//
// Names are interned once into small integer ids (property_id("_Color")), so per-draw lookups
// compare ints. A texture's scale and offset live beside it as the vector "<name>_ST"
// (scale x, scale y, offset x, offset y), which is also what a shader declares to read them.
//
//   PropertyBlock block;
//   block.set_color("_Color", Color::red());
//   block.set_texture("_MainTex", texture);
//   renderer->set_property_block(block);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"

namespace qv::engine {

class Texture;

int property_id(std::string_view name);
const std::string& property_name(int id);
// The id of "<name>_ST" for the texture property `id`.
int texture_st_id(int id);

enum class PropertyType { Float, Int, Vector, Texture, FloatArray, Matrix };

struct PropertyValue {
  PropertyType type = PropertyType::Float;
  Vec4 vector{};  // Float and Int keep their value in x
  std::shared_ptr<Texture> texture;
  std::vector<float> array;
  Mat4 matrix{};
};

class PropertySheet {
 public:
  void set_float(int id, float v);
  void set_int(int id, int v);
  void set_vector(int id, Vec4 v);
  void set_texture(int id, std::shared_ptr<Texture> t);
  void set_float_array(int id, std::vector<float> values);
  void set_matrix(int id, const Mat4& m);

  const PropertyValue* find(int id) const;
  bool has(int id) const { return find(id) != nullptr; }
  void remove(int id);
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<int, PropertyValue>>& entries() const { return entries_; }

  // Name-based forms.
  void set_float(std::string_view n, float v) { set_float(property_id(n), v); }
  void set_int(std::string_view n, int v) { set_int(property_id(n), v); }
  void set_vector(std::string_view n, Vec4 v) { set_vector(property_id(n), v); }
  void set_color(std::string_view n, Color c) { set_vector(property_id(n), c.to_vec4()); }
  void set_texture(std::string_view n, std::shared_ptr<Texture> t) {
    set_texture(property_id(n), std::move(t));
  }
  void set_float_array(std::string_view n, std::vector<float> v) {
    set_float_array(property_id(n), std::move(v));
  }
  void set_matrix(std::string_view n, const Mat4& m) { set_matrix(property_id(n), m); }

  // Readers give 0 / zero vectors / null when the value is absent.
  float get_float(int id) const;
  int get_int(int id) const;
  Vec4 get_vector(int id) const;
  std::shared_ptr<Texture> get_texture(int id) const;
  std::vector<float> get_float_array(int id) const;

 private:
  PropertyValue& slot(int id, PropertyType type);
  std::vector<std::pair<int, PropertyValue>> entries_;
};

// Per-renderer overrides: drawn values come from the block first, then the material.
using PropertyBlock = PropertySheet;

// The first number of the value that is a NaN or an infinity, written out ("_Sun.y = nan"), or
// empty when all are finite. Textures carry no numbers of their own (their "_ST" is a vector).
std::string non_finite_part(const PropertyValue& value, std::string_view name);

// Debug builds check what goes into a shader: a NaN in a uniform draws nothing or garbage, far
// from the code that computed it, so the setter logs an error (once per owner and property)
// naming `owner` ("material Earth", "global property", "property block of Sun") and the value.
// Release builds skip the check.
#ifdef NDEBUG
inline void check_finite(const PropertySheet&, int, std::string_view) {}
inline void check_finite(const PropertySheet&, std::string_view) {}
#else
// The value stored under `id`.
void check_finite(const PropertySheet& sheet, int id, std::string_view owner);
// Every value of the sheet.
void check_finite(const PropertySheet& sheet, std::string_view owner);
#endif

}  // namespace qv::engine
