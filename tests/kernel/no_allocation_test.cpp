// The per-frame calls of the kernel allocate nothing: malloc is interposed for this binary and
// counted while the calls run (the first call of each warms the kernel's constant tables).
#include <gtest/gtest.h>

#include <cstddef>

#include "QorAA.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV_NO_MALLOC_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_NO_MALLOC_HOOK 1
#endif
#endif

#ifndef QV_NO_MALLOC_HOOK
namespace {
bool counting = false;
int allocations = 0;
}  // namespace

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
  if (counting) ++allocations;
  return __libc_malloc(size);
}
#endif

namespace {

[[maybe_unused]] void per_frame_calls(double jd) {
  for (int32_t body = 1; body <= 9; ++body) {
    CelestialBodyDetails d{};
    GetGeocentricRaDecl(jd, body, &d, body == 4);
    Vec2 topo{}, hz{};
    GetTopocentricRaDecl(&topo, d, -46.7, 24.6, 194, 0);
    Get_Azim_Alt(jd, topo, &hz, -46.7, 24.6, 1010.0f, 10.0f);
    ParallacticAngle_JD(jd, -46.7, 24.6, d);
  }
  SiderealTime(jd, 0);
  SiderealTime(jd, 1);
  GetLocalHourAngle(jd, 3.0, -46.7);
}

TEST(NoAllocation, PositionsSiderealTimeAndHorizontalCoordinates) {
#ifdef QV_NO_MALLOC_HOOK
  GTEST_SKIP() << "the sanitizer owns malloc in this build";
#else
  // The hook sees what the kernel would allocate through malloc or new.
  counting = true;
  void* probe = ::operator new(64);  // a call, not a new-expression: it cannot be elided
  ::operator delete(probe);
  counting = false;
  ASSERT_EQ(allocations, 1);
  allocations = 0;

  per_frame_calls(2460000.5);  // warm-up
  counting = true;
  for (int i = 0; i < 20; ++i)
    per_frame_calls(2460000.5 + i * 0.37);
  counting = false;
  EXPECT_EQ(allocations, 0);
#endif
}

}  // namespace
