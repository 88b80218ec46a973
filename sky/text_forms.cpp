#include "sky/text_forms.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv::text_forms {

std::string two_digits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string fixed2(double v) {
  if (!std::isfinite(v)) return std::to_string(v);
  // The exact decimal expansion (glibc prints it in full), then half away from zero by the third
  // decimal alone: a 5 there means at least half, an exact tie included.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.60f", std::fabs(v));
  const char* dot = buf;
  while (*dot != '.')
    ++dot;
  long long cents = std::strtoll(buf, nullptr, 10) * 100 + (dot[1] - '0') * 10 + (dot[2] - '0');
  if (dot[3] >= '5') ++cents;
  char out[64];
  std::snprintf(out, sizeof out, "%s%lld.%02lld", std::signbit(v) ? "-" : "", cents / 100,
                cents % 100);
  return out;
}

std::string shortest(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace qv::text_forms
