// The world: every object of the running program, and the frame that drives them.
//
// One world exists at a time (World::current()); objects and components reach it implicitly.
// step() runs one frame in this order:
//   1. Time and Input take the new frame's values; posted messages are delivered.
//   2. start() for every enabled component that has not started yet.
//   3. update() for every enabled component that had started (components that started in step 2
//      included; components made during this step wait for the next frame).
//   4. Routines whose time, next-frame or condition wait is over resume.
//   5. late_update() for the same components as in step 3.
//   6. The render hook (the renderer and the host's frame read-back).
//   7. Routines waiting for the end of the frame resume.
//   8. Objects and components marked for destruction are destroyed (on_disable, on_destroy).
//   9. A scene load requested during the frame takes place.
// Components are called in the order they were created. An exception thrown by a component's
// callback is logged and ends that call only.
//
//   ManualClock clock;
//   World world(clock);
//   SceneManager::load_scene("Main Scene");
//   for (;;) { clock.advance(1 / 60.0); world.step(); }
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/routine_scheduler.h"

namespace qv::engine {

class Clock;
class Component;
class Object;

class World {
 public:
  explicit World(const Clock& clock);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool exists() { return current_ != nullptr; }

  void step();
  void set_render_hook(std::function<void()> hook) { render_hook_ = std::move(hook); }
  // Focus lost (true) or regained (false): on_pause() for every awake component.
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  bool in_frame() const { return in_frame_; }

  // Safe from any thread: delivered at the start of the next frame to the active object with that
  // name; a message nobody answers is logged.
  void post_message(std::string object_name, std::string method, std::string text);

  // Loads a registered scene: at the end of the frame when called during one, else at once.
  void load_scene(const std::string& name);
  const std::string& active_scene() const { return active_scene_; }

  // The live object with that id, or none (destroyed objects are gone at the end of their frame).
  Object* find_object(uint64_t id) const;
  // Live objects in creation order.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  RoutineScheduler& routines() { return routines_; }

  // While a batch is open, awake()/on_enable() of new components wait until the outermost batch
  // closes, so a tree is complete (and configured) before any of it wakes. Scene builders and
  // instantiate() build inside one.
  class Batch {
   public:
    explicit Batch(World& world) : world_(world) { ++world_.batch_depth_; }
    ~Batch() { world_.close_batch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& world_;
  };

 private:
  friend class Object;
  friend class Component;

  Object* create_object(std::string name, Object* parent);
  void register_component(Component* c);
  void activate(Component* c);
  void deactivate(Component* c);
  void enable_changed(Component* c);
  void mark_destroy(Object* o);
  void mark_destroy(Component* c);
  void destroy_marked();
  void unload_scene_objects();
  void close_batch();
  void deliver_messages();
  template <class F>
  void guarded(Component* c, const char* what, F&& f);

  static World* current_;

  const Clock& clock_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::unordered_map<uint64_t, Object*> objects_by_id_;
  std::vector<Component*> components_;
  std::vector<Component*> pending_activation_;
  bool destroy_requested_ = false;
  int batch_depth_ = 0;
  bool in_frame_ = false;
  bool paused_ = false;
  std::function<void()> render_hook_;
  RoutineScheduler routines_;
  std::string active_scene_;
  std::string pending_scene_;

  struct Message {
    std::string object, method, text;
  };
  std::mutex messages_mutex_;
  std::vector<Message> messages_;
};

}  // namespace qv::engine
