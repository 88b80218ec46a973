/*
 * Builds and maintains the CPU arrays of a triangle mesh. Changes made through the setters,
 * clear() and recalculate_normals() move the version by touch(); recalculate_bounds() does not, so
 * code that edits the arrays in place must call it and mark_changed() itself.
 */
#include "engine/render/mesh.h"

#include <limits>

namespace qv::engine {

std::shared_ptr<Mesh> Mesh::quad(std::string name, Vec2 min, Vec2 max) {
  auto m = std::make_shared<Mesh>(std::move(name));
  m->set_vertices({{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
  m->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

void Mesh::set_vertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  recalculate_bounds();
  touch();
}

void Mesh::clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  tangents_.clear();
  triangles_.clear();
  bounds_ = {};
  touch();
}

void Mesh::recalculate_bounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from inverted infinities lets the first vertex set both corners, so the box need not
  // include the origin.
  constexpr float inf = std::numeric_limits<float>::infinity();
  Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  for (const Vec3& p : vertices_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bounds_ = Bounds::from_min_max(lo, hi);
}

void Mesh::recalculate_normals() {
  std::vector<Vec3> n(vertices_.size());
  // Guards the indexing below: with an index out of range no face is added and the sums stay zero.
  if (valid()) {
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      Vec3 a = vertices_[triangles_[i]], b = vertices_[triangles_[i + 1]],
           c = vertices_[triangles_[i + 2]];
      Vec3 face = cross(b - a, c - a);  // length = twice the area: area weighting for free
      for (int k = 0; k < 3; ++k)
        n[triangles_[i + k]] += face;
    }
  }
  for (Vec3& v : n)
    v = normalized(v);
  normals_ = std::move(n);
  touch();
}

bool Mesh::valid() const {
  // An empty triangle list passes both checks and counts as valid.
  if (triangles_.size() % 3 != 0) return false;
  const size_t count = vertices_.size();
  for (uint32_t i : triangles_)
    if (i >= count) return false;
  return true;
}

}  // namespace qv::engine
