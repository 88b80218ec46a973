/*
 * Interns shader input names as small integer ids and stores the values kept under them. A name
 * goes through property_id() first; the setters then reach their entry through slot() and the
 * readers through find(), both scanning an unsorted vector by id. The name table is one
 * process-wide object behind a mutex, but a sheet has no lock of its own, so sharing one between
 * threads needs outside locking. In debug builds check_finite() joins the two halves: it looks up
 * a value, has non_finite_part() describe the first bad number and logs it under the interned
 * name.
 */
#include "engine/render/property_sheet.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"

namespace qv::engine {
namespace {

// Hashes a name as a view, so a lookup by std::string_view makes no string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Names {
  std::mutex mutex;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::deque<std::string> names;  // a deque keeps references valid as it grows
  std::vector<int> st;            // id of the "_ST" companion, -1 until asked
};

Names& names() {
  static Names n;
  return n;
}

}  // namespace

int property_id(std::string_view name) {
  Names& n = names();
  std::lock_guard lock(n.mutex);
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  // The new id is the index of the name about to be added: 0 for the first, 1 for the second.
  // names and st must therefore grow together, under the same lock.
  int id = static_cast<int>(n.names.size());
  n.names.emplace_back(name);
  n.st.push_back(-1);
  n.ids.emplace(std::string(name), id);
  return id;
}

// The returned reference outlives the lock, which works because the deque does not move its
// elements and a stored name is not changed afterwards. An id out of range gives a shared empty
// string.
const std::string& property_name(int id) {
  Names& n = names();
  std::lock_guard lock(n.mutex);
  static const std::string none;
  if (id < 0 || id >= static_cast<int>(n.names.size())) return none;
  return n.names[id];
}

// The lock is taken twice because property_id() locks the same non-recursive mutex; holding it
// across that call would deadlock. Two threads may both find -1 here, but interning gives them the
// same id, so the second write changes nothing.
int texture_st_id(int id) {
  {
    Names& n = names();
    std::lock_guard lock(n.mutex);
    if (id < 0 || id >= static_cast<int>(n.st.size())) return -1;
    if (n.st[id] >= 0) return n.st[id];
  }
  int st = property_id(property_name(id) + "_ST");
  Names& n = names();
  std::lock_guard lock(n.mutex);
  n.st[id] = st;
  return st;
}

// Reusing an existing entry keeps ids unique, which find() and remove() rely on. The reference
// points into entries_, so write through it before anything else is added or removed.
PropertyValue& PropertySheet::slot(int id, PropertyType type) {
  for (auto& [k, v] : entries_)
    if (k == id) {
      v.type = type;
      return v;
    }
  entries_.emplace_back(id, PropertyValue{});
  entries_.back().second.type = type;
  return entries_.back().second;
}

void PropertySheet::set_float(int id, float v) {
  slot(id, PropertyType::Float).vector = {v, 0, 0, 0};
}
// Kept as a float, so integers are exact up to 16777216 (2^24) and may be rounded beyond that.
void PropertySheet::set_int(int id, int v) {
  slot(id, PropertyType::Int).vector = {static_cast<float>(v), 0, 0, 0};
}
void PropertySheet::set_vector(int id, Vec4 v) {
  slot(id, PropertyType::Vector).vector = v;
}
void PropertySheet::set_texture(int id, std::shared_ptr<Texture> t) {
  slot(id, PropertyType::Texture).texture = std::move(t);
}
void PropertySheet::set_float_array(int id, std::vector<float> values) {
  slot(id, PropertyType::FloatArray).array = std::move(values);
}
void PropertySheet::set_matrix(int id, const Mat4& m) {
  slot(id, PropertyType::Matrix).matrix = m;
}

const PropertyValue* PropertySheet::find(int id) const {
  for (auto& [k, v] : entries_)
    if (k == id) return &v;
  return nullptr;
}

void PropertySheet::remove(int id) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->first == id) {
      // Erasing invalidates the iterator, so the loop must end here; ids are unique, so there is
      // no second match to look for.
      entries_.erase(it);
      return;
    }
}

float PropertySheet::get_float(int id) const {
  const PropertyValue* v = find(id);
  return v ? v->vector.x : 0.0f;
}
int PropertySheet::get_int(int id) const {
  const PropertyValue* v = find(id);
  // The cast drops the fraction towards zero: 2.9 reads as 2 and -2.9 as -2.
  return v ? static_cast<int>(v->vector.x) : 0;
}
Vec4 PropertySheet::get_vector(int id) const {
  const PropertyValue* v = find(id);
  return v ? v->vector : Vec4{};
}
std::shared_ptr<Texture> PropertySheet::get_texture(int id) const {
  const PropertyValue* v = find(id);
  return v ? v->texture : nullptr;
}
std::vector<float> PropertySheet::get_float_array(int id) const {
  const PropertyValue* v = find(id);
  return v ? v->array : std::vector<float>{};
}

namespace {

std::string element(std::string_view name, const std::string& part, float v) {
  char value[32];
  // Six significant digits at most, so even "-1.17549e-38" fits the buffer easily.
  std::snprintf(value, sizeof value, "%g", static_cast<double>(v));
  return std::string(name) + part + " = " + value;
}

std::string index(size_t i) {
  return "[" + std::to_string(i) + "]";
}

}  // namespace

std::string non_finite_part(const PropertyValue& value, std::string_view name) {
  switch (value.type) {
    case PropertyType::Float:
    case PropertyType::Int:
      return std::isfinite(value.vector.x) ? std::string() : element(name, "", value.vector.x);
    case PropertyType::Vector: {
      const float xyzw[] = {value.vector.x, value.vector.y, value.vector.z, value.vector.w};
      const char* const parts[] = {".x", ".y", ".z", ".w"};
      for (int i = 0; i < 4; ++i)
        if (!std::isfinite(xyzw[i])) return element(name, parts[i], xyzw[i]);
      return {};
    }
    case PropertyType::FloatArray:
      for (size_t i = 0; i < value.array.size(); ++i)
        if (!std::isfinite(value.array[i])) return element(name, index(i), value.array[i]);
      return {};
    case PropertyType::Matrix:
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
          if (!std::isfinite(value.matrix.m[r][c]))
            return element(name, index(r) + index(c), value.matrix.m[r][c]);
      return {};
    case PropertyType::Texture:
      break;
  }
  return {};
}

#ifndef NDEBUG
void check_finite(const PropertySheet& sheet, int id, std::string_view owner) {
  const PropertyValue* v = sheet.find(id);
  if (!v) return;
  std::string bad = non_finite_part(*v, property_name(id));
  if (bad.empty()) return;
  // The key leaves out the number, so a property that goes from nan to inf keeps the same key.
  Log::error_once("not-finite:" + std::string(owner) + ":" + property_name(id),
                  std::string(owner) + ": shader input " + bad + " is not finite");
}

void check_finite(const PropertySheet& sheet, std::string_view owner) {
  for (auto& [id, v] : sheet.entries())
    check_finite(sheet, id, owner);
}
#endif

}  // namespace qv::engine
