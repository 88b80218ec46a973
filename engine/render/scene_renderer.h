// SceneRenderer: draws the frame. Installed as the world's render hook, it runs every enabled
// camera in ascending depth into its target (the screen or its render texture).
//
// The order within one camera:
//   1. The camera's target is bound and cleared by its clear flags (the viewport only).
//   2. Enabled renderers on active objects whose layer is in the culling mask, and whose world
//      bounds meet the camera's view box, are collected.
//   3. They are sorted by render queue; within a queue by sorting order, then opaque queues
//      (≤ 2500) front to back and transparent queues back to front by the distance of their
//      bounds' centre along the view axis (into a render texture without depth, opaque queues
//      too go back to front); ties keep the order renderers were made in.
//   4. Neighbours that can batch (sprites, lines, text with the same material and texture and no
//      property block) are merged into one draw; transparent queues blend, opaque ones write depth.
// Without any camera the screen is cleared to black.
//
//   SceneRenderer renderer;
//   renderer.install(world);                 // world.set_render_hook(...)
//   const RenderStats& s = SceneRenderer::last_frame();   // draw calls, batches, order
#pragma once

#include <cstdint>
#include <vector>

namespace qv::engine {

class Camera;
class Renderer;
class World;

struct RenderStats {
  int cameras = 0;
  int renderers = 0;   // drawn (after culling)
  int draw_calls = 0;  // issued to the device
  int64_t vertices = 0;
  // The renderers in the order they were drawn, when recording is on (tests).
  std::vector<const Renderer*> order;
};

class SceneRenderer {
 public:
  void install(World& world);
  // Every enabled camera by depth; stats of the frame in last_frame().
  void render_frame();

  // One camera into its target now (Camera::render()); adds to the current frame's stats.
  static void render_camera(Camera& camera);
  static const RenderStats& last_frame();
  static void record_order(bool on);
};

}  // namespace qv::engine
