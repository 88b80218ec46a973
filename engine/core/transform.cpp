/*
 * Computes world placement by walking parent_ links and converts world values back to local ones
 * when they are set. Only local values are stored, so each setter goes through the parent's
 * current placement. Re-parenting and sibling moves edit the parent's children_ list, which must
 * stay in step with parent_.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace qv::engine {

Vec3 Transform::position() const {
  return parent_ ? parent_->local_to_world().transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 world) {
  local_position_ = parent_ ? parent_->world_to_local().transform_point(world) : world;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(const Quat& world) {
  // Inverse of rotation(): parent * (inverse(parent) * world) gives back `world`.
  local_rotation_ = parent_ ? parent_->rotation().inverse() * world : world;
}

Vec3 Transform::lossy_scale() const {
  Vec3 s = local_scale_;
  for (Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->local_scale_.x;
    s.y *= p->local_scale_.y;
    s.z *= p->local_scale_.z;
  }
  return s;
}

void Transform::rotate(Vec3 degrees, bool world_axes) {
  Quat q = Quat::euler(degrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (world_axes)
    set_rotation(q * rotation());
  else
    local_rotation_ = local_rotation_ * q;
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::angle_axis(degrees, axis);
  // Rotates the offset from the point: with the point at the origin, {1, 0, 0} turned 180 degrees
  // about y ends at {-1, 0, 0}. The object's own rotation is turned separately below.
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::translate(Vec3 delta, bool world_axes) {
  set_position(position() + (world_axes ? delta : rotation() * delta));
}

Mat4 Transform::local_matrix() const {
  return Mat4::trs(local_position_, local_rotation_, local_scale_);
}

Mat4 Transform::local_to_world() const {
  return parent_ ? parent_->local_to_world() * local_matrix() : local_matrix();
}

void Transform::set_parent(Transform* parent, bool keep_world) {
  // is_child_of() follows the new parent's chain upwards; accepting a descendant would close a
  // loop and the parent walks would never end.
  if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) return;
  // World values and the active state must be read before detach(), which changes the chain they
  // derive from.
  Vec3 world_position = position();
  Quat world_rotation = rotation();
  Vec3 world_scale = lossy_scale();
  bool was_active = object_->active_in_hierarchy();
  detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    set_position(world_position);
    set_rotation(world_rotation);
    // World scale 2 under a parent scale of 4 becomes local 0.5; an axis the parent scales to zero
    // gets 0 instead of a division by zero.
    Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3{1, 1, 1};
    local_scale_ = {ps.x != 0 ? world_scale.x / ps.x : 0, ps.y != 0 ? world_scale.y / ps.y : 0,
                    ps.z != 0 ? world_scale.z / ps.z : 0};
  }
  object_->on_hierarchy_changed(was_active);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return t;
}

const Transform* Transform::root_const() const {
  const Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return t;
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < child_count() ? children_[index] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->object().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // "a/b" leaves "b" for the next round. A trailing slash leaves nothing, so "a/" finds the same
    // child as "a".
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // Still being at the start means the path was empty, which counts as not found.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::is_child_of(const Transform& ancestor) const {
  // The walk begins at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

int Transform::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::set_sibling_index(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index applies to the list without this child: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::set_as_last_sibling() {
  // The count is one past the last place once this child is removed, and the clamp brings it back.
  if (parent_) set_sibling_index(parent_->child_count());
}

void Transform::detach() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  parent_ = nullptr;
}

}  // namespace qv::engine
