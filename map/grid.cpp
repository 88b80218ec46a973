/*
 * Builds the whole mesh once in awake(): vertex buffers first, then the triangle indices into
 * them, then the MeshFilter that receives the result.
 */
#include "map/grid.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/object.h"

namespace qv {

void Grid::awake() {
  // At least one cell each way, which keeps the divisions for the texture coordinates away from
  // zero.
  const int nx = std::max(xSize, 1), ny = std::max(ySize, 1);
  const size_t count = static_cast<size_t>(nx + 1) * static_cast<size_t>(ny + 1);
  vertices.assign(count, {});
  std::vector<engine::Vec2> uv(count);
  std::vector<engine::Vec4> tangents(count, {1, 0, 0, -1});
  for (int i = 0, v = 0; i <= ny; ++i)
    for (int j = 0; j <= nx; ++j, ++v) {
      vertices[static_cast<size_t>(v)] = {static_cast<float>(j), static_cast<float>(i), 0};
      uv[static_cast<size_t>(v)] = {static_cast<float>(j) / static_cast<float>(nx),
                                    static_cast<float>(i) / static_cast<float>(ny)};
    }
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(nx) * static_cast<size_t>(ny) * 6);
  for (int i = 0; i < ny; ++i)
    for (int j = 0; j < nx; ++j) {
      // The cell's lower-left vertex. With nx = 2, cell i = 1, j = 0 has a = 3 and row = 3, giving
      // triangles 3, 6, 4 and 4, 6, 7.
      const auto a = static_cast<uint32_t>(i * (nx + 1) + j);
      const auto row = static_cast<uint32_t>(nx + 1);
      triangles.insert(triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
  mesh = std::make_shared<engine::Mesh>("Procedural Grid");
  mesh->set_vertices(vertices);
  mesh->set_uv(std::move(uv));
  mesh->set_tangents(std::move(tangents));
  mesh->set_triangles(std::move(triangles));
  // Normals are derived from positions and triangles, so both must be set first.
  mesh->recalculate_normals();
  auto* filter = object().get_component<engine::MeshFilter>();
  if (!filter) filter = object().add_component<engine::MeshFilter>();
  filter->mesh = mesh;
}

}  // namespace qv
