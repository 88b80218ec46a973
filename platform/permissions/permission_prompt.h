// The in-app question for a permission: the window that shows a request's title and reason and
// lets the user grant or deny it.
//
// What it does: an interface the app implements with a window of its own and installs; the app's
// native side asks it when a permission's answer is not known yet.
// What it does not do: remember answers (the PermissionStore does) or decide whether to ask.
//
// `answer` is called at most once, on the main thread, when the user decides; a window closed
// without a choice answers false. A prompt that drops `answer` uncalled leaves the permission
// unknown, and the next request asks again.
//
//   class PermissionWindow : public PermissionPrompt { ... };
//   PermissionWindow window;
//   PermissionPrompt* before = PermissionPrompt::install(&window);
//   ... PermissionPrompt::install(before);
//   if (PermissionPrompt* p = PermissionPrompt::current())
//     p->ask(title, reason, permission, [](bool granted) { ... });
#pragma once

#include <functional>
#include <string>

namespace qv::platform {

class PermissionPrompt {
 public:
  using Answer = std::function<void(bool granted)>;

  virtual ~PermissionPrompt() = default;

  // Shows `title` and `reason` and asks for the Android permission `permission`.
  virtual void ask(const std::string& title, const std::string& reason,
                   const std::string& permission, Answer answer) = 0;

  // The prompt in use; nullptr when the app has installed none.
  static PermissionPrompt* current();
  // Installs `prompt` (not owned; nullptr for none) and returns the one installed before.
  static PermissionPrompt* install(PermissionPrompt* prompt);
};

}  // namespace qv::platform
