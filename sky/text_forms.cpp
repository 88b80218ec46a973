#include "sky/text_forms.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv::text_forms {

std::string two_digits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string fixed(double v, int decimals) {
  if (!std::isfinite(v)) return std::to_string(v);
  // The exact decimal expansion (glibc prints it in full), then half away from zero by the first
  // dropped digit alone: a 5 there means at least half, an exact tie included.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.60f", std::fabs(v));
  const char* dot = buf;
  while (*dot != '.')
    ++dot;
  long long scaled = std::strtoll(buf, nullptr, 10);
  long long unit = 1;
  for (int i = 1; i <= decimals; ++i) {
    scaled = scaled * 10 + (dot[i] - '0');
    unit *= 10;
  }
  if (dot[decimals + 1] >= '5') ++scaled;
  char out[64];
  if (decimals == 0) {
    std::snprintf(out, sizeof out, "%s%lld", std::signbit(v) ? "-" : "", scaled);
  } else {
    std::snprintf(out, sizeof out, "%s%lld.%0*lld", std::signbit(v) ? "-" : "", scaled / unit,
                  decimals, scaled % unit);
  }
  return out;
}

std::string shortest(double v) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string shortest(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace qv::text_forms
