/*
 * Turns logical-order UTF-8 into joined, visually ordered UTF-8 by way of UTF-16, which ICU's
 * shaping and bidi calls work on. shape() chains the steps, and the first failure skips the rest
 * and returns the input unchanged. Letters are joined before the reordering, because the joining
 * step is told that its text is in logical order. Each ICU conversion runs twice, first without a
 * buffer to learn the length and then to fill one.
 */
#include "platform/arabic_shaper/icu_arabic_shaper.h"

#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>

#include "engine/core/log.h"

namespace qv::platform {
namespace {

using U16 = std::u16string;

bool to_utf16(std::string_view in, U16& out) {
  UErrorCode err = U_ZERO_ERROR;
  int32_t length = 0;
  // Broken UTF-8 becomes U+FFFD rather than failing the whole text.
  u_strFromUTF8WithSub(nullptr, 0, &length, in.data(), static_cast<int32_t>(in.size()), 0xFFFD,
                       nullptr, &err);
  // With no buffer to write to, ICU reports an overflow even though the length is right, so that
  // code is expected here.
  if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
  out.assign(static_cast<size_t>(length), u'\0');
  // ICU functions do nothing when handed a failure code, so the overflow from the measuring call
  // must be cleared first.
  err = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), length, nullptr, in.data(), static_cast<int32_t>(in.size()),
                       0xFFFD, nullptr, &err);
  return U_SUCCESS(err);
}

bool to_utf8(const U16& in, std::string& out) {
  UErrorCode err = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8(nullptr, 0, &length, in.data(), static_cast<int32_t>(in.size()), &err);
  if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
  out.assign(static_cast<size_t>(length), '\0');
  err = U_ZERO_ERROR;
  u_strToUTF8(out.data(), length, nullptr, in.data(), static_cast<int32_t>(in.size()), &err);
  return U_SUCCESS(err);
}

// The Arabic diacritics (harakat, tanwin, shadda, sukun, the small high marks and the superscript
// alef) that "keep diacritics" off takes out before the letters are joined, so a letter joins as
// if its marks were not there.
bool is_diacritic(char16_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
         (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

bool shape_letters(const U16& in, bool hindu_digits, U16& out) {
  // The length may change because lam and alef, two units, can join into one.
  uint32_t options =
      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK;
  if (hindu_digits) options |= U_SHAPE_DIGITS_EN2AN | U_SHAPE_DIGIT_TYPE_AN;
  UErrorCode err = U_ZERO_ERROR;
  int32_t length =
      u_shapeArabic(in.data(), static_cast<int32_t>(in.size()), nullptr, 0, options, &err);
  if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
  out.assign(static_cast<size_t>(length), u'\0');
  err = U_ZERO_ERROR;
  length =
      u_shapeArabic(in.data(), static_cast<int32_t>(in.size()), out.data(), length, options, &err);
  if (U_FAILURE(err)) return false;
  out.resize(static_cast<size_t>(length));
  return true;
}

// Lets unique_ptr close the bidi object on each early return in to_visual().
struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};

bool to_visual(const U16& in, U16& out) {
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(
      ubidi_openSized(static_cast<int32_t>(in.size()), 0, &err));
  if (U_FAILURE(err)) return false;
  // The right-to-left level is forced, so a text that starts with Latin letters is still laid out
  // as an Arabic paragraph. ICU keeps a pointer to the text instead of copying it, so `in` must
  // outlive `bidi`.
  ubidi_setPara(bidi.get(), in.data(), static_cast<int32_t>(in.size()), UBIDI_RTL, nullptr, &err);
  if (U_FAILURE(err)) return false;
  const uint16_t options = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS;
  int32_t length = ubidi_writeReordered(bidi.get(), nullptr, 0, options, &err);
  if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
  out.assign(static_cast<size_t>(length), u'\0');
  err = U_ZERO_ERROR;
  length = ubidi_writeReordered(bidi.get(), out.data(), length, options, &err);
  if (U_FAILURE(err)) return false;
  out.resize(static_cast<size_t>(length));
  return true;
}

}  // namespace

std::string IcuArabicShaper::shape(std::string_view text, bool keep_diacritics,
                                   bool hindu_digits) const {
  if (text.empty()) return {};
  U16 logical;
  U16 shaped;
  U16 visual;
  std::string out;
  bool ok = to_utf16(text, logical);
  // Works unit by unit because each of these marks is a single UTF-16 unit.
  if (ok && !keep_diacritics) std::erase_if(logical, is_diacritic);
  ok = ok && shape_letters(logical, hindu_digits, shaped) && to_visual(shaped, visual) &&
       to_utf8(visual, out);
  if (!ok) {
    engine::Log::warning_once("arabic-shaper", "Arabic shaper: ICU failed, text shown unshaped");
    return std::string(text);
  }
  return out;
}

}  // namespace qv::platform
