/*
 * Builds a question window with empty title and reason labels and two answer buttons, hands the
 * four widgets to a PermissionQuestion on the window's root, then installs a prompt whose template
 * is that root.
 */
#include "content/windows/permission_window.h"

#include "content/windows/interface_kit.h"
#include "platform/permissions/permission_prompt.h"
#include "ui/permission_question.h"

namespace qv::content {

using namespace qv::engine;

Object* install_permission_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Permission Request", {860, 700});
  Text* title = kit::label(kit::row("Title", w.panel, 40, 110), "Title", "", 50,
                           TextAnchor::MiddleCenter, kit::kAccent);
  Text* reason = kit::label(kit::row("Reason", w.panel, 170, 300), "Reason", "", 38,
                            TextAnchor::MiddleCenter, kit::kInk);
  Button* deny =
      kit::text_button(w.panel, "Don't allow", -200, 530, {360, 120}, "Don't allow", "لا تسمح");
  Button* allow = kit::text_button(w.panel, "Allow", 200, 530, {360, 120}, "Allow", "اسمح");
  deny->object().set_tag("FlipUI");
  allow->object().set_tag("FlipUI");
  auto* question = w.root->add_component<PermissionQuestion>();
  question->Title = title;
  question->Reason = reason;
  question->Allow = allow;
  question->Deny = deny;

  // Static because install is given its address, so it has to outlive this call. A second call
  // reuses this same object and points Template at the newer root.
  static PermissionWindow prompt;
  prompt.Template = w.root;
  platform::PermissionPrompt::install(&prompt);
  return w.root;
}

}  // namespace qv::content
