/*
 * Holds the process-wide choice of shaper: current() returns the installed one, or else an ICU
 * shaper built on first use and kept from then on.
 */
#include "platform/arabic_shaper/arabic_shaper.h"

#include "platform/arabic_shaper/icu_arabic_shaper.h"

namespace qv::platform {
namespace {

const ArabicShaper* installed = nullptr;

}  // namespace

const ArabicShaper& ArabicShaper::current() {
  if (installed) return *installed;
  static const IcuArabicShaper icu;
  return icu;
}

const ArabicShaper* ArabicShaper::install(const ArabicShaper* shaper) {
  const ArabicShaper* before = installed;
  installed = shaper;
  return before;
}

}  // namespace qv::platform
