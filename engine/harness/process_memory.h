// The process's resident memory, for checks of long runs: a run whose memory keeps growing frame
// after frame leaks, however well it draws.
//
// What it does: reads the VmRSS line of /proc/self/status (Linux), the pages the process holds in
// RAM now, and writes it as the log line the harness's checks look for.
// What it does not do: count what a GPU driver keeps outside the process, or sample by itself.
//
//   long kb = resident_memory_kb();                  // -1 where the system does not say
//   Log::info(resident_memory_line());               // "resident memory: 168156 kB"
#pragma once

#include <string>

namespace qv::engine {

long resident_memory_kb();
// "resident memory: N kB", or "resident memory: unknown (no /proc/self/status)".
std::string resident_memory_line();

}  // namespace qv::engine
