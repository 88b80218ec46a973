// Cameras: orthographic views of the world into the screen or a render texture.
//
// What it does: a camera sits where its object's transform puts it and looks along the object's
// forward axis (+z unturned), x to the right and y up. The view is orthographic_size world units
// from its centre to the top edge and as wide as the target's aspect makes it; objects between
// near_clip and far_clip along the view axis are drawn. It clears by its clear flags, draws the
// renderers whose layer is in culling_mask, and converts points between world, viewport (0–1)
// and screen (pixels, bottom-left origin, z = distance along the view axis) coordinates.
// Cameras draw every frame in ascending depth; render() draws one at once (off-screen captures).
// What it does not do: perspective projection (the app is flat), multiple displays.
//
//   auto* cam = Object::create("Main Camera")->add_component<Camera>();
//   cam->object().set_tag("MainCamera");
//   cam->transform().set_position({0, 0, -10});
//   cam->orthographic_size = 5;
//   Vec3 s = cam->world_to_screen_point({1, 2, 0});
//   cam->culling_mask = Layers::mask({"Earth"}); cam->target_texture = rt; cam->render();
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mat4.h"
#include "engine/render/color.h"

namespace qv::engine {

class RenderTexture;

enum class ClearFlags { SolidColor, Depth, Nothing };

class Camera : public Cloneable<Camera> {
 public:
  float orthographic_size = 5;
  float near_clip = 0.3f;
  float far_clip = 1000;
  ClearFlags clear_flags = ClearFlags::SolidColor;
  Color background_color{0.192f, 0.302f, 0.475f, 1};  // opaque, so screenshots are too
  uint32_t culling_mask = 0xffffffffu;
  float depth = 0;
  Rect rect{0, 0, 1, 1};  // normalised viewport in the target
  std::shared_ptr<RenderTexture> target_texture;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras on active objects, by depth (ties: creation order).
  static std::vector<Camera*> all_cameras();

  // Target size in pixels (the render texture, else the screen), and the viewport in it.
  int target_width() const;
  int target_height() const;
  int pixel_width() const;
  int pixel_height() const;
  float aspect() const;

  // World → camera space (x right, y up, looking down -z), and the orthographic projection.
  Mat4 world_to_camera_matrix() const;
  Mat4 projection_matrix() const;
  // The world box the camera sees (for culling).
  Vec3 forward() const;

  Vec3 world_to_screen_point(Vec3 world) const;
  Vec3 screen_to_world_point(Vec3 screen) const;
  Vec3 world_to_viewport_point(Vec3 world) const;
  Vec3 viewport_to_world_point(Vec3 viewport) const;

  // Draws this camera now into its target, whether enabled or not.
  void render();

  ~Camera() override;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  uint64_t serial_ = 0;
};

}  // namespace qv::engine
