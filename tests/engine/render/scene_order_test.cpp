// Cameras, culling and draw order on the null device: what would be drawn, in which order, in how
// many draws.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/line_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using namespace engine;

class RenderSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    Application::set_screen(200, 100);
    Device::current().reset_stats();
    SceneRenderer::record_order(true);
    renderer.install(*world);
  }
  void TearDown() override {
    SceneRenderer::record_order(false);
    SceneTest::TearDown();
  }
  Camera* camera(Vec3 at = {0, 0, -10}, float size = 5) {
    auto* c = Object::create("Main Camera")->add_component<Camera>();
    c->object().set_tag("MainCamera");
    c->transform().set_position(at);
    c->orthographic_size = size;
    return c;
  }
  SpriteRenderer* sprite(const char* name, Vec3 at, std::shared_ptr<Texture2D> tex = nullptr) {
    if (!tex) tex = texture;
    auto* r = Object::create(name)->add_component<SpriteRenderer>();
    r->transform().set_position(at);
    r->set_sprite(Sprite::create(tex, {0, 0, 100, 100}));
    return r;
  }
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const Renderer* r : SceneRenderer::last_frame().order)
      out.push_back(r->object().name());
    return out;
  }
  SceneRenderer renderer;
  std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(100, 100);
};

TEST_F(RenderSceneTest, WorldScreenAndViewportConversionsAgree) {
  Camera* c = camera({1, 2, -10}, 5);  // 200×100 screen: 10 units wide, 5 above and below
  struct Case {
    Vec3 world, screen;
  } cases[] = {
      {{1, 2, 0}, {100, 50, 10}},    // the camera's centre
      {{-9, -3, 0}, {0, 0, 10}},     // bottom-left corner
      {{11, 7, 5}, {200, 100, 15}},  // top-right, farther away
      {{6, 2, 0}, {150, 50, 10}},
  };
  for (auto& k : cases) {
    Vec3 s = c->world_to_screen_point(k.world);
    EXPECT_NEAR(s.x, k.screen.x, 1e-3);
    EXPECT_NEAR(s.y, k.screen.y, 1e-3);
    EXPECT_NEAR(s.z, k.screen.z, 1e-3);
    Vec3 w = c->screen_to_world_point(k.screen);
    EXPECT_NEAR(w.x, k.world.x, 1e-3);
    EXPECT_NEAR(w.y, k.world.y, 1e-3);
    EXPECT_NEAR(w.z, k.world.z, 1e-3);
  }
  // The camera turned a quarter turn counter-clockwise: the world turns the other way on
  // screen, so world +x points down.
  c->transform().set_euler_angles({0, 0, 90});
  Vec3 down = c->world_to_viewport_point({2, 2, 0});
  EXPECT_NEAR(down.x, 0.5, 1e-4);
  EXPECT_NEAR(down.y, 0.4, 1e-4);
  // A render target sets the aspect.
  c->target_texture = std::make_shared<RenderTexture>(50, 100);
  EXPECT_FLOAT_EQ(c->aspect(), 0.5f);
  EXPECT_EQ(Camera::main(), c);
}

TEST_F(RenderSceneTest, CullingMaskLayersAndViewBoxDecideWhatIsDrawn) {
  Layers::define(8, "Earth");
  Camera* c = camera();
  sprite("default", {0, 0, 0});
  sprite("earth", {1, 0, 0})->object().set_layer(8);
  sprite("far left", {-30, 0, 0});
  sprite("behind", {0, 0, -20});
  auto* hidden = sprite("inactive", {0, 0, 0});
  hidden->object().set_active(false);
  sprite("disabled", {0, 0, 0})->set_enabled(false);
  frame();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"default", "earth"}));

  c->culling_mask = Layers::mask({"Earth"});
  frame();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"earth"}));
  c->culling_mask = 0;
  frame();
  EXPECT_TRUE(drawn().empty());
}

TEST_F(RenderSceneTest, QueuesThenSortingOrderThenDistance) {
  camera();
  auto opaque_mat = std::make_shared<Material>(Shader::find("unlit"));
  auto late_mat = std::make_shared<Material>(Shader::find("unlit"));
  late_mat->set_render_queue(3100);
  sprite("late", {0, 0, 0})->set_shared_material(late_mat);
  sprite("near", {0, 0, -1});
  sprite("far", {0, 0, 5});
  sprite("mid", {0, 0, 2});
  sprite("on top", {0, 0, 9})->sorting_order = 1;
  sprite("opaque far", {0, 0, 4})->set_shared_material(opaque_mat);
  sprite("opaque near", {0, 0, 1})->set_shared_material(opaque_mat);
  frame();
  // Opaque first (front to back), then transparent back to front, higher sorting order after,
  // the later queue last.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"opaque near", "opaque far", "far", "mid", "near",
                                               "on top", "late"}));
}

TEST_F(RenderSceneTest, CamerasRunByDepthAndNeighboursSharingATextureBatch) {
  Camera* a = camera();
  Camera* b = camera();
  b->depth = -1;
  a->clear_flags = ClearFlags::Depth;
  EXPECT_EQ(Camera::all_cameras(), (std::vector<Camera*>{b, a}));
  b->set_enabled(false);

  auto other = std::make_shared<Texture2D>(100, 100);
  for (int i = 0; i < 5; ++i)
    sprite("a", {0, 0, 0});
  sprite("b", {0, 0, 0}, other);
  for (int i = 0; i < 5; ++i)
    sprite("a", {0, 0, 0})->color = Color::red();  // tint is per vertex
  auto* blocked = sprite("a", {0, 0, 0});
  PropertyBlock block;
  block.set_color("_Color", Color::green());
  blocked->set_property_block(block);
  frame();
  const RenderStats& s = SceneRenderer::last_frame();
  EXPECT_EQ(s.cameras, 1);
  EXPECT_EQ(s.renderers, 12);
  // a×5 | b | a×5 | the one with a property block.
  EXPECT_EQ(s.draw_calls, 4);
  EXPECT_EQ(s.vertices, 12 * 4);
}

TEST_F(RenderSceneTest, LineStripHasTheWidthAlongItsLength) {
  Camera* c = camera();
  auto* line = Object::create("line")->add_component<LineRenderer>();
  line->set_positions({{-2, 0, 0}, {0, 0, 0}, {2, 2, 0}});
  line->start_width = 0.2f;
  line->end_width = 0.2f;
  line->width_multiplier = 2;
  const Mesh* m = line->geometry(*c);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->vertex_count(), 6);
  EXPECT_NEAR(distance(m->vertices()[0], m->vertices()[1]), 0.4f, 1e-5);  // straight end
  // The mitred corner is wider so each arm keeps its width: 0.4 / cos(22.5°).
  EXPECT_NEAR(distance(m->vertices()[2], m->vertices()[3]), 0.4f / std::cos(3.14159265f / 8), 1e-4);
  EXPECT_EQ(m->triangles().size(), 12u);
  // Tile mode: u counts world units along the line.
  line->texture_mode = LineTextureMode::Tile;
  m = line->geometry(*c);
  EXPECT_NEAR(m->uv()[4].x, 2 + 2 * std::sqrt(2.0f), 1e-4);
  line->set_positions({{1, 1, 1}});
  EXPECT_EQ(line->geometry(*c), nullptr);  // one point draws nothing
}

// A line drawn again unchanged keeps its strip (nothing to send to the GPU again); whatever the
// strip comes from, changed, builds it again as a new line of the same settings would be built.
TEST_F(RenderSceneTest, LineStripIsBuiltAgainOnlyWhenWhatItComesFromChanged) {
  struct Case {
    const char* change;
    void (*apply)(LineRenderer& line, Camera& camera);
    bool rebuilt;
  };
  const Case cases[] = {
      {"nothing", [](LineRenderer&, Camera&) {}, false},
      {"a point",
       [](LineRenderer& l, Camera&) {
         l.set_position(1, {0, 1, 0});
       },
       true},
      {"the width", [](LineRenderer& l, Camera&) { l.width_multiplier = 3; }, true},
      {"the end width", [](LineRenderer& l, Camera&) { l.end_width = 0.5f; }, true},
      {"the end colour",
       [](LineRenderer& l, Camera&) {
         l.end_color = Color{1, 0, 0, 1};
       },
       true},
      {"the texture mode", [](LineRenderer& l, Camera&) { l.texture_mode = LineTextureMode::Tile; },
       true},
      {"a loop", [](LineRenderer& l, Camera&) { l.loop = true; }, true},
      {"the camera turned",
       [](LineRenderer&, Camera& c) {
         c.transform().set_euler_angles({0, 40, 0});
       },
       true},
  };
  auto settle = [](LineRenderer& l) {
    l.set_positions({{-2, 0, 0}, {0, 0, 0}, {2, 2, 0}});
    l.start_width = l.end_width = 0.2f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Camera* cam = camera();
    auto* line = Object::create("line")->add_component<LineRenderer>();
    settle(*line);
    const Mesh* m = line->geometry(*cam);
    ASSERT_NE(m, nullptr);
    const uint64_t version = m->version();
    c.apply(*line, *cam);
    m = line->geometry(*cam);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->version() != version, c.rebuilt);

    auto* fresh = Object::create("fresh")->add_component<LineRenderer>();
    settle(*fresh);
    c.apply(*fresh, *cam);
    const Mesh* expected = fresh->geometry(*cam);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(m->vertex_count(), expected->vertex_count());
    for (int i = 0; i < m->vertex_count(); ++i) {
      EXPECT_NEAR(distance(m->vertices()[i], expected->vertices()[i]), 0, 1e-6f) << i;
      EXPECT_EQ(m->colors()[i], expected->colors()[i]) << i;
      EXPECT_FLOAT_EQ(m->uv()[i].x, expected->uv()[i].x) << i;
    }
    EXPECT_EQ(m->triangles(), expected->triangles());
    Object::destroy(&cam->object());
    Object::destroy(&line->object());
    Object::destroy(&fresh->object());
    frame();
  }
}

TEST_F(RenderSceneTest, TextBoundsGrowWithTextAndFollowTheAnchor) {
  auto* t = Object::create("text")->add_component<TextMesh>();
  t->font_size = 32;
  t->character_size = 0.1f;
  t->text = "Moon";
  const float w1 = t->local_bounds().size().x;
  t->text = "Moon phases";
  const float w2 = t->local_bounds().size().x;
  t->text = "Moon phases\nand more lines";
  const Bounds two = t->local_bounds();
  if (w1 == 0) GTEST_SKIP() << "no default font installed";
  EXPECT_GT(w2, w1 * 2);
  EXPECT_GT(two.size().y, 1.5f * 32 * 0.01f);  // two lines of 32 px at 0.01 units a pixel
  // Upper-left anchor: the text hangs right of and below the origin.
  EXPECT_GE(two.min().x, -1e-3);
  EXPECT_LE(two.max().y, 1e-3);
  t->anchor = TextAnchor::MiddleCenter;
  const Bounds mid = t->local_bounds();
  EXPECT_NEAR(mid.center.x, 0, 0.05);
  EXPECT_NEAR(mid.center.y, 0, 0.2);

  // Arabic presentation forms are mapped glyphs with pixels, laid out left to right.
  t->text = "\uFEAE\uFEE4\uFED8\uFEDF\uFE8D";
  t->anchor = TextAnchor::UpperLeft;
  camera();
  const Mesh* m = t->geometry(*Camera::main());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertex_count(), 5 * 4);
  for (int g = 1; g < 5; ++g)
    EXPECT_GT(m->vertices()[g * 4].x, m->vertices()[(g - 1) * 4].x);
}

}  // namespace
}  // namespace qv::test
