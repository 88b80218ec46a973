/*
 * Takes durations from the steady clock, which wall-clock changes do not touch, and dates from the
 * system clock.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace qv::engine {
namespace {
// DateTime ticks at 1970-01-01 00:00 UTC.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
}  // namespace

double SystemClock::seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::utc_ticks() const {
  using namespace std::chrono;
  auto since_epoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // One second is 1,000,000,000 ns / 100 = 10,000,000 ticks.
  return kUnixEpochTicks + since_epoch / 100;
}

}  // namespace qv::engine
