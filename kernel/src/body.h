// The body codes inside the kernel. The C interface hands codes in as plain 32-bit integers of
// its CBODY enumeration; exports.cpp turns them into Body (and checks the two enumerations keep
// the same values), so the modules name bodies rather than compare numbers. A code outside the
// list still converts (the enumeration is int-sized) and simply matches no body.
#pragma once

namespace qoraa {

enum class Body : int {
  Moon = 1,
  Venus = 2,
  Mercury = 3,
  Sun = 4,
  Mars = 5,
  Jupiter = 6,
  Saturn = 7,
  Uranus = 8,
  Neptune = 9,
  Star = 10,
};

}  // namespace qoraa
