/*
 * Edits text as code points in chars_, so that caret and anchor are plain indices, and mirrors it
 * as UTF-8 in text_. Being selected or deselected turns focus on and off; while focused, update()
 * applies the typed text first and the editing keys after it. Edits pass through changed(), which
 * re-encodes the text, refreshes the display through show() and notifies listeners only of a real
 * difference.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace qv::engine {

bool InputField::accepts(char32_t c, int at) const {
  // Control characters are refused for every content type, which keeps line breaks out of the
  // one-line text.
  if (c < 0x20 || c == 0x7f) return false;
  // Western, Arabic-Indic and Eastern Arabic-Indic digits; "." or the Arabic decimal separator.
  bool digit = (c >= '0' && c <= '9') || (c >= U'\u0660' && c <= U'\u0669') ||
               (c >= U'\u06F0' && c <= U'\u06F9');
  // Looks at what chars_ holds now, so callers clear it or erase the selection first: "-" typed
  // over a fully selected "-5" is then accepted.
  bool has_minus = chars_.find(U'-') != std::u32string::npos;
  bool has_point =
      chars_.find(U'.') != std::u32string::npos || chars_.find(U'\u066B') != std::u32string::npos;
  switch (content_type) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return digit || (c == '-' && at == 0 && !has_minus);
    case ContentType::DecimalNumber:
      return digit || (c == '-' && at == 0 && !has_minus) ||
             ((c == '.' || c == U'\u066B') && !has_point);
  }
  return false;
}

void InputField::set_text(const std::string& text) {
  set_text_without_notify(text);
  // Invoked even when the text is the same as before, unlike after a keyboard edit.
  on_value_changed.invoke(text_);
}

void InputField::set_text_without_notify(const std::string& text) {
  std::u32string typed = utf8::decode(text);
  chars_.clear();
  // Each character is judged against those already kept: "1.2.3" in a decimal field becomes
  // "1.23".
  for (char32_t c : typed)
    if (accepts(c, static_cast<int>(chars_.size())) &&
        (character_limit <= 0 || static_cast<int>(chars_.size()) < character_limit))
      chars_.push_back(c);
  caret_ = anchor_ = static_cast<int>(chars_.size());
  changed(false);
}

void InputField::on_select() {
  Selectable::on_select();
  // A field that is not interactable can be selected but gains no focus, so update() ignores the
  // keys.
  if (!is_interactable()) return;
  focused_ = true;
  anchor_ = 0;  // all of it selected, so typing replaces it
  caret_ = static_cast<int>(chars_.size());
}

void InputField::on_deselect() {
  Selectable::on_deselect();
  if (focused_) end_edit();
}

void InputField::start() {
  show();
}

void InputField::update() {
  if (!focused_) return;
  // Refreshed each frame while focused, because the caret blinks with time.
  show();
  if (!Input::text().empty()) insert(utf8::decode(Input::text()));
  bool shift = Input::key_held(Key::Shift);
  auto move = [&](int to) {
    caret_ = std::clamp(to, 0, static_cast<int>(chars_.size()));
    // With Shift held the anchor stays behind, so moving the caret extends the selection.
    if (!shift) anchor_ = caret_;
  };
  if (Input::key_down(Key::Backspace)) {
    if (caret_ != anchor_) {
      erase_selection();
    } else if (caret_ > 0) {
      chars_.erase(caret_ - 1, 1);
      caret_ = anchor_ = caret_ - 1;
    }
    // Called even if nothing was erased; changed() then finds no difference and stays silent.
    changed(true);
  }
  if (Input::key_down(Key::Delete)) {
    if (caret_ != anchor_)
      erase_selection();
    else if (caret_ < static_cast<int>(chars_.size()))
      chars_.erase(caret_, 1);
    changed(true);
  }
  if (Input::key_down(Key::Left)) move(caret_ - 1);
  if (Input::key_down(Key::Right)) move(caret_ + 1);
  if (Input::key_down(Key::Home)) move(0);
  if (Input::key_down(Key::End)) move(static_cast<int>(chars_.size()));
  if (Input::key_down(Key::Return)) {
    end_edit();
    // Clearing the selection does not call on_deselect(), so the edit is ended first. The check
    // leaves alone a selection that an end-edit listener has just moved elsewhere.
    if (EventSystem::current_selected() == &object()) EventSystem::set_selected(nullptr);
  }
}

void InputField::insert(const std::u32string& typed) {
  bool any = false;
  for (char32_t c : typed) {
    if (caret_ != anchor_) erase_selection();
    if (!accepts(c, caret_)) continue;
    if (character_limit > 0 && static_cast<int>(chars_.size()) >= character_limit) break;
    chars_.insert(chars_.begin() + caret_, c);
    caret_ = anchor_ = caret_ + 1;
    any = true;
  }
  if (any) changed(true);
}

void InputField::erase_selection() {
  // The caret may be on either side of the anchor. In "hello" with caret 4 and anchor 1 this
  // removes "ell" and leaves both at 1.
  int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  chars_.erase(lo, hi - lo);
  caret_ = anchor_ = lo;
}

void InputField::end_edit() {
  // Cleared before show(), which then hides the caret, and before the listeners run.
  focused_ = false;
  anchor_ = caret_;
  show();
  on_end_edit.invoke(text_);
}

void InputField::changed(bool notify) {
  std::string now = utf8::encode(chars_);
  bool different = now != text_;
  text_ = std::move(now);
  // Text and display are up to date before a listener can read them.
  show();
  if (notify && different) on_value_changed.invoke(text_);
}

void InputField::show() {
  if (text_component) {
    text_component->text = text_;
    // The caret blinks, half a second on and half off.
    bool lit = focused_ && std::fmod(Time::unscaled_time(), 1.0) < 0.5;
    text_component->caret = lit ? caret_ : -1;
  }
  if (placeholder) placeholder->object().set_active(text_.empty());
}

void InputField::remap(const CloneMap& map) {
  Selectable::remap(map);
  text_component = map.map(text_component);
  placeholder = map.map(placeholder);
}

}  // namespace qv::engine
