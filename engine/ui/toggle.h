// A toggle: on or off, switched by a click; its graphic (a check mark) shows while it is on.
// In a group, switching one on switches the others off: the one switched off is told first, then
// the one switched on. A group that does not allow switching off keeps its last toggle on.
//
//   toggle->group = group;
//   toggle->on_value_changed.add([](bool on) { ... });
//   toggle->set_is_on(true);
#pragma once

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv::engine {

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public PointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // shown while on
  ToggleGroup* group = nullptr;
  UiEvent<bool> on_value_changed;

  bool is_on() const { return is_on_; }
  void set_is_on(bool on) { set(on, true); }
  // Changes the state without telling the listeners.
  void set_is_on_without_notify(bool on) { set(on, false); }

  void on_pointer_click(const PointerEvent& e) override;

  // The enabled toggles of a group, in the order they were enabled.
  static std::vector<Toggle*> in_group(const ToggleGroup* group);

 protected:
  void on_enable() override;
  void on_disable() override;
  void remap(const CloneMap& map) override;

 private:
  void set(bool on, bool notify);
  void show();
  bool is_on_ = false;
};

}  // namespace qv::engine
