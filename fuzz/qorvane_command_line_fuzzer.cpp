// qorvane's command line: any words, split from the input at NUL bytes and line breaks.
//
// Besides not crashing or throwing: a command line it accepts holds only values the program can
// start with (a place on the globe, a window size it can open, a positive number of frames).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/qorvane/command_line.h"

using qv::app::CommandLine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n')
      args.emplace_back();
    else
      args.back() += c;
  }
  if (size == 0) args.clear();

  const CommandLine cl = CommandLine::parse(args);
  if (!cl.error.empty()) return 0;
  if (cl.place && !(std::fabs(cl.place->lat) <= 90 && std::fabs(cl.place->lon) <= 180))
    std::abort();
  if (cl.host.width < 16 || cl.host.height < 16 || cl.host.width > 8192 || cl.host.height > 8192)
    std::abort();
  if (cl.host.frames != -1 && cl.host.frames < 1) std::abort();
  if (!cl.lang.empty() && cl.lang != "en" && cl.lang != "ar") std::abort();
  return 0;
}
