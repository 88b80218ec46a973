// The app's number texts: the few fixed patterns its labels use and a float's default text.
//
// Patterns are a literal prefix, one or more "0" (the fewest integer digits), optionally "." and
// one "0" per decimal, and a literal suffix: "0", "0.0", "0.00", "°0", "°0.00", "0.0°",
// "0.0s      ". The value is rounded half away from zero on its exact binary value (so 2.675,
// which is stored as 2.67499999…, gives "2.67", while 0.125 gives "0.13"). A negative value puts
// its minus sign in front of the whole text, prefix included ("-°12.00"), and keeps it when it
// rounds to zero, so a declination of −0.004° still reads as south. The decimal separator is
// always ".".
//
// default_text() is the shortest text that reads back as the same value: "0.1" for 0.1f, "1.5",
// "30", "-0"; outside 1e-5 ≤ |v| < 1e15 (1e7 for float) it switches to "1E-06" / "1.5E+20".
//
//   NumberFormat::format(12.345, "°0.00")   // "°12.35"
//   NumberFormat::format(-3.5f, "0")        // "-4"
//   NumberFormat::default_text(0.3f)        // "0.3"
#pragma once

#include <string>
#include <string_view>

namespace qv {

class NumberFormat {
 public:
  static std::string format(double value, std::string_view pattern);
  static std::string format(float value, std::string_view pattern) {
    return format(static_cast<double>(value), pattern);
  }
  static std::string default_text(float value);
  static std::string default_text(double value);
};

}  // namespace qv
