// A listener of the app's event hub: a parameterless static function, or a member function bound
// to an object. Two listeners are equal when they call the same function on the same object, which
// is what lets a component take out exactly the registration it put in.
//
//   AppEventListener a = AppEventListener::bind<&DirectionBar::RefreshButtons>(this);
//   AppEventListener b = &SomeStaticFunction;
//   a();   // calls this->RefreshButtons()
//
// A component must still take itself out when it is destroyed. If one forgets, its listener is not
// called once the component is gone (alive() turns false) instead of calling into freed memory;
// bind a component from its own callbacks, when it is on its object.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

// A parameterless callback: a static function, or a member function bound to an object. Two
// listeners are equal when they call the same function on the same object.
class AppEventListener {
 public:
  AppEventListener(void (*function)()) : function_(function) {}

  template <auto Method, class T>
  static AppEventListener bind(T* object) {
    AppEventListener l;
    l.object_ = const_cast<void*>(static_cast<const void*>(object));
    l.thunk_ = [](void* o) { (static_cast<T*>(o)->*Method)(); };
    l.method_ = &MethodId<Method>::id;
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      l.component_ = static_cast<const engine::Component*>(object);
      l.owner_id_ = l.component_->object().id();
    }
    return l;
  }

  void operator()() const {
    if (thunk_)
      thunk_(object_);
    else if (function_)
      function_();
  }
  bool operator==(const AppEventListener& o) const {
    return object_ == o.object_ && function_ == o.function_ && method_ == o.method_;
  }
  const void* target() const { return object_; }
  // False once a component it is bound to has been destroyed.
  bool alive() const;

 private:
  AppEventListener() = default;
  // One distinct address per member function, so listeners compare by the function they call.
  template <auto Method>
  struct MethodId {
    static constexpr char id = 0;
  };

  void* object_ = nullptr;
  void (*function_)() = nullptr;
  void (*thunk_)(void*) = nullptr;
  const void* method_ = nullptr;
  const engine::Component* component_ = nullptr;
  uint64_t owner_id_ = 0;
};

}  // namespace qv
