/*
 * Scans the kernel's status text for this process line by line and turns a negative result into a
 * readable message.
 */
#include "engine/harness/process_memory.h"

#include <cstdio>

namespace qv::engine {

long resident_memory_kb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  // Stays -1 when no line matches, so both failures look the same.
  long kb = -1;
  char line[256];
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

std::string resident_memory_line() {
  long kb = resident_memory_kb();
  if (kb < 0) return "resident memory: unknown (no /proc/self/status)";
  return "resident memory: " + std::to_string(kb) + " kB";
}

}  // namespace qv::engine
