// The base of the widgets a user presses: interactable or not, and how its target graphic shows its
// state (normal, highlighted under the pointer, pressed, selected, disabled) — by tint or by
// sprite.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_handlers.h"

namespace qv::engine {

class Graphic;
class Sprite;

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerHoverHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  enum class Transition { None, ColorTint, SpriteSwap };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Graphic* target_graphic = nullptr;  // an Image for sprite swaps
  struct Colors {
    Color normal = Color::white();
    Color highlighted = Color::rgba(245, 245, 245);
    Color pressed = Color::rgba(200, 200, 200);
    Color selected = Color::rgba(245, 245, 245);
    Color disabled = Color::rgba(200, 200, 200, 128);
  } colors;
  struct Sprites {
    const Sprite* highlighted = nullptr;
    const Sprite* pressed = nullptr;
    const Sprite* selected = nullptr;
    const Sprite* disabled = nullptr;
  } sprites;

  // Interactable and under no canvas group that says otherwise.
  bool is_interactable() const;
  State state() const;
  bool is_selected() const { return selected_; }

  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_pointer_enter(const PointerEvent& e) override;
  void on_pointer_exit(const PointerEvent& e) override;
  // Called by the event system when it becomes or stops being the current selection.
  virtual void on_select() { selected_ = true; }
  virtual void on_deselect() { selected_ = false; }

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void awake() override;
  void late_update() override;
  void remap(const CloneMap& map) override;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  const Sprite* normal_sprite_ = nullptr;
};

}  // namespace qv::engine
