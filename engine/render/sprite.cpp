/*
 * Cuts a rectangle out of a texture and turns it into a coloured quad. Sprite::create fixes the
 * rectangle, pivot and scale once; bounds() and uv_rect() derive positions and texture coordinates
 * from them. SpriteRenderer::geometry combines both into a cached mesh, rebuilt when the sprite,
 * colour or a flip differs from the last build.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace qv::engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixels_per_unit) {
  auto s = std::make_shared<Sprite>();
  if (!texture) {
    Log::warning_once("sprite-no-texture", "a sprite was made without a texture; it draws nothing");
  } else {
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    Rect r = rect;
    // The corner is clamped first because the size limits depend on it: in a 100-pixel-wide
    // texture, x 80 with width 40 becomes width 20. It also keeps w - r.x from going negative, as
    // clamp needs.
    r.x = std::clamp(r.x, 0.0f, w);
    r.y = std::clamp(r.y, 0.0f, h);
    r.width = std::clamp(r.width, 0.0f, w - r.x);
    r.height = std::clamp(r.height, 0.0f, h - r.y);
    if (!(r == rect))
      Log::warning_once("sprite-rect:" + texture->name(),
                        "sprite rect lies outside its texture " + texture->name() + "; clamped");
    rect = r;
  }
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  // Written so that NaN fails the test too and becomes 100; bounds() divides by this value.
  s->ppu_ = pixels_per_unit > 1e-4f ? pixels_per_unit : 100;
  return s;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture) {
  // The size is read here, before the texture is moved into the call below.
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0,
         texture ? static_cast<float>(texture->height()) : 0};
  return create(std::move(texture), r);
}

// Puts the pivot at the origin: a 64-pixel square with a centred pivot at 100 pixels per unit
// spans -0.32 to 0.32, with no depth.
Bounds Sprite::bounds() const {
  Vec2 p = pivot_pixels();
  Vec3 lo{-p.x / ppu_, -p.y / ppu_, 0};
  Vec3 hi{(rect_.width - p.x) / ppu_, (rect_.height - p.y) / ppu_, 0};
  return Bounds::from_min_max(lo, hi);
}

Rect Sprite::uv_rect() const {
  if (!texture_) return {};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Bounds SpriteRenderer::local_bounds() const {
  if (!sprite_) return {};
  Bounds b = sprite_->bounds();
  // Mirroring about the pivot, which is the origin, moves the centre but leaves the size
  // unchanged.
  if (flip_x) b.center.x = -b.center.x;
  if (flip_y) b.center.y = -b.center.y;
  return b;
}

// Points into the sprite, so it is valid only while the sprite lives, and the pointer it leads to
// may itself be null.
const std::shared_ptr<Texture>* SpriteRenderer::implicit_texture() const {
  return sprite_ ? &sprite_->texture() : nullptr;
}

const Mesh* SpriteRenderer::geometry(const Camera&) {
  if (!sprite_ || !sprite_->texture()) return nullptr;
  if (built_sprite_ != sprite_.get() || !(built_color_ == color) || built_flip_x_ != flip_x ||
      built_flip_y_ != flip_y) {
    Bounds b = sprite_->bounds();
    Vec3 lo = b.min(), hi = b.max();
    float sx = flip_x ? -1.0f : 1.0f, sy = flip_y ? -1.0f : 1.0f;
    Rect uv = sprite_->uv_rect();
    auto& v = quad_.edit_vertices();
    auto& t = quad_.edit_uv();
    auto& c = quad_.edit_colors();
    auto& i = quad_.edit_triangles();
    // Lower left, upper left, upper right, lower right before flipping; the uvs below follow the
    // same order. A flip negates positions only, which mirrors the picture and, for a single flip,
    // reverses the winding.
    v = {{lo.x * sx, lo.y * sy, 0},
         {lo.x * sx, hi.y * sy, 0},
         {hi.x * sx, hi.y * sy, 0},
         {hi.x * sx, lo.y * sy, 0}};
    t = {{uv.x, uv.y}, {uv.x, uv.y_max()}, {uv.x_max(), uv.y_max()}, {uv.x_max(), uv.y}};
    c.assign(4, color);
    i = {0, 1, 2, 2, 3, 0};
    quad_.recalculate_bounds();
    quad_.mark_changed();
    built_sprite_ = sprite_.get();
    built_color_ = color;
    built_flip_x_ = flip_x;
    built_flip_y_ = flip_y;
  }
  return &quad_;
}

}  // namespace qv::engine
