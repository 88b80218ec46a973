// Objects: named, tagged, layered holders of a transform and of components, owned by the world.
//
// An object is made with Object::create() inside the current world and lives until destroy() takes
// effect at the end of the frame (or the scene it belongs to is unloaded). Pointers to objects and
// components stay valid until then. An object is active in the hierarchy when it and all its
// parents are active; components of inactive objects receive no calls.
//
//   Object* sun = Object::create("Sun", parent);
//   sun->set_tag("Sun");
//   auto* r = sun->add_component<Marker>();
//   Object* copy = Object::instantiate(*sun, parent);   // the tree, its components and fields
//   Object::destroy(copy);                               // deferred to the end of the frame
//   Object* found = Object::find("Sun");                 // active objects only
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace qv::engine {

class CloneMap;
class World;

class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A new object in the current world, active, at the local origin of `parent` (or a root).
  static Object* create(std::string name, Object* parent = nullptr);
  // Clones `original` with its children (in order), components and fields; the clone's root is
  // named `original.name()` + "(Clone)" and placed under `parent` with the original's local values.
  static Object* instantiate(const Object& original, Object* parent = nullptr);
  // Marks the object and its subtree for destruction at the end of the frame.
  static void destroy(Object* object);
  // Marks one component for destruction at the end of the frame.
  static void destroy(Component* component);

  static Object* find(std::string_view name);
  static Object* find_with_tag(std::string_view tag);
  static std::vector<Object*> find_all_with_tag(std::string_view tag);

  // Unique in the process; never reused.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  // 0–31; see Layers for the names.
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);
  bool destroy_pending() const { return destroy_pending_; }

  // Objects kept across scene loads (only roots can be kept; a child follows its root).
  void keep_across_loads() { kept_across_loads_ = true; }
  bool kept_across_loads() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const;
  Object* child(int index) const;
  int child_count() const { return transform_.child_count(); }

  template <class T, class... Args>
  T* add_component(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    return raw;
  }
  // Attaches a component made elsewhere (a clone, a factory's product).
  Component* add_component(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
  }
  // The first component of type T (or derived from it); destroyed components still count until the
  // end of the frame.
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are searched only with `include_inactive`.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->object().get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent())
      if (T* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Sends a named message to every component of this object (see Component::on_message).
  // Returns true when one of them answers to `method`.
  bool send_message(std::string_view method, const std::string& text);

 private:
  friend class World;
  friend class Transform;

  Object(World& world, std::string name);
  void attach(std::unique_ptr<Component> component);
  static Object* clone_tree(const Object& original, Object* parent, CloneMap& map,
                            std::vector<Component*>& made);
  void on_hierarchy_changed(bool was_active);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (T* t : get_components<T>())
      out.push_back(t);
    for (Transform* c : transform_.children())
      c->object().collect_in_children<T>(out, include_inactive);
  }

  World* world_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool destroy_pending_ = false;
  bool kept_across_loads_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qv::engine
