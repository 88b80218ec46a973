// Where an object is: local position, rotation and scale under its parent, and its ordered
// children.
//
// Rotations are stored as quaternions and read or written as Euler degrees (see quat.h for the
// order). World values are computed through the parent chain on every call; nothing is cached, so a
// change anywhere in the chain is seen at once. Sibling order is the order of `children()` and is
// the draw order of interface elements.
//
//   t.set_local_position({0, 2, 0});
//   t.set_local_euler_angles({0, 0, 45});
//   Vec3 p = t.position();                 // world
//   t.set_parent(&other.transform());      // keeps the world position
//   t.set_sibling_index(0);
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/core/quat.h"
#include "engine/core/vec.h"

namespace qv::engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *object_; }

  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q) { local_rotation_ = q; }
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 degrees) { local_rotation_ = Quat::euler(degrees); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }

  Vec3 position() const;
  void set_position(Vec3 world);
  Quat rotation() const;
  void set_rotation(const Quat& world);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
  // The product of the scales up the chain, ignoring rotation.
  Vec3 lossy_scale() const;

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  // Turns by Euler degrees about the local axes (relative to self) or the world axes.
  void rotate(Vec3 degrees, bool world_axes = false);
  // Turns about a world axis through a world point, moving the position with it.
  void rotate_around(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 delta, bool world_axes = false);

  Mat4 local_matrix() const;
  Mat4 local_to_world() const;
  Mat4 world_to_local() const { return local_to_world().inverse(); }
  Vec3 transform_point(Vec3 local) const { return local_to_world().transform_point(local); }
  Vec3 inverse_transform_point(Vec3 world) const { return world_to_local().transform_point(world); }
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  // Re-parents as the last child; `keep_world` keeps the world position, rotation and scale.
  void set_parent(Transform* parent, bool keep_world = true);
  Transform* root();
  const Transform* root_const() const;
  const std::vector<Transform*>& children() const { return children_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  // The first direct child with that name, or a path "a/b/c" through direct children.
  Transform* find(std::string_view path) const;
  bool is_child_of(const Transform& ancestor) const;

  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_first_sibling() { set_sibling_index(0); }
  void set_as_last_sibling();

 private:
  friend class Object;
  friend class World;
  void detach();

  Object* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace qv::engine
