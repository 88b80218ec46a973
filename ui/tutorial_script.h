// tutorialScript: the first-start tutorial. While it runs the app is not to be disturbed: the
// layout menu counts as showing, the controls' disturbing operations and zooming are off and the
// side buttons are hidden. The intro window (the template's child 0) is opened by the app shell;
// its buttons call TutRolling, which queues the pages through the window queue: template
// children 1 (shown at once), 2, 3, 5, 6 and 4 (each 4 s after the one before it closed). Each
// page's button (its child 1, or its first button) closes it; on the page made from child 6 it
// ends the tutorial, which saves FirstTimePlayingQ = 1 so the tutorial never starts again.
// The back key skips the tour: on the intro it saves FirstTimePlayingQ = 1 (and with it the
// welcome's answer) and closes it; on a page it takes the pages still queued away and ends the
// tutorial as the last page does.
//
// What it does: the pages' order and wiring, the end of the tutorial, the skip.
// What it does not do: build the pages (the scene does), or open the intro.
//
//   auto* tut = object->add_component<tutorialScript>();
//   tut->Template = shell->Tutoriles.get();
//   tutorialScript::Instance->TutRolling();   // from the intro's button
//   if (!tutorialScript::SkipTour()) { /* the back key was not over the tour */ }
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_ref.h"

namespace qv {

class tutorialScript : public engine::Cloneable<tutorialScript> {
 public:
  static inline tutorialScript* Instance = nullptr;
  // Counted by the tutorial buttons, not read here.
  static inline int TutLayr = 0;
  // The pages' template children, in the order they are shown.
  static constexpr int kPageOrder[] = {1, 2, 3, 5, 6, 4};
  static constexpr float kPageDelay = 4;

  // The pages TutRolling queued, until the tutorial ends or is skipped.
  static inline std::vector<engine::ObjectRef> Pages;

  // The tutorial's template; taken from the app shell's Tutoriles when the scene left it empty.
  engine::Object* Template = nullptr;

  void TutRolling();
  static void EndTutorial();
  // The back key: skips the tour when the shown window is its intro or one of its pages; false
  // (nothing done) for any other window or none.
  static bool SkipTour();
  static void exist();
  static void ResetStatics();

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;
};

}  // namespace qv
