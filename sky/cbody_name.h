// The bodies the app shows; the values are the kernel's CBODY codes, passed to it unchanged.
#pragma once

#include <cstdint>

namespace qv {

enum class CbodyName : int32_t {
  Moon = 1,
  Venus = 2,
  Mercury = 3,
  Sun = 4,
  Mars = 5,
  Jupiter = 6,
  Saturn = 7,
  Uranus = 8,
  Neptune = 9,
};

}  // namespace qv
