/*
 * Keeps one process-wide pointer, null until an install, and swaps it so callers can put the
 * previous prompt back.
 */
#include "platform/permissions/permission_prompt.h"

namespace qv::platform {
namespace {

PermissionPrompt* installed = nullptr;

}  // namespace

PermissionPrompt* PermissionPrompt::current() {
  return installed;
}

PermissionPrompt* PermissionPrompt::install(PermissionPrompt* prompt) {
  PermissionPrompt* before = installed;
  installed = prompt;
  return before;
}

}  // namespace qv::platform
