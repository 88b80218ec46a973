// BilingualLabel: a short world text with an English and an Arabic form, shown in the interface
// language (the Arabic shaped for drawing), such as the Moon-size scale's "near" and "far".
//
// What it does: every frame after the updates, writes the form for the interface language into
// the text display (TextSink) of its object when it changed.
// What it does not do: place, size or mirror the text.
//
//   auto* l = label->add_component<BilingualLabel>();
//   l->English = "near";
//   l->Arabic = "قريب";
#pragma once

#include <string>

#include "engine/core/component.h"

namespace qv {

class BilingualLabel : public engine::Cloneable<BilingualLabel> {
 public:
  std::string English;
  std::string Arabic;  // in logical order, as typed

  // The form for the interface language.
  std::string Text() const;

 protected:
  void late_update() override;
};

}  // namespace qv
