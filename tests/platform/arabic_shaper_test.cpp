#include "platform/arabic_shaper/arabic_shaper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/arabic_shaper/fake_arabic_shaper.h"
#include "platform/arabic_shaper/icu_arabic_shaper.h"

namespace qv::platform {
namespace {

std::string utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct ShapeCase {
  const char* name;
  const char* input;
  bool keep_diacritics;
  bool hindu_digits;
  std::u32string expected;  // visual order, left to right
};

class IcuShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(IcuShapes, PresentationFormsInVisualOrder) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(IcuArabicShaper().shape(c.input, c.keep_diacritics, c.hindu_digits), utf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IcuShapes,
    ::testing::Values(
        // alef (isolated: it never joins forward), lam initial, qaf and meem medial, reh final;
        // then reversed for drawing left to right.
        ShapeCase{"Moon", "القمر", false, true, U"\uFEAE\uFEE4\uFED8\uFEDF\uFE8D"},
        // Two words: each joins on its own, the words swap places, the space stays between.
        ShapeCase{"NorthEast", "شمال شرقي", false, true,
                  U"\uFEF2\uFED7\uFEAE\uFEB7 \uFEDD\uFE8E\uFEE4\uFEB7"},
        // Lam followed by alef becomes one ligature glyph.
        ShapeCase{"LamAlef", "لا", false, true, U"\uFEFB"},
        // Numbers keep their own left-to-right order inside the right-to-left text.
        ShapeCase{"DateHindu", "2024/7/3", false, true, U"\u0662\u0660\u0662\u0664/\u0667/\u0663"},
        ShapeCase{"DateLatin", "2024/7/3", false, false, U"2024/7/3"},
        ShapeCase{"DecimalHindu", "12.50", false, true, U"\u0661\u0662.\u0665\u0660"},
        // A minus and a degree sign before the number are read first, so they end up on its
        // right.
        ShapeCase{"NegativeDegree", "-°12.00", false, true, U"\u0661\u0662.\u0660\u0660\u00B0-"},
        // Damma and shadda dropped: the letters join as if the marks were not there.
        ShapeCase{"DiacriticsDropped", "مُحَمَّد", false, true, U"\uFEAA\uFEE4\uFEA4\uFEE3"},
        ShapeCase{"Empty", "", false, true, U""}),
    [](const ::testing::TestParamInfo<ShapeCase>& c) { return std::string(c.param.name); });

TEST(IcuArabicShaper, KeptDiacriticsBecomeTheirJoiningForms) {
  // Between joined letters a mark takes its medial (tatweel-carried) form, which keeps the join.
  std::string kept = IcuArabicShaper().shape("مُحَمَّد", true, true);
  EXPECT_THAT(kept, ::testing::HasSubstr(utf8(U"\uFE7D")));   // shadda, medial
  EXPECT_THAT(kept, ::testing::HasSubstr(utf8(U"\uFE79")));   // damma, medial
  EXPECT_THAT(kept, ::testing::StartsWith(utf8(U"\uFEAA")));  // final dal drawn leftmost
}

TEST(IcuArabicShaper, BrokenUtf8IsReplacedNotFatal) {
  std::string broken = "\xD9";  // the first byte of a two-byte letter, alone
  broken += "ب";
  std::string out = IcuArabicShaper().shape(broken, false, true);
  EXPECT_THAT(out, ::testing::HasSubstr(utf8(U"\uFFFD")));
  EXPECT_THAT(out, ::testing::HasSubstr(utf8(U"\uFE8F")));  // beh, isolated
}

TEST(ArabicShaper, InstallSwapsTheShaperInUseAndNullRestoresIcu) {
  FakeArabicShaper fake;
  const ArabicShaper* before = ArabicShaper::install(&fake);
  EXPECT_EQ(before, nullptr);
  EXPECT_EQ(ArabicShaper::current().shape("12", false, true), utf8(U"\u0661\u0662"));
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_FALSE(fake.calls[0].keep_diacritics);
  EXPECT_TRUE(fake.calls[0].hindu_digits);
  EXPECT_EQ(ArabicShaper::install(nullptr), &fake);
  EXPECT_EQ(ArabicShaper::current().shape("لا", false, false), utf8(U"\uFEFB"));
}

}  // namespace
}  // namespace qv::platform
