// The desktop Arabic shaper, over ICU: u_shapeArabic for the letter forms and the digits, then
// ubidi for the visual order of a right-to-left paragraph.
//
//   IcuArabicShaper shaper;
//   std::string s = shaper.shape("شمال شرقي", false, true);
#pragma once

#include "platform/arabic_shaper/arabic_shaper.h"

namespace qv::platform {

class IcuArabicShaper final : public ArabicShaper {
 public:
  std::string shape(std::string_view text, bool keep_diacritics, bool hindu_digits) const override;
};

}  // namespace qv::platform
