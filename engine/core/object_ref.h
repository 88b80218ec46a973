// A reference to an object that knows when the object is gone: get() is null once it has been
// destroyed, even if its memory is reused.
//
//   ObjectRef selected = button_object;
//   if (Object* o = selected.get()) o->set_active(false);
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace qv::engine {

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* o) : id_(o ? o->id() : 0) {}  // NOLINT: converts like a pointer
  Object* get() const {
    return id_ && World::exists() ? World::current().find_object(id_) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

 private:
  uint64_t id_ = 0;
};

}  // namespace qv::engine
