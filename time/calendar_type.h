/*
 * The numbers matter: the calendar setting is compared with them as an integer.
 */
#pragma once

#include <cstdint>

namespace qv {

enum class CalendarType : int32_t { Gregorian = 0, Hijry = 1 };

}  // namespace qv
