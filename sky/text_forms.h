// Number texts of the Moon event records: two-digit fields, a Julian Day with two decimals and a
// float's shortest text.
#pragma once

#include <string>

namespace qv::text_forms {

// "07" for 7, "12" for 12 (a leading zero below 10).
std::string two_digits(int v);

// `decimals` decimals (0 to 6), rounded half away from zero on the exact binary value: 0.125
// gives "0.13" with two.
std::string fixed(double v, int decimals);
inline std::string fixed2(double v) {
  return fixed(v, 2);
}

// The shortest text that reads back as the same double: "2460004.5".
std::string shortest(double v);

// The shortest text that reads back as the same float: "0", "0.25", "0.5".
std::string shortest(float v);

}  // namespace qv::text_forms
