#include "shell/app_event_listener.h"

#include "engine/core/world.h"

namespace qv {

bool AppEventListener::alive() const {
  if (!component_) return true;
  // Looked up by id, so a freed object (or one whose memory now holds another) is never touched.
  engine::Object* owner =
      engine::World::exists() ? engine::World::current().find_object(owner_id_) : nullptr;
  if (!owner) return false;
  for (const auto& c : owner->components())
    if (c.get() == component_) return true;
  return false;
}

}  // namespace qv
