// Sprites and the renderer that draws them.
//
// A Sprite is a rectangle of a texture (in texture pixels, origin bottom-left) with a pivot
// (normalised within the rectangle: (0.5, 0.5) is the centre) and a pixels-per-unit scale: a
// 100-pixel-wide sprite at 100 pixels per unit is one world unit wide, placed so the pivot sits at
// the object's origin. SpriteRenderer draws one, tinted by its colour (a vertex colour, so
// differently tinted sprites still batch) and mirrored about the pivot by flip_x / flip_y.
//
//   auto tex = Resources::load<Texture2D>("planet textures");
//   auto sprite = Sprite::create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 100);
//   auto* r = object->add_component<SpriteRenderer>();
//   r->set_sprite(sprite); r->color = {1, 1, 1, 0.5f}; r->flip_x = true;
#pragma once

#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace qv::engine {

class Texture;

class Sprite {
 public:
  // A rect outside the texture is clamped to it (logged once); ppu below 1e-4 becomes 100.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vec2 pivot = {0.5f, 0.5f}, float pixels_per_unit = 100);
  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  // The pivot in pixels from the rect's lower-left corner.
  Vec2 pivot_pixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixels_per_unit() const { return ppu_; }
  // Object-space bounds of the quad.
  Bounds bounds() const;
  // The rect in normalised texture coordinates.
  Rect uv_rect() const;
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_ = 100;
  std::string name_;
};

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  Color color = Color::white();
  bool flip_x = false;
  bool flip_y = false;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    refresh_draw_block();
  }

  Bounds local_bounds() const override;
  const Mesh* geometry(const Camera& camera) override;
  const std::shared_ptr<Texture>* implicit_texture() const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  // The quad as last built, and what it was built from.
  Mesh quad_;
  const Sprite* built_sprite_ = nullptr;
  Color built_color_{-1, -1, -1, -1};
  bool built_flip_x_ = false, built_flip_y_ = false;
};

}  // namespace qv::engine
