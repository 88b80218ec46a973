#pragma once

#include <cstdint>

namespace qv {

// The zone the clock shows: device local (plus the custom hours), UTC, or the pinned place's.
enum class TimeType : int32_t { Local = 0, UTC = 1, GeoTimezon = 2, Default = 3 };

}  // namespace qv
