// The interface drawn for real: an image under a negative scale shows its sprite mirrored.
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl_scene_test.h"

namespace qv::test {
namespace {

using namespace qv::engine;

class UiRendererTest : public GlSceneTest {
 protected:
  // The base may skip the test during its set-up. The hook is then not installed, and nothing here
  // touches the world.
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped()) return;
    // The scene is drawn first and the interface after it, so the image lies on top of what the
    // camera sees.
    world->set_render_hook([this] {
      renderer.render_frame();
      ui.render(kSize, kSize);
    });
  }
  UiRenderer ui;
};

TEST_F(UiRendererTest, ANegativeScaleMirrorsTheImage) {
  camera();
  // Four texels: red and blue along the bottom, green and white along the top.
  auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::Rgba32, false);
  // Point sampling keeps each enlarged texel one flat colour, so the pixels read later are not
  // blends of neighbours.
  texture->set_filter_mode(FilterMode::Point);
  texture->set_pixel(0, 0, Color::red());
  texture->set_pixel(1, 0, Color::blue());
  texture->set_pixel(0, 1, Color::green());
  texture->set_pixel(1, 1, Color::white());
  texture->apply();
  auto sprite = Sprite::create(texture);

  Object* root = Object::create("Canvas");
  auto* canvas = root->add_component<Canvas>();
  canvas->scale_with_screen = false;
  root->add_component<RectTransform>();
  Object* picture = Object::create("Picture", root);
  picture->add_component<RectTransform>()->stretch_to_parent();
  // The image gets a bare pointer, so the local `sprite` must live until the last frame is drawn.
  picture->add_component<Image>()->sprite = sprite.get();

  // A negative x swaps left and right, a negative y swaps bottom and top. With (-1, 1) the red
  // lower left shows its right neighbour, blue, and the white upper right shows green; with both
  // negative, red and white trade places.
  struct Case {
    Vec3 scale;
    Color bottom_left, top_right;
  } cases[] = {
      {{1, 1, 1}, Color::red(), Color::white()},
      {{-1, 1, 1}, Color::blue(), Color::green()},
      {{1, -1, 1}, Color::green(), Color::blue()},
      {{-1, -1, 1}, Color::white(), Color::red()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale.x) + ", " + std::to_string(c.scale.y));
    picture->transform().set_local_scale(c.scale);
    frame();
    // One point in the lower left quarter and one in the upper right are enough to tell the four
    // cases apart. The 2 is the tolerance passed to `near`.
    EXPECT_PRED3(near, pixel(16, 16), c.bottom_left.to32(), 2);
    EXPECT_PRED3(near, pixel(48, 48), c.top_right.to32(), 2);
  }
}

}  // namespace
}  // namespace qv::test
