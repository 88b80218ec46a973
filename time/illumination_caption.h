// IlluminationCaption: the few words after the clock's illumination percentage that say whose it
// is, the body in focus: "lit (Moon)", "lit (Venus)"; in Arabic "إضاءة القمر" (the Moon's
// illumination), which an Arabic reader meets before the number.
//
// What it does: every frame after the updates, writes Text() into the text display (TextSink) of
// its object when it changed, and stands the object just right of the percentage row's last text.
// What it does not do: compute the percentage (the clock writes the row) or pick the body.
//
//   auto* caption = make_object("Caption", illumination_holder);
//   TextMeshSink::Add(*caption);
//   caption->add_component<IlluminationCaption>()->Row = percentage_row;
#pragma once

#include <string>

#include "engine/core/component.h"

namespace qv {

class StaticTextBuilder;

class IlluminationCaption : public engine::Cloneable<IlluminationCaption> {
 public:
  // The percentage row it follows.
  StaticTextBuilder* Row = nullptr;
  // The space between the row and the caption, in the caption's own units.
  float Gap = 0.12f;

  // The caption for the body in focus, in the interface language.
  static std::string Text();

 protected:
  void late_update() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
