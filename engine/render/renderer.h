// Renderers: the components that put geometry on screen (MeshRenderer here; SpriteRenderer,
// LineRenderer and TextMesh in their own headers), and what they share.
//
// What it does: a renderer has a shared material (one object shared by every renderer given it)
// or, after material() is first called, its own copy; an optional property block whose values
// win over the material's; a sorting order within its render queue; world bounds. Enabled
// renderers on active objects are drawn by every camera whose culling mask has their object's
// layer (see scene_renderer.h for the order).
// What it does not do: lighting, shadows, sub-meshes (one material per renderer).
//
//   auto* r = object->add_component<MeshRenderer>();
//   object->add_component<MeshFilter>()->mesh = mesh;
//   r->set_shared_material(earth_material);
//   r->material()->set_float("_CurHour", 12);   // makes r's own copy first
//   PropertyBlock block; block.set_color("_Color", Color::red()); r->set_property_block(block);
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mat4.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/property_sheet.h"

namespace qv::engine {

class Camera;
class Mesh;
class Texture;

class Renderer : public Component {
 public:
  ~Renderer() override;

  // The material drawn with; null means the renderer's default (sprite, line, text or unlit).
  const std::shared_ptr<Material>& shared_material() const { return material_; }
  void set_shared_material(std::shared_ptr<Material> m);
  // This renderer's own material: a copy of the shared one, made on first call.
  const std::shared_ptr<Material>& material();
  void set_material(std::shared_ptr<Material> m) { set_shared_material(std::move(m)); }
  // What a draw uses: the set material, else default_material().
  Material* effective_material() const;

  // Debug builds log a value of the block that is not finite, naming this renderer's object.
  void set_property_block(const PropertyBlock& block);
  void get_property_block(PropertyBlock& out) const { out = block_; }
  bool has_property_block() const { return !block_.empty(); }
  void clear_property_block() { block_.clear(); }

  int sorting_order = 0;

  // World-space axis-aligned bounds of what the renderer draws.
  Bounds bounds() const;
  virtual Bounds local_bounds() const = 0;

  // For the scene renderer: geometry in object space (or world space when geometry_in_world()),
  // ready for `camera`; null when there is nothing to draw.
  virtual const Mesh* geometry(const Camera& camera) = 0;
  virtual bool geometry_in_world() const { return false; }
  // Renderers with small, rebuilt-per-change geometry are merged with neighbours that share
  // material and texture; the merged draw gets an identity object matrix.
  virtual bool batchable() const { return true; }
  // The texture this renderer adds as "_MainTex" (a sprite's, a font atlas), or null.
  virtual const std::shared_ptr<Texture>* implicit_texture() const { return nullptr; }
  // Values the draw reads before the material's: the property block with the implicit texture.
  const PropertySheet* draw_block() const;

  uint64_t serial() const { return serial_; }
  static const std::vector<Renderer*>& all();

 protected:
  Renderer();
  Renderer(const Renderer& other);
  virtual Material* default_material() const;
  void on_enable() final;
  void on_disable() final;
  // Called when something a draw_block() depends on changed.
  void refresh_draw_block() const;

 private:
  std::shared_ptr<Material> material_;
  bool own_material_ = false;
  PropertyBlock block_;
  mutable PropertySheet combined_;
  mutable const Texture* combined_texture_ = nullptr;
  mutable bool combined_dirty_ = true;
  uint64_t serial_;
  int registry_index_ = -1;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
 public:
  Bounds local_bounds() const override;
  const Mesh* geometry(const Camera& camera) override;
  bool batchable() const override { return false; }

 protected:
  Material* default_material() const override;
};

// The engine's default materials, both on the unlit shader: sprites, lines and text in the
// Transparent queue (blended), meshes in the shader's opaque one. Shared; null shader when the
// shader files are missing.
const std::shared_ptr<Material>& default_sprite_material();
const std::shared_ptr<Material>& default_unlit_material();

}  // namespace qv::engine
