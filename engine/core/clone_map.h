// The correspondence between an original object tree and its clone, handed to Component::remap().
//
//   void remap(const CloneMap& map) override { label = map.map(label); target = map.map(target); }
#pragma once

#include <type_traits>
#include <unordered_map>

namespace qv::engine {

class Component;
class Object;

class CloneMap {
 public:
  void add(const Object* original, Object* clone) { objects_[original] = clone; }
  void add(const Component* original, Component* clone) { components_[original] = clone; }

  // The clone's counterpart of `original`, or `original` itself when it lies outside the tree.
  Object* map(Object* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }
  template <class T>
  requires std::is_base_of_v<Component, T> T* map(T* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : dynamic_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace qv::engine
