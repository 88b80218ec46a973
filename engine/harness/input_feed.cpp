/*
 * Passes each event straight to Input, turning top-left positions into bottom-left ones on the
 * way; pausing goes to the world instead.
 */
#include "engine/harness/input_feed.h"

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace qv::engine {
namespace {

// Input counts from the bottom-left corner.
Vec2 flip(Vec2 at) {
  // With a screen height of 1000, y 200 becomes 800. The height is read at each call, so a resize
  // takes effect at once.
  return {at.x, static_cast<float>(Application::screen_height()) - at.y};
}

}  // namespace

void InputFeed::pointer_down(Vec2 at) {
  Input::press_pointer(flip(at));
}
void InputFeed::pointer_move(Vec2 at) {
  Input::move_pointer(flip(at));
}
void InputFeed::pointer_up(Vec2 at) {
  Input::release_pointer(flip(at));
}
void InputFeed::touch_down(int64_t id, Vec2 at) {
  Input::touch_began(id, flip(at));
}
void InputFeed::touch_move(int64_t id, Vec2 at) {
  Input::touch_moved(id, flip(at));
}
void InputFeed::touch_up(int64_t id, Vec2 at) {
  Input::touch_ended(id, flip(at));
}
void InputFeed::wheel(Vec2 at, float notches) {
  // The pointer moves first, so the scroll belongs to the place given.
  Input::move_pointer(flip(at));
  Input::add_scroll({0, notches});
}
void InputFeed::key(Key key, bool down) {
  down ? Input::press_key(key) : Input::release_key(key);
}
void InputFeed::text(const std::string& utf8) {
  Input::add_text(utf8);
}

void InputFeed::pause(bool paused) {
  if (World::exists()) World::current().set_paused(paused);
}

}  // namespace qv::engine
