// --input-script files of any bytes, read as the program reads them before its first frame.
//
// Besides not crashing: a script is either commands or one error that names its line, never both;
// the commands keep the order of their lines, and each holds what its kind needs.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/harness/input_script.h"

using qv::engine::InputScript;
using qv::engine::ScriptCommand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InputScript script =
      InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.error.empty()) {
    if (!script.commands.empty() || script.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int last = 0;
  for (const ScriptCommand& c : script.commands) {
    if (c.line <= last || c.source.empty()) std::abort();
    last = c.line;
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        if (c.frames < 0) std::abort();
        break;
      case ScriptCommand::Kind::Tap:
        if (c.name.empty() && (!std::isfinite(c.at.x) || !std::isfinite(c.at.y))) std::abort();
        break;
      case ScriptCommand::Kind::Drag:
      case ScriptCommand::Kind::Pinch:
        if (!(c.seconds > 0) || !std::isfinite(c.seconds)) std::abort();
        break;
      case ScriptCommand::Kind::Type:
        if (c.text.empty()) std::abort();
        break;
      default:
        break;
    }
  }
  return 0;
}
