// Listener lists of the interface's widgets (clicked, value changed, end edit). Listeners are
// called in the order they were added; a listener added while the event runs waits for the next.
//
//   button->on_click.add([] { Log::info("pressed"); });
//   toggle->on_value_changed.add([](bool on) { ... });
#pragma once

#include <functional>
#include <vector>

namespace qv::engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void add(Listener listener) { listeners_.push_back(std::move(listener)); }
  void remove_all() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }
  void invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& l : snapshot)
      l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace qv::engine
