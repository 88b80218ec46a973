/*
 * Publishes two record vectors as blocks, then checks the copied contents, the record stride and
 * the block count before and after freeing.
 */
#include "kernel_blocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "QorAA.h"

namespace {

using namespace qoraa;

TEST(KernelBlocks, PublishCopiesRecordsIntoAListedBlockAndFreeAllEmptiesTheList) {
  // Blocks left by an earlier test would add to the count of 2 expected below.
  kernel_blocks::free_all();
  std::vector<YearMoonPhasesData> phases(3);
  for (int i = 0; i < 3; ++i)
    phases[i] = {2025, 1, i + 1, 12, 30, 15, 0.25f * i};
  const YearMoonPhasesData* block = kernel_blocks::publish(phases);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[2].day, 3);
  EXPECT_EQ(block[2].phase, 0.5f);
  // The app reads the block at a 28-byte stride.
  const auto* bytes = reinterpret_cast<const unsigned char*>(block);
  // Byte 28 + 8 is the second record's third 4-byte field, day: i = 1 stored 2.
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes + 28 + 8), 2);

  std::vector<RiseTransSetInfo> events(2);
  kernel_blocks::publish(events);
  EXPECT_EQ(kernel_blocks::count(), 2u);
  kernel_blocks::free_all();
  EXPECT_EQ(kernel_blocks::count(), 0u);
  kernel_blocks::free_all();  // a second call does nothing
  EXPECT_EQ(kernel_blocks::count(), 0u);
}

}  // namespace
