/*
 * Creates, copies, finds and switches objects, leaving destruction and component activation to the
 * world. Creation and lookup use the current world, while an existing object works through the
 * world pointer it was built with. Copying takes two passes: clone_tree() builds the tree and
 * records what became what, then instantiate() remaps the new components. Both set_active() and
 * attach() rely on active_in_hierarchy() to decide whether components are switched.
 */
#include "engine/core/object.h"

#include "engine/core/clone_map.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qv::engine {

namespace {
// Starts at 1 because ObjectRef uses 0 for no object.
uint64_t next_object_id = 1;
}  // namespace

Object::Object(World& world, std::string name)
    : world_(&world), id_(next_object_id++), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Object* Object::create(std::string name, Object* parent) {
  return World::current().create_object(std::move(name), parent);
}

Object* Object::clone_tree(const Object& original, Object* parent, CloneMap& map,
                           std::vector<Component*>& made) {
  Object* copy = Object::create(original.name(), nullptr);
  copy->set_tag(original.tag());
  copy->set_layer(original.layer());
  // Set before any component is attached, so attach() does not activate the components of an
  // inactive copy.
  copy->set_active(original.active_self());
  if (parent) copy->transform().set_parent(&parent->transform(), false);
  const Transform& from = original.transform();
  // Local values are written after parenting, so they end up equal to the original's whatever
  // set_parent() did to them.
  copy->transform().set_local_position(from.local_position());
  copy->transform().set_local_rotation(from.local_rotation());
  copy->transform().set_local_scale(from.local_scale());
  map.add(&original, copy);
  for (auto& component : original.components()) {
    std::unique_ptr<Component> c = component->clone_component();
    map.add(component.get(), c.get());
    made.push_back(c.get());
    copy->add_component(std::move(c));
  }
  for (Transform* child : from.children())
    clone_tree(child->object(), copy, map, made);
  return copy;
}

Object* Object::instantiate(const Object& original, Object* parent) {
  World& world = World::current();
  World::Batch batch(world);
  CloneMap map;
  std::vector<Component*> made;
  Object* root = clone_tree(original, parent, map, made);
  root->set_name(original.name() + "(Clone)");
  // Remapping waits for the whole tree, since a component may refer to something that is cloned
  // after it.
  for (Component* c : made)
    c->remap(map);
  return root;
}

void Object::destroy(Object* object) {
  if (object) object->world_->mark_destroy(object);
}

void Object::destroy(Component* component) {
  if (component) component->object().world_->mark_destroy(component);
}

Object* Object::find(std::string_view name) {
  for (auto& o : World::current().objects())
    if (o->name_ == name && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

Object* Object::find_with_tag(std::string_view tag) {
  for (auto& o : World::current().objects())
    if (o->tag_ == tag && o->active_in_hierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> Object::find_all_with_tag(std::string_view tag) {
  std::vector<Object*> out;
  for (auto& o : World::current().objects())
    if (o->tag_ == tag && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

void Object::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::warning("layer out of range for " + name_ + ": " + std::to_string(layer));
    return;
  }
  layer_ = layer;
}

bool Object::active_in_hierarchy() const {
  for (const Object* o = this; o; o = o->parent())
    if (!o->active_self_) return false;
  return true;
}

void Object::set_active(bool active) {
  if (active == active_self_) return;
  // Read before the flag changes, so that on_hierarchy_changed() can compare. Under an inactive
  // parent the state is false before and after, and no component is switched.
  bool was = active_in_hierarchy();
  active_self_ = active;
  on_hierarchy_changed(was);
}

bool Object::kept_across_loads() const {
  // Only the root's flag counts; one set on a child has no effect while it has a parent.
  const Object* root = &transform_.root_const()->object();
  return root->kept_across_loads_;
}

Object* Object::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->object() : nullptr;
}

Object* Object::child(int index) const {
  Transform* c = transform_.child(index);
  return c ? &c->object() : nullptr;
}

bool Object::send_message(std::string_view method, const std::string& text) {
  bool answered = false;
  // Indexing with a fresh size() each pass stays valid if a handler adds components, and those
  // receive the message too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    try {
      // The call stands left of || so that an earlier answer does not short-circuit it away.
      answered = c->on_message(method, text) || answered;
    } catch (const std::exception& e) {
      // A component that throws counts as having answered, and the remaining ones still get the
      // message.
      answered = true;
      Log::error(c->type_name() + "." + std::string(method) + ": " + e.what());
    }
  }
  return answered;
}

void Object::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  // A component added to an object already marked for destruction takes over the mark.
  if (destroy_pending_) c->destroy_pending_ = true;
  components_.push_back(std::move(component));
  world_->register_component(c);
  // Activation comes last, once the component knows its object, is stored and is registered.
  if (active_in_hierarchy()) world_->activate(c);
}

void Object::on_hierarchy_changed(bool was_active) {
  bool now = active_in_hierarchy();
  if (now == was_active) return;
  // Only the subtree whose own flags allow it changes state.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now)
      world_->activate(c);
    else
      world_->deactivate(c);
  }
  // Loops over a copy, so changes to the child list during the recursion cannot invalidate the
  // iteration. A child whose own flag is set shares its parent's state, so was_active holds for it
  // too.
  for (Transform* child : std::vector<Transform*>(transform_.children()))
    if (child->object().active_self_) child->object().on_hierarchy_changed(was_active);
}

}  // namespace qv::engine
