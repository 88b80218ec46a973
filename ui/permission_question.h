// PermissionQuestion: the controller of the permission window, the in-app question the native
// side asks when a permission's answer is not known yet. It shows the request's title and reason
// and answers once: "Allow" grants, "Don't allow" denies, and a window that goes without a choice
// (closed with the back key, or its scene unloaded) denies too. Either button closes the window
// through the window queue.
//
// PermissionWindow (below) is the prompt the app installs: each question is a copy of the
// window's template, queued like every modal window.
//
//   static PermissionWindow prompt;
//   prompt.Template = template_root;              // has a PermissionQuestion with its widgets
//   platform::PermissionPrompt::install(&prompt);
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "platform/permissions/permission_prompt.h"

namespace qv::engine {
class Button;
class Text;
}  // namespace qv::engine

namespace qv {

class PermissionQuestion : public engine::Cloneable<PermissionQuestion> {
 public:
  engine::Text* Title = nullptr;
  engine::Text* Reason = nullptr;
  engine::Button* Allow = nullptr;
  engine::Button* Deny = nullptr;

  // Puts the request's texts in and keeps the answer to give.
  void Ask(const std::string& title, const std::string& reason,
           platform::PermissionPrompt::Answer answer);
  // Gives the answer (the first call only) and closes the window.
  void Choose(bool granted);

 protected:
  void start() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  platform::PermissionPrompt::Answer answer_;
};

class PermissionWindow : public platform::PermissionPrompt {
 public:
  // The window's inactive template, with a PermissionQuestion on it.
  engine::ObjectRef Template;

  void ask(const std::string& title, const std::string& reason, const std::string& permission,
           Answer answer) override;
};

}  // namespace qv
