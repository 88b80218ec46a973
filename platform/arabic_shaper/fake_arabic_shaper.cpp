/*
 * Records the arguments of each call, then returns the text, rewriting ASCII digits byte by byte
 * if Hindu digits are asked for.
 */
#include "platform/arabic_shaper/fake_arabic_shaper.h"

namespace qv::platform {

std::string FakeArabicShaper::shape(std::string_view text, bool keep_diacritics,
                                    bool hindu_digits) const {
  calls.push_back({std::string(text), keep_diacritics, hindu_digits});
  if (!hindu_digits) return std::string(text);
  std::string out;
  // A digit grows from one byte to two, so double the length always suffices.
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // U+0660 + d is 0xD9 0xA0+d in UTF-8.
      out += static_cast<char>(0xD9);
      out += static_cast<char>(0xA0 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace qv::platform
