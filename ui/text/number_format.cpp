/*
 * Turns floating-point values into text without using the locale. format() splits the pattern with
 * parse(), rounds the magnitude with round_exact(), then puts sign, prefix, digits and suffix
 * together. default_text() goes through shortest(), which takes the digits from std::to_chars and
 * lays them out in fixed or exponent form. NaN and the infinities leave both paths early through
 * special(), since the digit handling expects a finite value.
 */
#include "ui/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace qv {
namespace {

// `prefix` and `suffix` are views into the pattern string, so a Pattern must not outlive it.
struct Pattern {
  std::string_view prefix, suffix;
  int min_integer_digits = 1;
  int decimals = 0;
};

// "°0.00" gives prefix "°", one integer digit, two decimals and an empty suffix. A pattern with
// neither "0" nor "." becomes all prefix, and the number follows it with no decimals.
Pattern parse(std::string_view p) {
  Pattern out;
  size_t first = p.find_first_of("0.");
  if (first == std::string_view::npos) {
    out.prefix = p;
    return out;
  }
  out.prefix = p.substr(0, first);
  size_t i = first;
  int zeros = 0;
  while (i < p.size() && p[i] == '0')
    ++zeros, ++i;
  out.min_integer_digits = std::max(zeros, 1);
  if (i < p.size() && p[i] == '.') {
    ++i;
    while (i < p.size() && p[i] == '0')
      ++out.decimals, ++i;
  }
  out.suffix = p.substr(i);
  return out;
}

std::string special(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// Rounds a non-negative finite value to `decimals` places, half away from zero, and returns its
// digits with a "." when decimals > 0.
std::string round_exact(double a, int decimals) {
  // A double is M · 2^(e − 53) with a 53-bit M: its exact decimal expansion has at most 53 − e
  // fractional digits, so asking for that many makes to_chars print it without rounding.
  int e = 0;
  std::frexp(a, &e);
  // At least one digit beyond the kept decimals is requested, so the rounding digit read below
  // exists even for whole numbers.
  int precision = std::clamp(53 - e, decimals + 1, 1100);
  // The largest double has 309 integer digits; with the point and 1100 decimals that is 1410
  // characters, which fits.
  char buf[1500];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, precision);
  std::string s(buf, res.ptr);
  size_t dot = s.find('.');
  size_t keep = dot + 1 + static_cast<size_t>(decimals);  // digits up to the last kept decimal
  // `keep` is the index of the first dropped digit. For 2.675 at two decimals the text is
  // "2.67499…", `keep` is 4 and the digit there is '4', so the result stays "2.67".
  bool up = s[keep] >= '5';
  s.resize(decimals > 0 ? keep : dot);
  if (up) {
    int i = static_cast<int>(s.size()) - 1;
    // Carries the increment leftwards over nines and the point. 9.96 at one decimal is cut to
    // "9.9", turns into "0.0" and runs off the front, so a '1' is inserted to give "10.0".
    for (; i >= 0; --i) {
      if (s[i] == '.') continue;
      if (s[i] == '9') {
        s[i] = '0';
      } else {
        ++s[i];
        break;
      }
    }
    if (i < 0) s.insert(s.begin(), '1');
  }
  return s;
}

// .NET-style exponent: "E+07", "E-06".
std::string exponent_text(int exp) {
  std::string out = exp < 0 ? "E-" : "E+";
  int a = std::abs(exp);
  if (a < 10) out += '0';
  out += std::to_string(a);
  return out;
}

// Kept generic so that a float reaches to_chars as a float; widened to double first, 0.1f would
// print as 0.10000000149011612.
template <class T>
std::string shortest(T v, int max_fixed_exponent) {
  if (!std::isfinite(v)) return special(static_cast<double>(v));
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string sci(buf, res.ptr);  // "-1.2345e+07"
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  size_t epos = sci.find('e');
  int exp = std::stoi(sci.substr(epos + 1));
  std::string digits = sci.substr(0, epos);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  std::string out = negative ? "-" : "";
  // `exp` is the power of ten of the first digit. With the double limit of 15, 1e14 is still
  // written out in full and 1e15 becomes "1E+15".
  if (exp < -5 || exp >= max_fixed_exponent) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + exponent_text(exp);
  }
  // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digits.
  if (exp < 0) return out + "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  size_t int_digits = static_cast<size_t>(exp) + 1;
  // 300 has digits "3" and three integer places, so two zeros are appended; 1234.5 has digits
  // "12345" and four places, and is split after the "4".
  if (digits.size() <= int_digits)
    return out + digits + std::string(int_digits - digits.size(), '0');
  return out + digits.substr(0, int_digits) + "." + digits.substr(int_digits);
}

}  // namespace

std::string NumberFormat::format(double value, std::string_view pattern) {
  Pattern p = parse(pattern);
  std::string number;
  if (!std::isfinite(value)) {
    number = special(value);
    // The minus goes ahead of the prefix here too: "°0" gives "-°Infinity".
    if (number[0] == '-')
      return "-" + std::string(p.prefix) + number.substr(1) + std::string(p.suffix);
    return std::string(p.prefix) + number + std::string(p.suffix);
  }
  number = round_exact(std::fabs(value), p.decimals);
  size_t int_len = number.find('.');
  if (int_len == std::string::npos) int_len = number.size();
  if (static_cast<int>(int_len) < p.min_integer_digits)
    number.insert(0, static_cast<size_t>(p.min_integer_digits) - int_len, '0');
  std::string out = std::signbit(value) ? "-" : "";
  out += p.prefix;
  out += number;
  out += p.suffix;
  return out;
}

std::string NumberFormat::default_text(float value) {
  return shortest(value, 7);
}
std::string NumberFormat::default_text(double value) {
  return shortest(value, 15);
}

}  // namespace qv
