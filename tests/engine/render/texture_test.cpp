/*
 * Checks pixel storage, mesh geometry and sprite cutting on tiny inputs whose results can be
 * worked out by hand. Pictures go out through PNG, in memory and on disk, and come back to be
 * compared. Meshes and sprites are built from a few numbers, then their normals, bounds and uv are
 * read. Temporary files carry the process id, so test processes running side by side do not share
 * them. A LogCapture counts lines from its construction on, so where it is declared decides what
 * is counted.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/log_capture.h"

namespace qv::test {
namespace {

using namespace engine;

TEST(TextureTest, PixelsKeepRowZeroAtTheBottomThroughPng) {
  // A 3×2 picture with a distinct colour per pixel, and a partly transparent one.
  Texture2D t(3, 2);
  // The largest values are 40 * 2 = 80 and 100 * 1 = 100, so the casts to a byte lose nothing.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      t.set_pixel32(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(100 * y), 7, 255});
  t.set_pixel32(2, 1, {1, 2, 3, 128});
  auto png = t.encode_to_png();
  ASSERT_FALSE(png.empty());

  // Starts at 1×1 so that the 3×2 size can only come from the decoded PNG.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.load_image(png));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.get_pixels32(), t.get_pixels32());

  // The PNG's first row is the texture's top row: an image viewer shows it the right way up.
  auto path = std::filesystem::temp_directory_path() /
              ("qv_texture_rows_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(t.write_png(path.string()));
  auto loaded = Texture2D::load(path.string());
  ASSERT_NE(loaded, nullptr);
  // Pixel (0, 1) was written with red 40 * 0 and green 100 * 1. A flip in just one of writing and
  // loading would bring green 0 here.
  EXPECT_EQ(loaded->get_pixel32(0, 1), (Color32{0, 100, 7, 255}));
  std::filesystem::remove(path);
}

TEST(TextureTest, FormatsConvertAndAccessOutsideClamps) {
  Texture2D rgb(2, 2, TextureFormat::Rgb24, false);
  rgb.set_pixel(1, 1, Color(1, 0, 0, 0.2f));
  EXPECT_EQ(rgb.get_pixel32(1, 1), (Color32{255, 0, 0, 255}));  // no alpha channel: opaque
  Texture2D alpha(2, 2, TextureFormat::Alpha8, false);
  alpha.set_pixel32(0, 0, {9, 9, 9, 77});
  // Alpha8 keeps only the alpha: the colour 9, 9, 9 is dropped and reads back as white.
  EXPECT_EQ(alpha.get_pixel32(0, 0), (Color32{255, 255, 255, 77}));
  // A read outside the picture takes the nearest edge pixel, so (-5, -5) gives the alpha 77 of (0,
  // 0).
  EXPECT_EQ(alpha.get_pixel32(-5, -5), alpha.get_pixel32(0, 0));
  alpha.set_pixel32(99, 0, {0, 0, 0, 1});  // ignored
  EXPECT_EQ(rgb.get_pixel_bilinear(1, 1), rgb.get_pixel(1, 1));
}

TEST(TextureTest, BadFilesGiveNullAndALogLine) {
  LogCapture log;
  EXPECT_EQ(Texture2D::load("/nonexistent/qv.png"), nullptr);
  auto junk =
      std::filesystem::temp_directory_path() / ("qv_junk_" + std::to_string(::getpid()) + ".png");
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // load below.
  std::ofstream(junk) << "not an image";
  EXPECT_EQ(Texture2D::load(junk.string()), nullptr);
  // One line for the absent file and one for the undecodable one. The count is taken before
  // load_image fails below.
  EXPECT_EQ(log.lines.size(), 2u);
  Texture2D t(4, 4);
  EXPECT_FALSE(t.load_image({1, 2, 3}));
  // A failed decode leaves the texture at its old size.
  EXPECT_EQ(t.width(), 4);
  std::filesystem::remove(junk);
}

TEST(TextureTest, RenderTextureOnTheNullDeviceReadsNothing) {
  RenderTexture rt(8, 4, 24, TextureFormat::Rgba32, 4, true);
  EXPECT_FALSE(rt.create());
  EXPECT_FALSE(rt.is_created());
  Texture2D copy(8, 4);
  EXPECT_FALSE(copy.read_pixels(rt));
  rt.set_size(16, 16);
  // The size is held by the object itself, so it changes even though nothing was created on the
  // device.
  EXPECT_EQ(rt.width(), 16);
}

TEST(MeshTest, GridNormalsFaceTheCameraAndBoundsFollowVertices) {
  // A 2×1 grid as the procedural grid builds it: rows of vertices, two triangles per cell.
  const int xs = 2, ys = 1;
  std::vector<Vec3> v;
  for (int i = 0; i <= ys; ++i)
    for (int j = 0; j <= xs; ++j)
      v.push_back({static_cast<float>(j), static_cast<float>(i), 0});
  std::vector<uint32_t> tri;
  // With xs = 2 a row holds three vertices, so cell 0 gives 0, 3, 1 and 1, 3, 4. The winding
  // decides the normal: up (0, 1, 0) cross right (1, 0, 0) is (0, 0, -1).
  for (uint32_t a = 0; a < xs; ++a)
    tri.insert(tri.end(), {a, a + xs + 1, a + 1, a + 1, a + xs + 1, a + xs + 2});
  Mesh m("Procedural Grid");
  m.set_vertices(v);
  m.set_triangles(tri);
  m.recalculate_normals();
  ASSERT_EQ(m.normals().size(), v.size());
  for (const Vec3& n : m.normals())
    EXPECT_EQ(n, Vec3(0, 0, -1));
  // The vertices span 0 to 2 in x and 0 to 1 in y; extents are half of that size.
  EXPECT_EQ(m.bounds().center, Vec3(1, 0.5f, 0));
  EXPECT_EQ(m.bounds().extents, Vec3(1, 0.5f, 0));
  EXPECT_TRUE(m.valid());
  // There are six vertices, so index 99 is out of range. set_triangles takes it, and valid() is
  // what reports it.
  m.set_triangles({0, 1, 99});
  EXPECT_FALSE(m.valid());
  m.recalculate_normals();  // no crash, zero normals
}

TEST(MeshTest, AQuadSpansItsCornersWithTheTextureUpright) {
  auto q = Mesh::quad("Card", {-2, -0.5f}, {1, 1.5f});
  EXPECT_EQ(q->name(), "Card");
  ASSERT_EQ(q->vertices().size(), 4u);
  ASSERT_EQ(q->uv().size(), 4u);
  // Each corner with its uv: the texture's lower left at `min`, its upper right at `max`.
  const std::pair<Vec3, Vec2> corners[] = {{{-2, -0.5f, 0}, {0, 0}},
                                           {{1, -0.5f, 0}, {1, 0}},
                                           {{1, 1.5f, 0}, {1, 1}},
                                           {{-2, 1.5f, 0}, {0, 1}}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(q->vertices()[i], corners[i].first) << i;
    EXPECT_EQ(q->uv()[i], corners[i].second) << i;
  }
  // Both triangles share the diagonal from the lower left corner 0 to the upper right corner 2.
  EXPECT_EQ(q->triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(q->bounds().center, Vec3(-0.5f, 0.5f, 0));
  EXPECT_TRUE(q->valid());
}

TEST(SpriteTest, RectPivotAndPixelsPerUnitGiveTheQuad) {
  auto tex = std::make_shared<Texture2D>(200, 100);
  // 100×50 pixels at 50 per unit make 2×1 units. Pivot (0, 1) puts the origin at the upper left,
  // so x runs from 0 to 2 and y from -1 to 0.
  auto s = Sprite::create(tex, {100, 0, 100, 50}, {0, 1}, 50);
  EXPECT_EQ(s->bounds().min(), Vec3(0, -1, 0));
  EXPECT_EQ(s->bounds().max(), Vec3(2, 0, 0));
  // Fractions of the 200×100 texture: 100/200, 0/100, 100/200 and 50/100.
  EXPECT_EQ(s->uv_rect(), (Rect{0.5f, 0, 0.5f, 0.5f}));
  LogCapture log;
  // From 150, a width of 100 would end at 250 in a texture 200 wide, so 50 is left and one line is
  // logged.
  auto clamped = Sprite::create(tex, {150, 0, 100, 50});
  EXPECT_EQ(clamped->rect().width, 50);
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace qv::test
