// The process-wide list of blocks the kernel hands out (the arrays of events and year tables).
// Not thread-safe by design: the app calls the array functions and FreeAll on its main thread.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

namespace qoraa::kernel_blocks {

// Allocates `bytes` with malloc and appends the block to the list; nullptr for malloc(0)'s
// null answer, which is not listed.
void* allocate(std::size_t bytes);

// Copies the records into one new block of exactly count x sizeof(T) bytes.
template <class T>
T* publish(const std::vector<T>& records) {
  void* block = allocate(records.size() * sizeof(T));
  if (block != nullptr && !records.empty())
    std::memcpy(block, records.data(), records.size() * sizeof(T));
  return static_cast<T*>(block);
}

// Frees every listed block and empties the list.
void free_all();

// Blocks currently listed.
std::size_t count();

}  // namespace qoraa::kernel_blocks
