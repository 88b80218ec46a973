// A predictable shaper for tests: it records every call and returns the text unchanged except
// that, when Hindu digits are asked for, the digits 0–9 become U+0660–U+0669. No joining and no
// reordering, so a test can read exactly what a caller asked for.
//
//   FakeArabicShaper fake;
//   auto* before = ArabicShaper::install(&fake);
//   ... code under test ...
//   EXPECT_EQ(fake.calls.size(), 3u);
//   ArabicShaper::install(before);
#pragma once

#include <string>
#include <vector>

#include "platform/arabic_shaper/arabic_shaper.h"

namespace qv::platform {

class FakeArabicShaper final : public ArabicShaper {
 public:
  struct Call {
    std::string text;
    bool keep_diacritics;
    bool hindu_digits;
  };

  std::string shape(std::string_view text, bool keep_diacritics, bool hindu_digits) const override;

  mutable std::vector<Call> calls;
};

}  // namespace qv::platform
