// Meshes: triangle lists with per-vertex positions, uvs, colours, normals and tangents, and the
// component that gives an object one (MeshFilter).
//
// What it does: holds the arrays (missing ones are filled with defaults when drawn: uv 0, colour
// white, normal -z, tangent +x), computes bounds and smooth normals, and bumps its version on
// every change so the device uploads it again.
// What it does not do: sub-meshes, skinning, index formats other than 32-bit triangles.
// Index values outside the vertex range make the mesh undrawable (logged once), not a crash.
//
//   auto mesh = std::make_shared<Mesh>("Procedural Grid");
//   mesh->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
//   mesh->set_triangles({0, 2, 1});
//   mesh->recalculate_normals();
//   object->add_component<MeshFilter>()->mesh = mesh;
//   auto card = Mesh::quad("Card", {-1, -0.5f}, {1, 0.5f});  // 2 × 1, the texture upright
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "engine/render/gpu_resource.h"

namespace qv::engine {

class Mesh : public GpuResource {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}
  // A rectangle in the z = 0 plane from corner `min` to corner `max`, uv (0, 0) at `min` and
  // (1, 1) at `max`: four vertices counter-clockwise from `min`, two triangles.
  static std::shared_ptr<Mesh> quad(std::string name, Vec2 min, Vec2 max);

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec4>& tangents() const { return tangents_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  int vertex_count() const { return static_cast<int>(vertices_.size()); }

  // Setting vertices recalculates the bounds.
  void set_vertices(std::vector<Vec3> v);
  void set_uv(std::vector<Vec2> v) {
    uv_ = std::move(v);
    touch();
  }
  void set_colors(std::vector<Color> v) {
    colors_ = std::move(v);
    touch();
  }
  void set_normals(std::vector<Vec3> v) {
    normals_ = std::move(v);
    touch();
  }
  void set_tangents(std::vector<Vec4> v) {
    tangents_ = std::move(v);
    touch();
  }
  void set_triangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    touch();
  }
  // Empties every array.
  void clear();

  Bounds bounds() const { return bounds_; }
  void set_bounds(Bounds b) { bounds_ = b; }
  void recalculate_bounds();
  // Smooth normals: each vertex gets the normalised sum of the area-weighted face normals
  // cross(b - a, c - a) of the triangles that use it, so a triangle wound clockwise as seen by a
  // camera looking along +z faces that camera (normal -z).
  void recalculate_normals();

  // True when every index addresses a vertex and the count is a multiple of three.
  bool valid() const;

  // For code that fills the arrays in place (the renderers' own geometry); call mark_changed().
  std::vector<Vec3>& edit_vertices() { return vertices_; }
  std::vector<Vec2>& edit_uv() { return uv_; }
  std::vector<Color>& edit_colors() { return colors_; }
  std::vector<uint32_t>& edit_triangles() { return triangles_; }
  void mark_changed() { touch(); }

 private:
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<Vec3> normals_;
  std::vector<Vec4> tangents_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
};

// The mesh an object draws with its MeshRenderer.
class MeshFilter : public Cloneable<MeshFilter> {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace qv::engine
