/*
 * Owns the objects and drives their components through frames, calling component code inside
 * guarded() so that one failure does not stop the rest. New components enter through
 * register_component() and wake through activate(), at once or when the outermost batch closes.
 * The flags awoken_, live_, started_ and destroy_pending_ decide which callbacks a component still
 * gets. Destruction has two phases: mark_destroy() only sets flags, and destroy_marked() later
 * runs the callbacks and frees memory. Component lists therefore do not shrink while step() walks
 * them.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace qv::engine {

World* World::current_ = nullptr;

World::World(const Clock& clock) : clock_(clock) {
  // The clock is kept by reference and handed to Time by address, so it must outlive the world.
  assert(!current_ && "one world at a time");
  current_ = this;
  Time::reset(&clock_);
  Input::reset();
}

World::~World() {
  // Everything goes, kept objects too; callbacks still see a complete world while it happens.
  for (auto& o : objects_)
    if (!o->transform().parent()) mark_destroy(o.get());
  destroy_marked();
  current_ = nullptr;
  Time::reset(nullptr);
}

World& World::current() {
  assert(current_ && "no world exists");
  return *current_;
}

// Callers set the state flag before calling this, so a callback that throws counts as done and is
// not tried again.
template <class F>
void World::guarded(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::error(c->type_name() + "." + what + ": " + e.what());
  } catch (...) {
    Log::error(c->type_name() + "." + what + ": unknown error");
  }
}

void World::step() {
  in_frame_ = true;
  Time::begin_frame();
  Input::begin_frame();
  deliver_messages();

  // Callbacks may add components and make the vector reallocate, hence indexes rather than
  // iterators. The size is read again each round, so a component added by a start() can still
  // start in this frame.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->live_ && !c->started_) {
      c->started_ = true;
      guarded(c, "start", [c] { c->start(); });
    }
  }
  // Fixed after the starts: components added from here on lie beyond n and are skipped by both
  // loops below.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_) guarded(c, "update", [c] { c->update(); });
  }
  routines_.resume_waiting();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_) guarded(c, "late_update", [c] { c->late_update(); });
  }
  // Calling an empty std::function throws, so a world without a renderer needs this test.
  if (render_hook_) render_hook_();
  routines_.resume_end_of_frame();
  destroy_marked();
  in_frame_ = false;
  // in_frame_ must be false by now, or load_scene() would only store the name again. The exchange
  // empties pending_scene_ first, so the load does not repeat next frame.
  if (!pending_scene_.empty()) load_scene(std::exchange(pending_scene_, {}));
}

void World::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // Disabled components are told too, as long as they have had their awake().
    if (c->awoken_ && !c->destroy_pending_)
      guarded(c, "on_pause", [c, paused] { c->on_pause(paused); });
  }
}

void World::post_message(std::string object_name, std::string method, std::string text) {
  std::lock_guard lock(messages_mutex_);
  messages_.push_back({std::move(object_name), std::move(method), std::move(text)});
}

void World::deliver_messages() {
  std::vector<Message> batch;
  {
    // Only the swap happens under the lock. A receiver may call post_message() without
    // deadlocking, and its message arrives in the next frame.
    std::lock_guard lock(messages_mutex_);
    batch.swap(messages_);
  }
  for (auto& m : batch) {
    Object* target = Object::find(m.object);
    if (!target || !target->send_message(m.method, m.text))
      Log::warning("message " + m.method + " to " + m.object + " has no receiver");
  }
}

void World::load_scene(const std::string& name) {
  // Looked up before deferring, so an unknown name is logged right away and does not replace a
  // scene already pending. Of several valid requests in one frame, the last wins.
  const SceneManager::Builder* builder = SceneManager::builder(name);
  if (!builder) {
    Log::error("no scene named " + name);
    return;
  }
  if (in_frame_) {
    pending_scene_ = name;
    return;
  }
  unload_scene_objects();
  active_scene_ = name;
  // Holds back awake() until the builder has returned; the batch closes when this function ends.
  Batch batch(*this);
  (*builder)();
}

// Only roots are examined, since marking one marks its whole subtree. The kept flag of a child
// therefore has no effect, and children of a kept root stay with it.
void World::unload_scene_objects() {
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->kept_across_loads_) mark_destroy(o.get());
  destroy_marked();
}

Object* World::find_object(uint64_t id) const {
  auto it = objects_by_id_.find(id);
  return it == objects_by_id_.end() ? nullptr : it->second;
}

Object* World::create_object(std::string name, Object* parent) {
  objects_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
  Object* o = objects_.back().get();
  // This index holds plain pointers into objects_, so both must change together; destroy_marked()
  // removes the entry with the object.
  objects_by_id_[o->id()] = o;
  if (parent) o->transform().set_parent(&parent->transform(), false);
  return o;
}

void World::register_component(Component* c) {
  components_.push_back(c);
}

// awake() runs once, even for a disabled component. enabled_ is read after it, so a component that
// disables itself in awake() gets no on_enable(); live_ prevents a second on_enable() if awake()
// already caused one.
void World::activate(Component* c) {
  if (batch_depth_ > 0) {
    pending_activation_.push_back(c);
    return;
  }
  if (c->destroy_pending_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    guarded(c, "awake", [c] { c->awake(); });
  }
  if (c->enabled_ && !c->live_ && c->object().active_in_hierarchy()) {
    c->live_ = true;
    guarded(c, "on_enable", [c] { c->on_enable(); });
  }
}

void World::deactivate(Component* c) {
  routines_.stop_owned_by(c);
  if (c->live_) {
    c->live_ = false;
    guarded(c, "on_disable", [c] { c->on_disable(); });
  }
}

// Before awake() nothing happens here, because activate() reads enabled_ itself. Unlike
// deactivate(), this does not stop the component's routines.
void World::enable_changed(Component* c) {
  if (!c->awoken_ || !c->object().active_in_hierarchy()) return;
  if (c->enabled_ && !c->live_) {
    c->live_ = true;
    guarded(c, "on_enable", [c] { c->on_enable(); });
  } else if (!c->enabled_ && c->live_) {
    c->live_ = false;
    guarded(c, "on_disable", [c] { c->on_disable(); });
  }
}

void World::close_batch() {
  // With two nested batches the inner close takes the depth from 2 to 1 and returns. The depth
  // must reach 0 before activate() is called, or it would queue the components again.
  if (--batch_depth_ > 0) return;
  std::vector<Component*> pending;
  pending.swap(pending_activation_);
  for (Component* c : pending)
    if (c->object().active_in_hierarchy()) activate(c);
}

void World::mark_destroy(Object* o) {
  if (o->destroy_pending_) return;
  o->destroy_pending_ = true;
  for (auto& c : o->components_)
    c->destroy_pending_ = true;
  for (Transform* child : o->transform().children())
    mark_destroy(&child->object());
  destroy_requested_ = true;
}

void World::mark_destroy(Component* c) {
  c->destroy_pending_ = true;
  destroy_requested_ = true;
}

void World::destroy_marked() {
  // Callbacks may mark more for destruction; what they mark is handled in the next round.
  while (destroy_requested_) {
    // Cleared before the callbacks, so that a mark made by one of them is noticed by the loop
    // condition.
    destroy_requested_ = false;
    // A separate list, because callbacks may add to components_. Every callback of the round runs
    // before anything is freed, so on_destroy() can still reach the other doomed components.
    std::vector<Component*> doomed;
    for (Component* c : components_)
      if (c->destroy_pending_) doomed.push_back(c);
    for (Component* c : doomed) {
      routines_.stop_owned_by(c);
      if (c->live_) {
        c->live_ = false;
        guarded(c, "on_disable", [c] { c->on_disable(); });
      }
      if (c->awoken_) guarded(c, "on_destroy", [c] { c->on_destroy(); });
    }
    // Sorted by address for the binary search, and only now, because the callbacks above had to
    // run in creation order.
    std::sort(doomed.begin(), doomed.end());
    auto is_doomed = [&](const Component* c) {
      return std::binary_search(doomed.begin(), doomed.end(), c);
    };
    // The plain pointers go first; erasing from o->components_ below frees the components
    // themselves.
    std::erase_if(components_, is_doomed);
    std::erase_if(pending_activation_, is_doomed);
    for (auto& o : objects_) {
      std::erase_if(o->components_, [&](auto& c) { return is_doomed(c.get()); });
      if (!o->destroy_pending_) continue;
      if (!o->components_.empty()) {
        destroy_requested_ = true;  // a component added during the callbacks goes next round
        continue;
      }
      Transform& t = o->transform();
      // Unlinks the object from a parent that may survive, then clears its children's parent
      // pointers, since objects are freed one by one and a child may outlive its parent for a
      // moment.
      t.detach();
      for (Transform* child : t.children_)
        child->parent_ = nullptr;
      t.children_.clear();
    }
    std::erase_if(objects_, [this](auto& o) {
      if (!o->destroy_pending_ || !o->components_.empty()) return false;
      objects_by_id_.erase(o->id());
      return true;
    });
  }
}

}  // namespace qv::engine
