// The Arabic shaper: logical-order text in, text ready for a left-to-right glyph renderer out.
//
// What it does: joins Arabic letters into their presentation forms (initial, medial, final,
// isolated, lam-alef ligatures), puts the text into visual order for a right-to-left paragraph
// (numbers and Latin runs keep their own left-to-right order, brackets are mirrored), drops the
// diacritics unless asked to keep them and, when asked, writes digits as Eastern Arabic (Hindu)
// digits. Text goes in and out as UTF-8.
// What it does not do: line breaking, font fallback, or anything for scripts other than Arabic.
//
// The app reaches the shaper through ArabicShaper::current(), which is the ICU implementation
// unless a test has installed another one:
//
//   std::string shown = ArabicShaper::current().shape("القمر", /*keep_diacritics=*/false,
//                                                     /*hindu_digits=*/true);
//   FakeArabicShaper fake;
//   ArabicShaper* before = ArabicShaper::install(&fake);   // ... ArabicShaper::install(before);
#pragma once

#include <string>
#include <string_view>

namespace qv::platform {

class ArabicShaper {
 public:
  virtual ~ArabicShaper() = default;

  // Never fails: text the shaper cannot read comes back as it was given (and a log line says so).
  virtual std::string shape(std::string_view text, bool keep_diacritics,
                            bool hindu_digits) const = 0;

  // The shaper in use.
  static const ArabicShaper& current();
  // Installs `shaper` (not owned; nullptr restores the ICU one) and returns the one installed
  // before (nullptr when that was the ICU default).
  static const ArabicShaper* install(const ArabicShaper* shaper);
};

}  // namespace qv::platform
