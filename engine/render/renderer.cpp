/*
 * Keeps the list of enabled renderers and works out what each one draws with: its material, its
 * block of overriding values and its world bounds. Enabling adds a renderer to the registry and
 * disabling or destroying takes it out, and the scene renderer walks that list through all(). The
 * material is shared until material() makes a private copy, and a renderer without one falls back
 * to a default material built on first use.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace qv::engine {
namespace {

std::vector<Renderer*>& registry() {
  static std::vector<Renderer*> r;
  return r;
}
uint64_t next_serial = 1;

}  // namespace

Renderer::Renderer() : serial_(next_serial++) {}

// A copy of a renderer with its own material gets its own copy too, so editing one does not change
// the other; a shared material stays shared. The registry index is not copied: the new renderer
// starts at -1, outside the registry, with a serial of its own.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sorting_order(other.sorting_order),
      material_(other.own_material_ && other.material_
                    ? std::make_shared<Material>(*other.material_)
                    : other.material_),
      own_material_(other.own_material_),
      block_(other.block_),
      serial_(next_serial++) {}

Renderer::~Renderer() {
  // The registry holds plain pointers, so this one must go before the object does. Calling it
  // again after an earlier disable does nothing.
  on_disable();
}

void Renderer::on_enable() {
  if (registry_index_ >= 0) return;
  registry_index_ = static_cast<int>(registry().size());
  registry().push_back(this);
}

// Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C] leaves
// [C, B]. The registry order therefore changes, and draw ties are settled by serial() instead.
void Renderer::on_disable() {
  if (registry_index_ < 0) return;
  auto& r = registry();
  Renderer* last = r.back();
  r[registry_index_] = last;
  last->registry_index_ = registry_index_;
  r.pop_back();
  // Must come after the write through `last`, which is this same renderer when it stands at the
  // end.
  registry_index_ = -1;
}

const std::vector<Renderer*>& Renderer::all() {
  return registry();
}

void Renderer::set_shared_material(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  // Clearing the flag makes the next material() call copy the newly given material rather than
  // hand it out for editing.
  own_material_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!own_material_) {
    Material* base = material_ ? material_.get() : default_material();
    // `base` may point into the old material_; the copy is finished before the assignment releases
    // it.
    material_ = base ? std::make_shared<Material>(*base) : std::make_shared<Material>();
    if (!material_->name().empty()) material_->set_name(material_->name() + " (Instance)");
    own_material_ = true;
  }
  return material_;
}

Material* Renderer::effective_material() const {
  return material_ ? material_.get() : default_material();
}

Material* Renderer::default_material() const {
  return default_sprite_material().get();
}

void Renderer::set_property_block(const PropertyBlock& block) {
  // The block is copied, so later changes to the caller's block have no effect until it is set
  // again.
  block_ = block;
  combined_dirty_ = true;
#ifndef NDEBUG
  check_finite(block_, "property block of " + object().name());
#endif
}

void Renderer::refresh_draw_block() const {
  combined_dirty_ = true;
}

const PropertySheet* Renderer::draw_block() const {
  const std::shared_ptr<Texture>* implicit = implicit_texture();
  // With no texture to add, the block is handed out directly, without building a combined sheet.
  if (!implicit || !*implicit) return block_.empty() ? nullptr : &block_;
  if (combined_dirty_ || combined_texture_ != implicit->get()) {
    combined_ = PropertySheet{};
    static const int main_tex = property_id("_MainTex");
    // Set before the block's entries are copied, so a "_MainTex" in the block replaces the
    // implicit texture.
    combined_.set_texture(main_tex, *implicit);
    for (auto& [id, v] : block_.entries()) {
      if (v.type == PropertyType::Texture)
        combined_.set_texture(id, v.texture);
      else if (v.type == PropertyType::FloatArray)
        combined_.set_float_array(id, v.array);
      else if (v.type == PropertyType::Matrix)
        combined_.set_matrix(id, v.matrix);
      else if (v.type == PropertyType::Int)
        combined_.set_int(id, static_cast<int>(v.vector.x));
      else if (v.type == PropertyType::Float)
        combined_.set_float(id, v.vector.x);
      else
        combined_.set_vector(id, v.vector);
    }
    combined_texture_ = implicit->get();
    combined_dirty_ = false;
  }
  return &combined_;
}

Bounds Renderer::bounds() const {
  Bounds local = local_bounds();
  if (geometry_in_world()) return local;
  Mat4 m = transform().local_to_world();
  Vec3 c = m.transform_point(local.center);
  Vec3 e{};
  // Extents of the box turned by the matrix: the absolute matrix times the extents.
  for (int row = 0; row < 3; ++row) {
    // A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0): row 0 gives 0*2 + 1*1 and row 1
    // gives 1*2 + 0*1. Absolute values keep extents positive under mirroring and rotation.
    float* out = row == 0 ? &e.x : row == 1 ? &e.y : &e.z;
    *out = std::fabs(m.m[0][row]) * local.extents.x + std::fabs(m.m[1][row]) * local.extents.y +
           std::fabs(m.m[2][row]) * local.extents.z;
  }
  return {c, e};
}

Bounds MeshRenderer::local_bounds() const {
  auto* f = object().get_component<MeshFilter>();
  return f && f->mesh ? f->mesh->bounds() : Bounds{};
}

const Mesh* MeshRenderer::geometry(const Camera&) {
  auto* f = object().get_component<MeshFilter>();
  // Null without a filter or mesh, which makes the scene renderer skip this renderer.
  return f ? f->mesh.get() : nullptr;
}

Material* MeshRenderer::default_material() const {
  return default_unlit_material().get();
}

const std::shared_ptr<Material>& default_sprite_material() {
  static const std::shared_ptr<Material> m = [] {
    // The unlit shader, drawn after the opaque queues and blended.
    auto mat = std::make_shared<Material>(Shader::find("unlit"));
    mat->set_name("Sprites-Default");
    mat->set_render_queue(render_queue::kTransparent);
    return mat;
  }();
  return m;
}

const std::shared_ptr<Material>& default_unlit_material() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>(Shader::find("unlit"));
    mat->set_name("Default-Unlit");
    return mat;
  }();
  return m;
}

}  // namespace qv::engine
