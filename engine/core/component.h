// Components: the behaviour attached to objects, called by the world at fixed moments of a frame.
//
// The lifecycle, in the order the world runs it (see world.h for the whole frame):
//   awake()          once, when the component first exists on an object that is active in the
//                    hierarchy (at once, or when the object is first activated; for objects made
//                    by a scene builder or a clone, after the whole tree is built);
//   on_enable()      right after awake(), and whenever it becomes enabled and active again;
//   start()          once, at the beginning of the first frame's update phase in which the
//                    component is enabled, before its first update();
//   update()         every frame, update phase, while enabled and active;
//   late_update()    every frame, late phase, after the routines have resumed;
//   on_disable()     when disabled, deactivated or about to be destroyed while enabled;
//   on_destroy()     once, when destroyed (deferred to the end of the frame), if it was awake;
//   on_pause(bool)   when the host loses (true) or regains (false) focus.
// Routines started by a component stop when it is destroyed or its object becomes inactive in the
// hierarchy; disabling the component alone does not stop them.
//
// A component type derives from Cloneable<Self> so object trees can be cloned: the copy keeps every
// field; remap() then points references into the original tree at the clone's counterparts.
//
//   class Spinner : public Cloneable<Spinner> {
//    public:
//     float speed = 90;
//     void update() override { transform().rotate({0, 0, speed * Time::delta_time()}); }
//   };
//   object->add_component<Spinner>()->speed = 45;
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace qv::engine {

class CloneMap;
class Object;
class Transform;
class World;

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;
  // True from the moment the component is marked for destruction.
  bool destroy_pending() const { return destroy_pending_; }

  // Runs the routine at once up to its first wait; it then resumes as its waits say.
  RoutineHandle start_routine(Routine routine);
  void stop_routine(RoutineHandle handle);
  void stop_all_routines();
  bool routine_running(RoutineHandle handle) const;

  // Named messages from outside the frame (the platform side's answers). Return true when the
  // method name is one this component answers.
  virtual bool on_message(std::string_view method, const std::string& text);

  // The readable type name, for log lines.
  std::string type_name() const;

 protected:
  Component() = default;
  // A copy carries the fields, never the attachment or the lifecycle state.
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_pause(bool /*paused*/) {}

  virtual std::unique_ptr<Component> clone_component() const = 0;
  // After a tree was cloned: swap references to objects and components of the original tree for
  // the clone's (map.map(ptr) leaves references outside the tree as they are).
  virtual void remap(const CloneMap& /*map*/) {}

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // on_enable() called and on_disable() not since
  bool started_ = false;
  bool destroy_pending_ = false;
};

// Supplies clone_component() for a component type that can be copied field by field.
template <class Self, class Base = Component>
class Cloneable : public Base {
 protected:
  using Base::Base;
  std::unique_ptr<Component> clone_component() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace qv::engine
