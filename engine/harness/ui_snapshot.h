// UiSnapshot: the interface as a person sees it at one moment — every active element of the
// enabled canvases with its name path, kind, text, place on screen and state. Scripts tap
// elements by name through it, tests find them with it, and --dump-ui writes it as JSON; it is
// also where an accessibility tree starts.
//
// What it does:
//   - paths are the object names from the root of the hierarchy, joined by "/" ("Canvas/Window/
//     Year"); elements come in drawing order (later ones are drawn over earlier ones);
//   - kinds: input_field, toggle, slider, button, selectable (another pressable widget),
//     scroll_view, toggle_group, canvas, text, image, element (a plain rectangle);
//   - the text is what the element holds: a text's text, an input field's current text. Arabic is
//     held already shaped (presentation forms in visual order), so that is what shows here;
//   - rect is in window pixels (the screenshot's), x and y of the top-left corner, w and h;
//   - visible: on screen inside its masks, not faded out by a canvas group, and drawn with some
//     opacity when it has graphics; interactable: visible, takes the pointer (a widget that is
//     interactable, a scroll view) and under no canvas group that blocks it;
//   - toggles carry "on", input fields "focused", sliders "value".
// find() takes a name or a name path: a plain name matches the elements whose last segment is that
// name, a path with "/" matches the tail of the elements' paths segment by segment, and a leading
// "/" asks for the whole path. No match or several matches is an error that says which.
//
// World objects that take the pointer (the map's on-screen controls) join this list as entries of
// the same shape — a path from their root, a kind of their own, the rectangle the camera projects
// them to — collected beside the canvases; find() and the JSON work on entries, so such objects are
// found and tapped by name with nothing else to change. The texts drawn in the world (text meshes
// with a text, seen by the main camera) follow as entries of the kind "world_text": their text, the
// rectangle the camera projects them to, and visible when that lies on the screen, the text is not
// faded out and the camera draws its layer; they come last, by path and, along a path, from left
// to right, so a row of pieces (a clock's "08", ":", "00") reads in order.
// What it does not do: change anything; the objects are valid until the frame that destroys them
// ends.
//
//   UiSnapshot ui = UiSnapshot::take();
//   UiSnapshot::Found f = ui.find("Toggles/Planets");
//   if (!f.element) fail(f.error); else press(f.element->screen_rect.center());
//   write(ui.json());
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace qv::engine {

class Object;

struct UiElement {
  Object* object = nullptr;
  std::string path;
  std::string kind;
  std::optional<std::string> text;
  Rect rect;         // window pixels, top-left corner
  Rect screen_rect;  // the same place in Input's pixels (bottom-left origin)
  bool visible = false;
  bool interactable = false;
  std::optional<bool> on;
  std::optional<bool> focused;
  std::optional<float> value;

  // The last segment of the path.
  std::string_view name() const;
};

class UiSnapshot {
 public:
  static UiSnapshot take();

  const std::vector<UiElement>& elements() const { return elements_; }

  struct Found {
    const UiElement* element = nullptr;
    std::string error;  // when there is no element: why (none, or which ones match)
  };
  Found find(std::string_view name_or_path) const;

  // A JSON list, one element an entry and a line, in the order of elements().
  std::string json() const;

 private:
  std::vector<UiElement> elements_;
};

}  // namespace qv::engine
