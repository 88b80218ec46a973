#include "map/grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Vec2;
using engine::Vec3;

class GridTest : public SceneTest {};

// Two cells along x, one along y: six vertices row by row, uvs across the whole grid, two
// triangles a cell wound towards a camera looking along +z.
TEST_F(GridTest, ATwoByOneGridHasItsVerticesUvsAndTriangles) {
  engine::Object* o = nullptr;
  Grid* grid = nullptr;
  {
    engine::World::Batch batch(*world);  // as a scene builder: the sizes are set before it wakes
    o = engine::Object::create("Grid");
    grid = o->add_component<Grid>();
    grid->xSize = 2;
    grid->ySize = 1;
  }
  auto* filter = o->get_component<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_EQ(filter->mesh, grid->mesh);
  const engine::Mesh& m = *filter->mesh;
  EXPECT_EQ(m.name(), "Procedural Grid");
  EXPECT_EQ(m.vertices(),
            (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}));
  EXPECT_EQ(m.vertices(), grid->vertices);
  EXPECT_EQ(m.uv(), (std::vector<Vec2>{{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}}));
  EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
  ASSERT_EQ(m.tangents().size(), 6u);
  for (const engine::Vec4& t : m.tangents())
    EXPECT_EQ(t, (engine::Vec4{1, 0, 0, -1}));
  ASSERT_EQ(m.normals().size(), 6u);
  for (const Vec3& n : m.normals())
    EXPECT_EQ(n, (Vec3{0, 0, -1}));
  EXPECT_TRUE(m.valid());
}

}  // namespace
}  // namespace qv::test
