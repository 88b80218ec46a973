// tutorialScript: the first-start tutorial. While it runs the app is not to be disturbed: the
// layout menu counts as showing, the controls' disturbing operations and zooming are off and the
// side buttons are hidden. The intro window (the template's child 0) is opened by the app shell;
// its buttons call TutRolling, which queues the pages through the window queue: template
// children 1 (shown at once), 2, 3, 5, 6 and 4 (each 4 s after the one before it closed). Each
// page's button (its child 1, or its first button) closes it; on the page made from child 6 it
// ends the tutorial, which saves FirstTimePlayingQ = 1 so the tutorial never starts again.
//
// What it does: the pages' order and wiring, the end of the tutorial.
// What it does not do: build the pages (the scene does), or open the intro.
//
//   auto* tut = object->add_component<tutorialScript>();
//   tut->Template = shell->Tutoriles.get();
//   tutorialScript::Instance->TutRolling();   // from the intro's button
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class tutorialScript : public engine::Cloneable<tutorialScript> {
 public:
  static inline tutorialScript* Instance = nullptr;
  // Counted by the tutorial buttons, not read here.
  static inline int TutLayr = 0;
  // The pages' template children, in the order they are shown.
  static constexpr int kPageOrder[] = {1, 2, 3, 5, 6, 4};
  static constexpr float kPageDelay = 4;

  // The tutorial's template; taken from the app shell's Tutoriles when the scene left it empty.
  engine::Object* Template = nullptr;

  void TutRolling();
  static void EndTutorial();
  static void exist();
  static void ResetStatics();

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
