/*
 * Records each successful malloc in one static vector so that free_all() can release them
 * together.
 */
#include "kernel_blocks.h"

#include <cstdlib>

namespace qoraa::kernel_blocks {
namespace {
std::vector<void*>& list() {
  static std::vector<void*> blocks;
  return blocks;
}
}  // namespace

void* allocate(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (block != nullptr) list().push_back(block);
  return block;
}

void free_all() {
  for (void* block : list())
    std::free(block);
  // Without this a second call would free the same blocks again.
  list().clear();
}

std::size_t count() {
  return list().size();
}

}  // namespace qoraa::kernel_blocks
