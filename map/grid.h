// Grid: a flat rectangular mesh of xSize × ySize unit quads, made for its object when it wakes.
//
// What it does: gives the object's MeshFilter (added when missing) a new mesh "Procedural Grid"
// with (xSize + 1) × (ySize + 1) vertices at (j, i, 0), row i by row, column j along it; texture
// coordinates (j / xSize, i / ySize) running 0 to 1 across the whole grid; tangents (1, 0, 0, −1);
// two triangles a cell, wound to face a camera looking along +z; and smooth normals. The grid's
// lower-left corner is the object's origin, so a parent places and scales it.
// What it does not do: follow later changes of xSize or ySize, or draw (add a MeshRenderer).
//
//   World::Batch batch(world);                    // a scene builder's batch: set before it wakes
//   auto* grid = quad->add_component<Grid>();
//   grid->xSize = grid->ySize = 1;                // one cell: a unit quad
//   quad->add_component<MeshRenderer>()->set_shared_material(rose_material);
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace qv {

class Grid : public engine::Cloneable<Grid> {
 public:
  int xSize = 1;
  int ySize = 1;
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Vec3> vertices;

 protected:
  void awake() override;
};

}  // namespace qv
