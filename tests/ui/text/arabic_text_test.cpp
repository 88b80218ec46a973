/*
 * Checks how ArabicText turns angles, times and symbol names into Arabic strings, and how the
 * component takes over the text displays on its object and hands them back. Shaping goes through
 * one shared shaper, so the angle, time and component tests install a recording fake, while the
 * symbol test compares with ICU output. The component tests add the displays first, then
 * ArabicText, then change its state and read the displays back.
 */
#include "ui/text/arabic_text.h"

#include <gtest/gtest.h>

#include "fake_text_sink.h"
#include "platform/arabic_shaper/fake_arabic_shaper.h"
#include "platform/arabic_shaper/icu_arabic_shaper.h"
#include "tests/support/scene_test.h"

namespace qv::test {
namespace {

using engine::Object;
using Kind = TextSink::Kind;

// Swaps in the recording shaper, whose output keeps the logical order so texts can be read.
class WithFakeShaper {
 public:
  // `fake` is declared before `before_`, so it is already constructed when its address is
  // installed; the destructor puts the earlier shaper back while `fake` still exists.
  WithFakeShaper() : before_(platform::ArabicShaper::install(&fake)) {}
  ~WithFakeShaper() { platform::ArabicShaper::install(before_); }
  platform::FakeArabicShaper fake;

 private:
  const platform::ArabicShaper* before_;
};

TEST(ArabicTextFormats, DmsRunsFromSecondsToDegreesAndSignsByTheAngle) {
  WithFakeShaper shaper;
  EXPECT_EQ(ArabicText::ArabicDMS(-12, 30, 15), "\"١٥.٠  '٣٠   -°١٢.٠٠");
  // Each part is rounded alone, with no carry: 59.96 seconds become 60.0 and the minutes stay 5.
  EXPECT_EQ(ArabicText::ArabicDMS(12, 5, 59.96), "\"٦٠.٠  '٥   +°١٢.٠٠");
  EXPECT_EQ(ArabicText::ArabicDMS(0, 0, 0), "\"٠.٠  '٠   °٠.٠٠");
  // Below one degree the sign is the angle's: +0° 30' and -0° 30'.
  EXPECT_EQ(ArabicText::ArabicDMS(0, 30, 0), "\"٠.٠  '٣٠   +°٠.٠٠");
  // -0.0 compares equal to 0.0, so a plain `< 0` test would lose this sign.
  EXPECT_EQ(ArabicText::ArabicDMS(-0.0, 30, 0), "\"٠.٠  '٣٠   -°٠.٠٠");
  // Every piece went through the shaper without diacritics and with Hindu digits.
  for (const auto& call : shaper.fake.calls) {
    EXPECT_FALSE(call.keep_diacritics);
    EXPECT_TRUE(call.hindu_digits);
  }
}

TEST(ArabicTextFormats, HmsAndDegree) {
  WithFakeShaper shaper;
  EXPECT_EQ(ArabicText::ArabicHMS(5, 7, 3.25), "ث٣.٣  د٧  س٥");
  EXPECT_EQ(ArabicText::ArabicHMS(23.5, 59, 0), "ث٠.٠  د٥٩  س٢٤");
  EXPECT_EQ(ArabicText::ArabicDegree(-33.875), "-°٣٣.٨٨");
}

TEST(ArabicTextFormats, SymbolsAreShapedArabicOrTheInputItself) {
  platform::IcuArabicShaper icu;
  EXPECT_EQ(ArabicText::arabic_symbols("NE"), icu.shape("شمال شرقي", false, true));
  EXPECT_EQ(ArabicText::arabic_symbols("Moon"), icu.shape("القمر", false, true));
  EXPECT_EQ(ArabicText::arabic_symbols("PM"), icu.shape("م", false, true));
  // A name without an entry comes back unshaped, and a missing name gives the same empty string as
  // an empty one.
  EXPECT_EQ(ArabicText::arabic_symbols("NNE"), "NNE");
  EXPECT_EQ(ArabicText::arabic_symbols(""), "");
  EXPECT_EQ(ArabicText::arabic_symbols(std::nullopt), "");
  EXPECT_EQ(ArabicText::Arabic_text_replacement().size(), 23u);
}

class ArabicTextComponent : public SceneTest {
 protected:
  WithFakeShaper shaper;
};

TEST_F(ArabicTextComponent, ShowsShapedTextRightAlignedAndGivesTheOldTextBackWhenDisabled) {
  Object* o = Object::create("Caption");
  auto* mesh = o->add_component<FakeTextSink>(Kind::Mesh, "Full Moon");
  auto* ui = o->add_component<FakeTextSink>(Kind::Interface, "ui text");
  auto* arabic = o->add_component<ArabicText>();
  EXPECT_EQ(mesh->alignment, TextSink::Alignment::Right);
  EXPECT_EQ(ui->anchor, TextSink::Anchor::MiddleRight);
  EXPECT_EQ(arabic->PreviousText, "Full Moon");

  arabic->SetArabicText("بدر 14");
  EXPECT_EQ(mesh->text(), "بدر ١٤");  // the mesh wins over the interface text
  EXPECT_EQ(ui->text(), "ui text");
  EXPECT_TRUE(shaper.fake.calls.back().keep_diacritics);  // `tashkeel` is on by default

  arabic->set_enabled(false);
  EXPECT_EQ(mesh->text(), "Full Moon");
  // Only the mesh's text was replaced, but both displays were aligned, so both are set back.
  EXPECT_EQ(mesh->alignment, TextSink::Alignment::Left);
  EXPECT_EQ(ui->anchor, TextSink::Anchor::MiddleLeft);
  EXPECT_FALSE(arabic->prevStat);

  arabic->set_enabled(true);  // shows the Arabic text again, remembering the English one anew
  EXPECT_EQ(mesh->text(), "بدر ١٤");
  EXPECT_EQ(arabic->PreviousText, "Full Moon");
}

TEST_F(ArabicTextComponent, WithoutAMeshTheInterfaceTextShowsIt) {
  Object* o = Object::create("Label");
  auto* ui = o->add_component<FakeTextSink>(Kind::Interface, "North");
  auto* arabic = o->add_component<ArabicText>();
  arabic->Align = false;
  // With Hindu digits off the 2 stays as typed, where the test above turns 14 into ١٤.
  arabic->hinduNumbers = false;
  arabic->SetArabicText("شمال 2");
  EXPECT_EQ(ui->text(), "شمال 2");
  // Deactivating the object has the same effect as disabling the component: the old text returns.
  o->set_active(false);
  EXPECT_EQ(ui->text(), "North");
}

TEST_F(ArabicTextComponent, DisabledBeforeItEverShowedAnythingLeavesTheDisplayAlone) {
  Object* o = Object::create("Label");
  // Inactive before the component is added, so ArabicText never gets to show anything;
  // SetArabicText then only stores the text.
  o->set_active(false);
  auto* mesh = o->add_component<FakeTextSink>(Kind::Mesh, "Sunrise");
  auto* arabic = o->add_component<ArabicText>();
  arabic->set_enabled(false);
  arabic->SetArabicText("الشروق");
  EXPECT_EQ(mesh->text(), "Sunrise");
  EXPECT_EQ(arabic->text, "الشروق");
}

}  // namespace
}  // namespace qv::test
