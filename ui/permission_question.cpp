/*
 * Passes a permission question's answer callback from the prompt to the window that shows it, and
 * calls it at most once. PermissionWindow::ask queues a copy of the template and moves the
 * callback into its PermissionQuestion; a button or the component's destruction then takes it out.
 * An empty answer_ means nothing is left to answer, and both ways out test it first.
 */
#include "ui/permission_question.h"

#include <utility>

#include "engine/core/clone_map.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/window_overlay_controller.h"

namespace qv {

void PermissionQuestion::Ask(const std::string& title, const std::string& reason,
                             platform::PermissionPrompt::Answer answer) {
  if (Title) Title->text = title;
  if (Reason) Reason->text = reason;
  answer_ = std::move(answer);
}

void PermissionQuestion::start() {
  if (Allow) Allow->on_click.add([this] { Choose(true); });
  if (Deny) Deny->on_click.add([this] { Choose(false); });
}

void PermissionQuestion::Choose(bool granted) {
  if (!answer_) return;
  // Empties answer_ before calling it, so a callback that comes back into Choose, or a later
  // on_destroy, finds nothing to call.
  std::exchange(answer_, nullptr)(granted);
  WindowOverlayController::EjectWindow();
}

void PermissionQuestion::on_destroy() {
  if (answer_) std::exchange(answer_, nullptr)(false);
}

// Points the copy's fields at its own widgets instead of the template's.
void PermissionQuestion::remap(const engine::CloneMap& map) {
  Title = map.map(Title);
  Reason = map.map(Reason);
  Allow = map.map(Allow);
  Deny = map.map(Deny);
}

void PermissionWindow::ask(const std::string& title, const std::string& reason,
                           const std::string& permission, Answer answer) {
  engine::Object* shown = nullptr;
  if (engine::Object* t = Template.get()) shown = WindowOverlayController::AddWindow(*t, 0);
  PermissionQuestion* question = shown ? shown->get_component<PermissionQuestion>() : nullptr;
  if (!question) {
    engine::Log::warning("this scene has no permission window to ask for " + permission);
    return;  // the answer is dropped: the permission stays unknown
  }
  question->Ask(title, reason, std::move(answer));
}

}  // namespace qv
