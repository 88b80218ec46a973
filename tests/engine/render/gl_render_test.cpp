// What a person would see: scenes rendered off screen through the GL device and read back.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_scene_test.h"
#include "tests/engine/render/log_capture.h"

namespace qv::test {
namespace {

using namespace engine;

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Corners run from the bottom left by way of the top left, and the two triangles share the
// diagonal from 0 to 2. Each call makes a new mesh, so a test can recolour or break one quad's
// mesh and leave the others alone.
std::shared_ptr<Mesh> unit_quad() {
  auto m = std::make_shared<Mesh>("quad");
  m->set_vertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->set_triangles({0, 1, 2, 2, 3, 0});
  return m;
}

// The material is shared, not private to the quad, so a test can go on changing it and see the
// result in the next frame. The returned renderer leads to the transform and the object for scale
// and layer.
MeshRenderer* quad(const char* name, Vec3 at, std::shared_ptr<Material> m) {
  Object* o = Object::create(name);
  o->transform().set_position(at);
  o->add_component<MeshFilter>()->mesh = unit_quad();
  auto* r = o->add_component<MeshRenderer>();
  r->set_shared_material(std::move(m));
  return r;
}

// The unlit shader in colour c, in its own opaque queue unless another is given.
std::shared_ptr<Material> coloured(Color c, int queue = -1) {
  auto m = std::make_shared<Material>(Shader::find("unlit"));
  m->set_color("_Color", c);
  if (queue >= 0) m->set_render_queue(queue);
  return m;
}

TEST_F(GlSceneTest, AColouredQuadLandsWhereTheCameraSaysAndOnlyThere) {
  Camera* cam = camera();
  auto* q = quad("red", {2, -1, 0}, coloured(Color::red()));
  // Centred on (2, -1), this covers x from 1 to 3 and y from -1.5 to -0.5, the corners converted
  // below.
  q->transform().set_local_scale({2, 1, 1});
  frame();
  save("quad");
  // Its corners on screen, from the camera's own conversion.
  Vec3 lo = cam->world_to_screen_point({1, -1.5f, 0}),
       hi = cam->world_to_screen_point({3, -0.5f, 0});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // A pixel is judged by its centre. Those within one pixel of an edge count as neither inside
      // nor outside, so rounding at the border can't fail the test.
      const float cx = x + 0.5f, cy = y + 0.5f;
      const bool inside = cx > lo.x + 1 && cx < hi.x - 1 && cy > lo.y + 1 && cy < hi.y - 1;
      const bool outside = cx < lo.x - 1 || cx > hi.x + 1 || cy < lo.y - 1 || cy > hi.y + 1;
      if (inside) {
        EXPECT_TRUE(near(pixel(x, y), kRed)) << x << "," << y;
      }
      if (outside) {
        EXPECT_TRUE(near(pixel(x, y), kBlack)) << x << "," << y;
      }
    }
}

TEST_F(GlSceneTest, SpritesTurnScaleAndFlipAboutTheirPivot) {
  // Quadrants: red bottom-left, green bottom-right, blue top-left, white top-right.
  auto tex = std::make_shared<Texture2D>(2, 2, TextureFormat::Rgba32, false);
  // Linear filtering would blend the four texels, and the exact colour checks below would fail.
  tex->set_filter_mode(FilterMode::Point);
  tex->set_pixel32(0, 0, kRed);
  tex->set_pixel32(1, 0, kGreen);
  tex->set_pixel32(0, 1, kBlue);
  tex->set_pixel32(1, 1, kWhite);
  tex->apply();
  camera();
  auto* s = Object::create("sprite")->add_component<SpriteRenderer>();
  // Two pixels at 0.5 pixels a unit span -2 to 2, so each texel is two units wide and the samples
  // at 1 and -1 hit texel centres. (3, 3) is outside until the doubled sprite reaches 4.
  s->set_sprite(Sprite::create(tex, {0, 0, 2, 2}, {0.5f, 0.5f}, 0.5f));  // 4×4 units
  // Expected colours at four fixed world points. For the quarter turn, red goes from bottom left
  // to bottom right, blue from top left to bottom left, and white from top right to top left.
  struct Case {
    const char* name;
    bool flip_x, flip_y;
    float turn;
    float scale;
    Color32 bottom_left, bottom_right, top_left, outside_at_3;
  } cases[] = {
      {"plain", false, false, 0, 1, kRed, kGreen, kBlue, kBlack},
      {"flip x", true, false, 0, 1, kGreen, kRed, kWhite, kBlack},
      {"flip y", false, true, 0, 1, kBlue, kWhite, kRed, kBlack},
      {"flip both", true, true, 0, 1, kWhite, kBlue, kGreen, kBlack},
      {"quarter turn", false, false, 90, 1, kBlue, kRed, kWhite, kBlack},  // counter-clockwise
      {"twice as big", false, false, 0, 2, kRed, kGreen, kBlue, kWhite},
  };
  for (const Case& c : cases) {
    // One renderer serves all the cases, so each sets every property again and nothing carries
    // over from the case before.
    s->flip_x = c.flip_x;
    s->flip_y = c.flip_y;
    s->transform().set_local_euler_angles({0, 0, c.turn});
    s->transform().set_local_scale({c.scale, c.scale, 1});
    frame();
    save(std::string("sprite ") + c.name);
    EXPECT_EQ(pixel_at({-1, -1, 0}), c.bottom_left) << c.name;
    EXPECT_EQ(pixel_at({1, -1, 0}), c.bottom_right) << c.name;
    EXPECT_EQ(pixel_at({-1, 1, 0}), c.top_left) << c.name;
    EXPECT_EQ(pixel_at({3, 3, 0}), c.outside_at_3) << c.name;
  }
}

TEST_F(GlSceneTest, ALineStripIsAsWideAsItsWidth) {
  camera();
  auto* line = Object::create("line")->add_component<LineRenderer>();
  // The strip turns a right angle at (0, 0.3). Its ends lie outside the view, so neither end cap
  // shows.
  line->set_positions({{-6, 0.3f, 0}, {0, 0.3f, 0}, {0, 10, 0}});
  line->start_width = line->end_width = 0.5f;
  line->width_multiplier = 2;  // one unit: 6.4 pixels
  line->start_color = line->end_color = Color::green();
  frame();
  save("line");
  // Counts green pixels along one whole column or row. Each line chosen crosses a single arm:
  // column 12 is about 3 units left of the corner and row 52 about 3 units above it.
  auto lit_run = [&](bool column, int at) {
    int n = 0;
    for (int i = 0; i < kSize; ++i)
      n += (column ? pixel(at, i) : pixel(i, at)).g > 128;
    return n;
  };
  // Across the horizontal arm (a column left of the corner) and the vertical one (a row above).
  EXPECT_NEAR(lit_run(true, 12), 6.4, 1.0);
  // The count is in whole pixels, so a width of 6.4 shows as 6 or 7.
  EXPECT_NEAR(lit_run(false, 52), 6.4, 1.0);
}

TEST_F(GlSceneTest, QueuesOverrideCreationOrderAndTheCullingMaskHidesALayer) {
  Layers::define(9, "Sun");
  Camera* cam = camera();
  // Red is created before blue at the same place, so only its later queue can put it on top.
  auto late = coloured(Color::red(), 3100);
  auto* red = quad("red, drawn last", {0, 0, 0}, late);
  quad("blue", {0, 0, 0}, coloured(Color::blue(), render_queue::kTransparent));
  frame();
  EXPECT_EQ(pixel(32, 32), kRed);
  red->object().set_layer(9);
  // Hides just the red quad's layer; the blue that appears was underneath in the first frame too.
  cam->culling_mask = ~Layers::mask({"Sun"});
  frame();
  EXPECT_EQ(pixel(32, 32), kBlue);
}

TEST_F(GlSceneTest, ALaterCameraClearingDepthOnlyDrawsOverTheFirst) {
  Layers::define(10, "Overlay Test");
  Camera* world_cam = camera(Color::red());
  // The two masks are complements, so the quad is drawn by the overlay camera alone.
  world_cam->culling_mask = ~Layers::mask({"Overlay Test"});
  Camera* overlay = camera();
  // The higher depth makes this camera draw second. Clearing only depth then keeps the red that
  // the first one left.
  overlay->depth = 1;
  overlay->clear_flags = ClearFlags::Depth;
  overlay->culling_mask = Layers::mask({"Overlay Test"});
  overlay->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen only
  auto* q = quad("overlay quad", {0, 0, 0}, coloured(Color::blue()));
  q->object().set_layer(10);
  // Far larger than the view, so the viewport alone can be what keeps blue out of the left half.
  q->transform().set_local_scale({20, 20, 1});
  frame();
  save("two cameras");
  EXPECT_EQ(pixel(10, 32), kRed);   // the first camera's clear colour, not drawn over
  EXPECT_EQ(pixel(50, 32), kBlue);  // the overlay's quad, in its viewport
}

TEST_F(GlSceneTest, KeywordsPickTheVariantAndPropertiesComeFromBlockMaterialGlobalDefault) {
  // The plain variant shows _Tint as it is, so the pixel's colour tells which source supplied the
  // value. The _GREEN variant ignores _Tint, so green can only come from the keyword.
  auto shader = Shader::from_source("test/gl/switch", R"(
#pragma keywords _GREEN
#pragma default _Tint 0 0 1 1
precision highp float;
uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform vec4 _Tint;
#ifdef VERTEX
layout(location = 0) in vec3 in_position;
void main() { gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 fragment;
void main() {
#ifdef _GREEN
  fragment = vec4(0.0, 1.0, 0.0, 1.0);
#else
  fragment = _Tint;
#endif
}
#endif
)");
  camera();
  auto m = std::make_shared<Material>(shader);
  auto* q = quad("q", {0, 0, 0}, m);
  q->transform().set_local_scale({4, 4, 1});
  // Globals outlive a test, and a _Tint left by another would hide the shader's default.
  Shader::clear_globals();

  frame();
  EXPECT_EQ(pixel(32, 32), kBlue) << "the shader's default";
  // From here each stronger source is added while the weaker ones stay set, so every check proves
  // precedence and not just that a value arrives.
  Shader::set_global_color("_Tint", Color::white());
  frame();
  EXPECT_EQ(pixel(32, 32), kWhite) << "a global property reaches the shader";
  m->set_color("_Tint", Color(1, 0, 1, 1));
  frame();
  EXPECT_EQ(pixel(32, 32), (Color32{255, 0, 255, 255})) << "the material wins over the global";
  PropertyBlock block;
  block.set_color("_Tint", Color::red());
  q->set_property_block(block);
  frame();
  EXPECT_EQ(pixel(32, 32), kRed) << "the property block wins over the material";

  // The red block is still set, so green here shows that the variant changed and not the tint.
  m->enable_keyword("_GREEN");
  frame();
  EXPECT_EQ(pixel(32, 32), kGreen) << "a material keyword switches the variant";
  // Turned off first, so the global keyword alone has to select the variant.
  m->disable_keyword("_GREEN");
  Shader::enable_keyword("_GREEN");
  frame();
  EXPECT_EQ(pixel(32, 32), kGreen) << "so does a global keyword";
  // This drops the global keyword as well as the global colour, and red returns from the block. It
  // also leaves nothing behind for later tests.
  Shader::clear_globals();
  frame();
  EXPECT_EQ(pixel(32, 32), kRed);
}

TEST_F(GlSceneTest, TextureScaleOffsetAndFloatArraysReachTheShader) {
  camera();
  // Red on the left half of the texture, green on the right.
  auto tex = std::make_shared<Texture2D>(2, 1, TextureFormat::Rgba32, false);
  tex->set_filter_mode(FilterMode::Point);
  tex->set_pixel32(0, 0, kRed);
  tex->set_pixel32(1, 0, kGreen);
  tex->apply();
  auto m = coloured(Color::white());
  m->set_texture("_MainTex", tex);
  auto* q = quad("textured", {-2, 0, 0}, m);
  // Now spans x from -4 to 0, so -3 and -1 are the middles of the red and green halves.
  q->transform().set_local_scale({4, 4, 1});
  frame();
  EXPECT_EQ(pixel_at({-3, 0, 0}), kRed);
  EXPECT_EQ(pixel_at({-1, 0, 0}), kGreen);
  // At x = -3, u goes from 0.25 to 0.75, which is green; at x = -1 it goes from 0.75 to 1.25 and
  // wraps to 0.25, which is red.
  m->set_texture_offset("_MainTex",
                        {0.5f, 0});  // shifted by half: both halves wrap to the other colour
  frame();
  EXPECT_EQ(pixel_at({-3, 0, 0}), kGreen);
  EXPECT_EQ(pixel_at({-1, 0, 0}), kRed);

  auto array_shader = Shader::from_source("test/gl/array", R"(
precision highp float;
uniform mat4 qv_ObjectToWorld;
uniform mat4 qv_MatrixVP;
uniform float MoonData[7];
#ifdef VERTEX
layout(location = 0) in vec3 in_position;
void main() { gl_Position = qv_MatrixVP * qv_ObjectToWorld * vec4(in_position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 fragment;
void main() { fragment = vec4(MoonData[0], MoonData[3], MoonData[6], 1.0); }
#endif
)");
  auto am = std::make_shared<Material>(array_shader);
  // The shader shows the first, middle and last elements, so a short or misplaced upload changes
  // the colour. 0.5 is 127.5 as a byte and may round either way, hence the tolerance of 1.
  am->set_float_array("MoonData", {1, 0, 0, 0.5f, 0, 0, 1});
  quad("array", {2, 0, 0}, am)->transform().set_local_scale({3, 3, 1});
  frame();
  EXPECT_TRUE(near(pixel_at({2, 0, 0}), {255, 128, 255, 255}, 1))
      << ::testing::PrintToString(pixel_at({2, 0, 0}));
}

TEST_F(GlSceneTest, BrokenShadersAndMeshesAreSkippedWithOneLineEachAndTheRestDraws) {
  camera();
  // In place before the first frame, so it catches messages from the first attempt to draw.
  LogCapture log;
  auto broken = std::make_shared<Material>(Shader::from_source("test/gl/broken", R"(
#ifdef VERTEX
void main() { gl_Position = vec4(undeclared, 1.0); }
#endif
#ifdef FRAGMENT
out lowp vec4 o;
void main() { o = vec4(1.0); }
#endif
)"));
  quad("broken shader", {-2, 0, 0}, broken)->transform().set_local_scale({2, 2, 1});
  auto* bad_mesh = quad("bad mesh", {2, 2, 0}, coloured(Color::green()));
  auto mesh = unit_quad();
  mesh->set_name("bad indices");
  // The quad has four vertices, so index 7 points past the end.
  mesh->set_triangles({0, 1, 7});
  bad_mesh->object().get_component<MeshFilter>()->mesh = mesh;
  auto untextured = coloured(Color::blue());
  untextured->set_texture("_MainTex", nullptr);  // samples white
  quad("fine", {2, -2, 0}, untextured);
  // Three frames, though each fault may be logged once: a failure has to be remembered and not
  // reported again at every draw.
  frames(3);
  EXPECT_EQ(pixel_at({-2, 0, 0}), kBlack);
  EXPECT_EQ(pixel_at({2, 2, 0}), kBlack);
  EXPECT_EQ(pixel_at({2, -2, 0}), kBlue);
  EXPECT_EQ(log.count_containing("test/gl/broken"), 1);
  EXPECT_EQ(log.count_containing("bad indices"), 1);
}

TEST_F(GlSceneTest, ARenderTextureReadsBackAndSurvivesAPngRoundTrip) {
  // A render texture, 4× anti-aliased with mipmaps as captures use, seeing only the "Earth" layer.
  Layers::define(8, "Earth");
  camera();  // the screen's camera sees everything
  auto rt = std::make_shared<RenderTexture>(40, 20, 0, TextureFormat::Rgba32, 4, true);
  auto* capture = Object::create("CaptureCam")->add_component<Camera>();
  capture->transform().set_position({0, 0, -10});
  // Half the view's height, so the 40 by 20 target sees 2 units by 4, or x from -2 to 2 at ten
  // pixels a unit. The gradient quad fills the left half and the red one the right.
  capture->orthographic_size = 1;
  capture->background_color = Color::rgba(51, 102, 153);
  capture->culling_mask = Layers::mask({"Earth"});
  capture->target_texture = rt;
  // A disabled camera is left out of the normal frame but still draws when render() is called.
  capture->set_enabled(false);  // rendered on demand
  // A gradient quad on the Earth layer over the left half, a red one elsewhere.
  auto* g = quad("gradient", {-1, 0, 0}, coloured(Color::white()));
  g->object().set_layer(8);
  g->transform().set_local_scale({2, 2, 1});
  auto mesh = unit_quad();
  mesh->set_colors({Color::rgba(10, 20, 30), Color::rgba(200, 100, 0), Color::rgba(250, 250, 250),
                    Color::rgba(0, 128, 255)});
  g->object().get_component<MeshFilter>()->mesh = mesh;
  quad("not earth", {1, 0, 0}, coloured(Color::red()))->transform().set_local_scale({2, 2, 1});

  frame();
  capture->render();
  Texture2D read(40, 20, TextureFormat::Rgb24);
  ASSERT_TRUE(read.read_pixels(*rt));
  read.apply();
  // Column 35 is at x = 1.55, where the red quad stands, so the clear colour here shows that the
  // culling mask was applied.
  EXPECT_EQ(read.get_pixel32(35, 10),
            (Color32{51, 102, 153, 255}));  // the clear colour: no red quad
  EXPECT_GT(read.get_pixel32(2, 2).r + read.get_pixel32(2, 2).g, 20);  // some of the gradient
  const std::vector<uint8_t> png = read.encode_to_png();
  // Starts at the wrong size on purpose of the checks below: loading has to take the size from the
  // PNG.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.load_image(png));
  ASSERT_EQ(back.width(), 40);
  ASSERT_EQ(back.height(), 20);
  int worst = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      Color a = read.get_pixel(x, y), b = back.get_pixel(x, y);
      // Keeps the largest difference in any channel over all pixels, in steps of 1/255.
      worst = std::max({worst, static_cast<int>(std::lround(std::fabs(a.r - b.r) * 255)),
                        static_cast<int>(std::lround(std::fabs(a.g - b.g) * 255)),
                        static_cast<int>(std::lround(std::fabs(a.b - b.b) * 255))});
    }
  EXPECT_LE(worst, 1);
  if (const char* dir = std::getenv("QV_RENDER_TEST_PNG_DIR"))
    read.write_png(std::string(dir) + "/capture.png");

  // The render texture itself can be sampled by a material, as a captured background is.
  auto shown = coloured(Color::white());
  shown->set_texture("_MainTex", rt);
  auto* screen_quad = quad("capture on screen", {0, 3, 0}, shown);
  screen_quad->transform().set_local_scale({2, 2, 1});
  frame();
  // The quad spans x from -1 to 1, so 0.8 samples u = 0.9, in the part of the capture that holds
  // only the clear colour.
  EXPECT_TRUE(near(pixel_at({0.8f, 3, 0}), {51, 102, 153, 255}, 1))
      << ::testing::PrintToString(pixel_at({0.8f, 3, 0}));
  // Takes the quad that samples the target out of the scene, and one frame runs without it before
  // the target is resized.
  Object::destroy(&screen_quad->object());
  frame();

  // Resizing makes a new target on the next render.
  rt->set_size(8, 8);
  // Nothing else draws into the target here, so the new size takes effect only through this call.
  // Pixel (7, 7) is again where the red quad would be.
  capture->render();
  Texture2D small(8, 8);
  ASSERT_TRUE(small.read_pixels(*rt));
  EXPECT_EQ(small.get_pixel32(7, 7), (Color32{51, 102, 153, 255}));
}

TEST_F(GlSceneTest, ArabicPresentationFormsDrawInkAcrossTheirBounds) {
  camera();
  auto* t = Object::create("arabic")->add_component<TextMesh>();
  t->text = "\uFEB2\uFEE4\uFEB8\uFEDF\uFE8D";  // "الشمس", shaped, visual order
  t->font_size = 40;
  t->character_size = 0.6f;  // 40 px font at 0.06 units a pixel: 2.4 units, 15 screen pixels an em
  t->anchor = TextAnchor::MiddleCenter;
  frame();
  save("arabic");
  const Bounds b = t->bounds();
  // Empty bounds mean that no glyphs were laid out, so there is no ink to measure.
  if (b.size().x == 0) GTEST_SKIP() << "no default font installed";
  Vec3 lo = Camera::main()->world_to_screen_point(b.min()),
       hi = Camera::main()->world_to_screen_point(b.max());
  // With no ink, `left` stays at kSize and `right` at -1, so the checks below fail instead of
  // passing by chance.
  int lit = 0, left = kSize, right = -1;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (pixel(x, y).r > 128) {
        ++lit;
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_GT(lit, 40);
  // Ink from one end of the word to the other, and none outside its bounds.
  EXPECT_LE(left, lo.x + 2);
  // Both ends are checked in two directions: the ink has to come within a few pixels of the bounds
  // and may pass them by one pixel at most.
  EXPECT_GE(right, hi.x - 3);
  EXPECT_GE(left, lo.x - 1);
  EXPECT_LE(right, hi.x + 1);
}

}  // namespace
}  // namespace qv::test
