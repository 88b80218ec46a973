// LineRenderer: a strip of quads through a list of points, facing the camera.
//
// What it does: the width runs linearly from start_width to end_width along the line's length,
// times width_multiplier; corners are mitred (a mitre longer than four half-widths is cut to
// that). Colours run from start_color to end_color as vertex colours. The texture's u runs once
// along the whole line (Stretch) or once per world unit of length (Tile; set the rate with the
// material's texture scale); v runs across. Points are world positions unless use_world_space
// is off, then they are in the object's space. The strip is built again only when the points, the
// widths, the colours, the texture mode or the view axis changed since the last draw.
// What it does not do: caps, round joins, width or colour curves with more than two keys.
//
//   auto* line = object->add_component<LineRenderer>();
//   line->set_positions({{-2, 0, 0}, {0, 1, 0}, {2, 0, 0}});
//   line->start_width = line->end_width = 0.05f;
//   line->texture_mode = LineTextureMode::Tile;
//   line->set_shared_material(path_material);
#pragma once

#include <vector>

#include "engine/core/vec.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace qv::engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
 public:
  float start_width = 1;
  float end_width = 1;
  float width_multiplier = 1;
  Color start_color = Color::white();
  Color end_color = Color::white();
  LineTextureMode texture_mode = LineTextureMode::Stretch;
  bool use_world_space = true;
  bool loop = false;

  int position_count() const { return static_cast<int>(points_.size()); }
  void set_position_count(int n);
  void set_position(int index, Vec3 p);
  Vec3 get_position(int index) const;
  void set_positions(std::vector<Vec3> points);
  const std::vector<Vec3>& positions() const { return points_; }

  Bounds local_bounds() const override;
  const Mesh* geometry(const Camera& camera) override;
  bool geometry_in_world() const override { return use_world_space; }

 private:
  // What the strip was last built from.
  struct Built {
    std::vector<Vec3> points;
    Vec3 view{};
    float start_width = 0, end_width = 0, width_multiplier = 0;
    Color start_color{}, end_color{};
    LineTextureMode texture_mode = LineTextureMode::Stretch;
    bool loop = false;
  };

  std::vector<Vec3> points_;
  Mesh strip_;
  bool built_ = false;
  Built built_from_;
};

}  // namespace qv::engine
