/*
 * Turns a list of points into a camera-facing strip mesh and caches it between draws. The setters
 * only change points_; geometry() compares the points, the public settings and the view axis with
 * the snapshot in built_from_ and rebuilds when one differs, so changing a field needs no further
 * call. Each renderer has one strip, so cameras with different view axes make it rebuild in turn,
 * and a returned pointer shows the latest build.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace qv::engine {

void LineRenderer::set_position_count(int n) {
  points_.resize(static_cast<size_t>(std::max(0, n)));
}

void LineRenderer::set_position(int index, Vec3 p) {
  if (index < 0 || index >= position_count()) {
    Log::warning_once("line-index", "LineRenderer.set_position: index " + std::to_string(index) +
                                        " outside 0.." + std::to_string(position_count() - 1));
    return;
  }
  points_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::get_position(int index) const {
  if (index < 0 || index >= position_count()) return {};
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::set_positions(std::vector<Vec3> points) {
  points_ = std::move(points);
}

Bounds LineRenderer::local_bounds() const {
  if (points_.empty()) return {};
  Bounds b{points_[0], {}};
  for (const Vec3& p : points_)
    b.encapsulate(p);
  // Extents are half sizes, so each grows by half the wider end: widths 1 and 2 with multiplier 1
  // add 1 per axis.
  float w = std::max(start_width, end_width) * std::fabs(width_multiplier) * 0.5f;
  b.extents += Vec3{w, w, w};
  return b;
}

const Mesh* LineRenderer::geometry(const Camera& camera) {
  // The view axis in the space the points are in: the strip is widened across it.
  Vec3 view = camera.forward();
  // Turning the object changes this axis too, which makes the comparison below fail and the strip
  // rebuild.
  if (!use_world_space) view = normalized(transform().world_to_local().transform_vector(view));

  const bool same = built_ && built_from_.points == points_ && built_from_.view == view &&
                    built_from_.start_width == start_width && built_from_.end_width == end_width &&
                    built_from_.width_multiplier == width_multiplier &&
                    built_from_.start_color == start_color && built_from_.end_color == end_color &&
                    built_from_.texture_mode == texture_mode && built_from_.loop == loop;
  if (same) return strip_.triangles().empty() ? nullptr : &strip_;
  built_ = true;
  built_from_ = {points_,     view,      start_width,  end_width, width_multiplier,
                 start_color, end_color, texture_mode, loop};
  // Cleared before the early return below, so a line with fewer than two distinct points also
  // gives null from the cached path above.
  strip_.edit_triangles().clear();

  std::vector<Vec3> pts;
  pts.reserve(points_.size() + 1);
  // Skips a point within 1e-6 of the last one kept, as so short a segment gives no usable
  // direction.
  for (const Vec3& p : points_)
    if (pts.empty() || distance(pts.back(), p) > 1e-6f) pts.push_back(p);
  if (loop && pts.size() > 2 && distance(pts.front(), pts.back()) > 1e-6f)
    pts.push_back(pts.front());
  if (pts.size() < 2) return nullptr;

  const size_t n = pts.size();
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i)
    along[i] = along[i - 1] + distance(pts[i - 1], pts[i]);
  const float total = std::max(along.back(), 1e-6f);

  auto side_of = [&](Vec3 dir) {
    Vec3 s = normalized(cross(view, dir));
    // A segment pointing along the view axis has no cross product to widen along, so it falls back
    // to up.
    return s == Vec3{} ? Vec3{0, 1, 0} : s;
  };
  auto& v = strip_.edit_vertices();
  auto& uv = strip_.edit_uv();
  auto& col = strip_.edit_colors();
  auto& tri = strip_.edit_triangles();
  v.resize(n * 2);
  uv.resize(n * 2);
  col.resize(n * 2);
  tri.clear();
  tri.reserve((n - 1) * 6);
  const bool closed = loop && distance(pts.front(), pts.back()) < 1e-6f;
  for (size_t i = 0; i < n; ++i) {
    Vec3 in_dir = i > 0 ? normalized(pts[i] - pts[i - 1]) : Vec3{};
    Vec3 out_dir = i + 1 < n ? normalized(pts[i + 1] - pts[i]) : Vec3{};
    if (closed && (i == 0 || i == n - 1)) {
      // Both ends of a closed line are the same point; giving them the same directions makes their
      // edges meet at the seam.
      in_dir = normalized(pts[n - 1] - pts[n - 2]);
      out_dir = normalized(pts[1] - pts[0]);
    }
    if (in_dir == Vec3{}) in_dir = out_dir;
    if (out_dir == Vec3{}) out_dir = in_dir;
    Vec3 seg_side = side_of(out_dir);
    Vec3 miter = side_of(normalized(in_dir + out_dir));
    if (normalized(in_dir + out_dir) == Vec3{}) miter = seg_side;  // a full turn back
    float cos_half = std::fabs(dot(miter, seg_side));
    // Lengthening the mitre keeps the segments at full width through a corner: a right angle has
    // cos_half 0.707 and scale 1.41.
    float scale = cos_half > 0.25f ? 1.0f / cos_half : 4.0f;
    float t = along[i] / total;
    float half = (start_width + (end_width - start_width) * t) * width_multiplier * 0.5f * scale;
    v[2 * i] = pts[i] + miter * half;
    v[2 * i + 1] = pts[i] - miter * half;
    float u = texture_mode == LineTextureMode::Tile ? along[i] : t;
    uv[2 * i] = {u, 1};
    uv[2 * i + 1] = {u, 0};
    Color c = lerp(start_color, end_color, t);
    col[2 * i] = col[2 * i + 1] = c;
    if (i + 1 < n) {
      uint32_t a = static_cast<uint32_t>(2 * i);
      // Neighbouring segments share a vertex pair; for i = 0 the triangles are 0, 2, 1 and 1, 2,
      // 3.
      tri.insert(tri.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
  }
  strip_.recalculate_bounds();
  strip_.mark_changed();
  return &strip_;
}

}  // namespace qv::engine
