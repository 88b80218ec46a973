/*
 * Turns the enabled renderers into draw calls, camera by camera. For each camera it fills in the
 * pass, collects the visible renderers as items, sorts them, merges neighbouring items where it
 * can and issues the draws between begin_pass() and end_pass(). Counts gather in one static state
 * and become last_frame() when render_frame() ends. That state, with its pool of batch meshes, is
 * shared by all SceneRenderer objects and has no lock, so calls must not overlap on different
 * threads.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace qv::engine {
namespace {

struct State {
  RenderStats current;
  RenderStats last;
  bool record = false;
  // Merged geometry of batches, reused frame to frame.
  std::vector<std::unique_ptr<Mesh>> pool;
  size_t pool_used = 0;
};

State& state() {
  static State s;
  return s;
}

// One visible renderer in one camera's pass. The pointers are borrowed, the block from inside the
// renderer itself, so renderers and their meshes must stay unchanged until the pass is drawn.
struct Item {
  Renderer* renderer;
  Material* material;
  const Mesh* mesh;
  const PropertySheet* block;
  const Texture* texture;  // the implicit texture, part of the batch key
  int queue;
  float distance;
  bool batchable;
};

// Hands out the next unused batch mesh, adding one when the pool runs out. The meshes are held by
// pointer, so a reference stays valid when the pool's vector grows.
Mesh& scratch_mesh() {
  State& s = state();
  if (s.pool_used == s.pool.size()) s.pool.push_back(std::make_unique<Mesh>("batch"));
  return *s.pool[s.pool_used++];
}

// Culls by the box that encloses the bounds after they are turned into view space, so something
// just outside may be kept. With c.z = -5 and e.z = 1 the box spans distances 4 to 6, and it stays
// if 6 >= near_clip and 4 <= far_clip. Touching an edge counts as inside.
bool inside_view(const Bounds& b, const Mat4& view, float half_w, float half_h, float near_clip,
                 float far_clip) {
  Vec3 c = view.transform_point(b.center);
  Vec3 e{};
  float* out[] = {&e.x, &e.y, &e.z};
  for (int row = 0; row < 3; ++row)
    *out[row] = std::fabs(view.m[0][row]) * b.extents.x + std::fabs(view.m[1][row]) * b.extents.y +
                std::fabs(view.m[2][row]) * b.extents.z;
  // View space looks down -z: distance d is z = -d.
  return c.x + e.x >= -half_w && c.x - e.x <= half_w && c.y + e.y >= -half_h &&
         c.y - e.y <= half_h && -c.z + e.z >= near_clip && -c.z - e.z <= far_clip;
}

void append(Mesh& batch, const Mesh& src, const Mat4& to_world) {
  auto& v = batch.edit_vertices();
  auto& uv = batch.edit_uv();
  auto& col = batch.edit_colors();
  auto& tri = batch.edit_triangles();
  // Taken before any vertex is added, because source indices count from the source's own first
  // vertex: with 4 vertices already in the batch, index 2 becomes 6.
  const uint32_t base = static_cast<uint32_t>(v.size());
  const auto& sv = src.vertices();
  const auto& su = src.uv();
  const auto& sc = src.colors();
  for (size_t i = 0; i < sv.size(); ++i) {
    v.push_back(to_world.transform_point(sv[i]));
    // Missing UVs become zero and missing colours white, which keeps these arrays as long as the
    // vertex array.
    uv.push_back(i < su.size() ? su[i] : Vec2{});
    col.push_back(i < sc.size() ? sc[i] : Color::white());
  }
  for (uint32_t i : src.triangles())
    tri.push_back(base + i);
}

}  // namespace

void SceneRenderer::install(World& world) {
  // The hook captures `this`, so this object must live as long as the world can call it.
  world.set_render_hook([this] { render_frame(); });
}

void SceneRenderer::record_order(bool on) {
  state().record = on;
}
const RenderStats& SceneRenderer::last_frame() {
  return state().last;
}

void SceneRenderer::render_frame() {
  State& s = state();
  s.current = RenderStats{};
  auto cameras = Camera::all_cameras();
  if (cameras.empty()) {
    PassDesc pass;
    // A window reported as 0 by 0 still gets a valid 1 by 1 pass.
    pass.width = std::max(1, Application::screen_width());
    pass.height = std::max(1, Application::screen_height());
    pass.clear_color = pass.clear_depth = true;
    pass.clear = Color::black();
    Device::current().begin_pass(pass);
    Device::current().end_pass();
  }
  for (Camera* c : cameras)
    render_camera(*c);
  s.last = std::move(s.current);
  // The move leaves the order list in an unspecified state, so the counters start again from a
  // fresh object.
  s.current = RenderStats{};
}

void SceneRenderer::render_camera(Camera& camera) {
  State& s = state();
  Device& device = Device::current();
  ++s.current.cameras;
  s.pool_used = 0;  // each batch is drawn (and uploaded) before the next camera reuses its mesh

  PassDesc pass;
  pass.target = camera.target_texture.get();
  const int tw = camera.target_width(), th = camera.target_height();
  // Rounds to the nearest pixel, halves away from zero: 0.5 of 801 pixels gives 401.
  pass.x = static_cast<int>(std::lround(camera.rect.x * tw));
  pass.y = static_cast<int>(std::lround(camera.rect.y * th));
  pass.width = camera.pixel_width();
  pass.height = camera.pixel_height();
  // SolidColor clears colour and depth, Nothing clears neither, and any other flag clears depth
  // alone.
  pass.clear_color = camera.clear_flags == ClearFlags::SolidColor;
  pass.clear_depth = camera.clear_flags != ClearFlags::Nothing;
  pass.clear = camera.background_color;
  FrameConstants& f = pass.frame;
  f.view = camera.world_to_camera_matrix();
  f.projection = camera.projection_matrix();
  // The view matrix is applied first, then the projection.
  f.view_projection = f.projection * f.view;
  f.camera_position = camera.transform().position();
  const float t = static_cast<float>(Time::time());
  // At 10 seconds this is {0.5, 10, 20, 30}.
  f.time = {t / 20, t, t * 2, t * 3};
  f.screen = {static_cast<float>(pass.width), static_cast<float>(pass.height),
              1.0f + 1.0f / pass.width, 1.0f + 1.0f / pass.height};

  const Vec3 eye = f.camera_position;
  const Vec3 forward = camera.forward();
  // Half the size of the view box: an orthographic size of 5 with an aspect of 1.6 gives 5 by 8.
  const float half_h = camera.orthographic_size, half_w = half_h * camera.aspect();

  std::vector<Item> items;
  items.reserve(Renderer::all().size());
  for (Renderer* r : Renderer::all()) {
    Object& o = r->object();
    // Layer 3 tests bit 3 of the mask, so the layer number must be smaller than the mask's bit
    // width.
    if (!((camera.culling_mask >> o.layer()) & 1u)) continue;
    if (!o.active_in_hierarchy() || !r->enabled()) continue;
    Material* m = r->effective_material();
    if (!m || !m->shader()) continue;
    // Asked for before bounds(), since geometry() may change the renderer to get it ready for this
    // camera. The mask, activity and material tests come first, so skipped renderers do not pay
    // for it.
    const Mesh* mesh = r->geometry(camera);
    if (!mesh || mesh->triangles().empty()) continue;
    Bounds b = r->bounds();
    if (!inside_view(b, f.view, half_w, half_h, camera.near_clip, camera.far_clip)) continue;
    const std::shared_ptr<Texture>* implicit = r->implicit_texture();
    // The distance is measured along the view axis, not straight to the eye, so items side by side
    // on a plane facing the camera tie. A renderer with a property block is kept out of batches
    // because a merged draw carries a single block.
    items.push_back({r, m, mesh, r->draw_block(), implicit ? implicit->get() : nullptr,
                     m->render_queue(), dot(b.center - eye, forward),
                     r->batchable() && !r->has_property_block()});
  }
  // Without a depth buffer opaque geometry is layered like transparent geometry, far to near.
  const bool painter = pass.target && pass.target->depth_bits() == 0;
  // Distances 3 and 7 are drawn as 3, 7 in an opaque queue and as 7, 3 in a transparent one.
  // Sorting order is compared before distance, so it wins even when that puts a nearer item first.
  // Serials are unique, which makes the result independent of the registry's order.
  std::stable_sort(items.begin(), items.end(), [painter](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.renderer->sorting_order != b.renderer->sorting_order)
      return a.renderer->sorting_order < b.renderer->sorting_order;
    const bool far_first = painter || a.queue > render_queue::kLastOpaque;
    if (a.distance != b.distance)
      return far_first ? a.distance > b.distance : a.distance < b.distance;
    return a.renderer->serial() < b.renderer->serial();
  });

  device.begin_pass(pass);
  // The device's counters run on across passes, so this camera's share is the difference taken
  // after the pass.
  const int64_t calls_before = device.stats().draw_calls;
  const int64_t verts_before = device.stats().vertices;
  for (size_t i = 0; i < items.size();) {
    const Item& first = items[i];
    size_t end = i + 1;
    if (first.batchable) {
      // Only direct neighbours merge, because joining items across a different one would change
      // the draw order: textures A, A, B, A make three draws. Sorting order may differ within a
      // batch, since append() keeps the items in sequence.
      while (end < items.size() && items[end].batchable && items[end].material == first.material &&
             items[end].texture == first.texture && items[end].queue == first.queue)
        ++end;
    }
    DrawCall call;
    call.material = first.material;
    call.block = first.block;
    const Shader& shader = *first.material->shader();
    // Blending and depth writes follow the queue the material asks for, which is equal for all
    // items of a batch.
    call.blend = shader.blend_for(first.queue);
    call.zwrite = shader.zwrite_for(first.queue);
    if (end - i == 1) {
      call.mesh = first.mesh;
      call.object_to_world = first.renderer->geometry_in_world()
                                 ? Mat4::identity()
                                 : first.renderer->transform().local_to_world();
    } else {
      Mesh& batch = scratch_mesh();
      // The mesh may still hold an earlier camera's or frame's batch, so all four arrays are
      // emptied before appending.
      batch.edit_vertices().clear();
      batch.edit_uv().clear();
      batch.edit_colors().clear();
      batch.edit_triangles().clear();
      for (size_t k = i; k < end; ++k) {
        const Item& it = items[k];
        append(batch, *it.mesh,
               it.renderer->geometry_in_world() ? Mat4::identity()
                                                : it.renderer->transform().local_to_world());
      }
      batch.recalculate_bounds();
      batch.mark_changed();
      call.mesh = &batch;
      // The vertices were moved to world space while merging, so applying an object matrix here
      // would transform them twice.
      call.object_to_world = Mat4::identity();
    }
    device.draw(call);
    if (s.record)
      for (size_t k = i; k < end; ++k)
        s.current.order.push_back(items[k].renderer);
    i = end;
  }
  device.end_pass();
  s.current.renderers += static_cast<int>(items.size());
  s.current.draw_calls += static_cast<int>(device.stats().draw_calls - calls_before);
  s.current.vertices += device.stats().vertices - verts_before;
}

}  // namespace qv::engine
