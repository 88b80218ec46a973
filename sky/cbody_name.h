// The bodies the app shows; the values are the kernel's CBODY codes, passed to it unchanged. The
// registries of the map key bodies by these codes as plain ints: unary + gives a body's code.
//
//   if (body == +CbodyName::Sun) ...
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

constexpr int32_t operator+(CbodyName b) {
  return static_cast<int32_t>(b);
}

}  // namespace qv
