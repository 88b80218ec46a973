// A one-line text entry: focused when pressed (all its text selected), typed into from
// Input::text() and the editing keys, ended by Return or by losing the selection.
//
// Content types: any text; integer (digits, a leading minus); decimal (digits, one point, a leading
// minus). Digits are Western or Arabic-Indic (U+0660…, U+06F0…); the point is "." or the Arabic
// decimal separator "٫". Characters a content type does not take are dropped. The placeholder shows
// while the text is empty; the text component shows the text.
//
//   field->content_type = InputField::ContentType::IntegerNumber;
//   field->text_component = field->object().child(1)->get_component<Text>();
//   field->on_end_edit.add([](const std::string& s) { ... });
#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv::engine {

class Text;

class InputField : public Cloneable<InputField, Selectable> {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  ContentType content_type = ContentType::Standard;
  int character_limit = 0;  // 0 = none; counted in code points
  Text* text_component = nullptr;
  Graphic* placeholder = nullptr;
  UiEvent<const std::string&> on_value_changed;
  UiEvent<const std::string&> on_end_edit;

  const std::string& text() const { return text_; }
  // Sets the text (filtered by the content type) and tells the value-changed listeners.
  void set_text(const std::string& text);
  void set_text_without_notify(const std::string& text);

  bool is_focused() const { return focused_; }
  // Caret and selection, in code points; the selection runs between anchor and caret.
  int caret_position() const { return caret_; }
  int selection_anchor() const { return anchor_; }

  void on_select() override;
  void on_deselect() override;

 protected:
  void start() override;
  void update() override;
  void remap(const CloneMap& map) override;

 private:
  bool accepts(char32_t c, int at) const;
  void insert(const std::u32string& typed);
  void erase_selection();
  void end_edit();
  void changed(bool notify);
  void show();

  std::string text_;
  std::u32string chars_;
  int caret_ = 0;
  int anchor_ = 0;
  bool focused_ = false;
};

}  // namespace qv::engine
