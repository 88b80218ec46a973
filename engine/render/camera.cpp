/*
 * Keeps a process-wide list of enabled cameras and converts points between world, viewport and
 * screen space. Enabling adds a camera to the list; disabling or destruction takes it out, and
 * main() and all_cameras() work from a sorted copy. Screen conversions go through viewport ones,
 * which go through the view matrix, and the view's width follows aspect(). No matrix is stored
 * here, so a changed transform, target or rect counts at the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture.h"

namespace qv::engine {
namespace {

// Holds bare pointers without owning them, so a camera must leave the list before it dies. As a
// function-local static, the list exists from its first use.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cams;
  return cams;
}
uint64_t next_serial = 1;

}  // namespace

void Camera::on_enable() {
  // Taken anew at each enabling, so a re-enabled camera sorts after others of equal depth.
  serial_ = next_serial++;
  registry().push_back(this);
}

Camera::~Camera() {
  // Does nothing more if the camera was already disabled, as removing an absent pointer leaves the
  // list unchanged.
  on_disable();
}

void Camera::on_disable() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
  for (Camera* c : all_cameras())
    if (c->object().compare_tag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::all_cameras() {
  std::vector<Camera*> out = registry();
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->serial_ < b->serial_;
  });
  return out;
}

int Camera::target_width() const {
  return target_texture ? target_texture->width() : std::max(1, Application::screen_width());
}
int Camera::target_height() const {
  return target_texture ? target_texture->height() : std::max(1, Application::screen_height());
}
int Camera::pixel_width() const {
  // At least one pixel, even for an empty rect, so aspect() and the screen conversions never
  // divide by zero.
  return std::max(1, static_cast<int>(std::lround(rect.width * target_width())));
}
int Camera::pixel_height() const {
  return std::max(1, static_cast<int>(std::lround(rect.height * target_height())));
}
float Camera::aspect() const {
  return static_cast<float>(pixel_width()) / pixel_height();
}

Vec3 Camera::forward() const {
  return transform().forward();
}

Mat4 Camera::world_to_camera_matrix() const {
  // The camera's frame without scale, then z mirrored: the world looks along +z, GL's view space
  // along -z.
  Mat4 frame = Mat4::trs(transform().position(), transform().rotation(), {1, 1, 1});
  // With an unturned camera at z = -10, a point at z = 0 is at 10 in the camera's frame and at -10
  // after mirroring.
  return Mat4::scaling({1, 1, -1}) * frame.inverse();
}

Mat4 Camera::projection_matrix() const {
  float h = orthographic_size, w = h * aspect();
  return Mat4::orthographic(-w, w, -h, h, near_clip, far_clip);
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
  Vec3 v = world_to_camera_matrix().transform_point(world);
  float h = orthographic_size, w = h * aspect();
  // With orthographic_size 5 and aspect 0.5, w is 2.5, so view point (1, 2) gives (0.7, 0.7).
  // Negating z turns it back into a positive distance ahead of the camera.
  return {(v.x / w + 1) * 0.5f, (v.y / h + 1) * 0.5f, -v.z};
}

Vec3 Camera::viewport_to_world_point(Vec3 vp) const {
  float h = orthographic_size, w = h * aspect();
  Vec3 view{(vp.x * 2 - 1) * w, (vp.y * 2 - 1) * h, -vp.z};
  return world_to_camera_matrix().inverse().transform_point(view);
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  Vec3 vp = world_to_viewport_point(world);
  return {rect.x * target_width() + vp.x * pixel_width(),
          rect.y * target_height() + vp.y * pixel_height(), vp.z};
}

Vec3 Camera::screen_to_world_point(Vec3 s) const {
  Vec3 vp{(s.x - rect.x * target_width()) / pixel_width(),
          (s.y - rect.y * target_height()) / pixel_height(), s.z};
  return viewport_to_world_point(vp);
}

void Camera::render() {
  SceneRenderer::render_camera(*this);
}

}  // namespace qv::engine
