/*
 * Puts shaped Arabic text on the text display of an object and takes it off again, and builds
 * Arabic forms of numbers, angles, times and symbols. SetArabicText() and the enable and disable
 * hooks lead to Apply() or Restore(), which look the displays up afresh before touching them.
 * `prevStat` links the two: it is true while `PreviousText` holds a text still owed to the
 * display. The static helpers need no component and send their numbers through NumberFormat and
 * then the shaper.
 */
#include "ui/text/arabic_text.h"

#include <cmath>
#include <utility>

#include "engine/core/clone_map.h"
#include "platform/arabic_shaper/arabic_shaper.h"
#include "ui/text/number_format.h"

namespace qv {
namespace {

std::string shape(std::string_view s, bool keep_diacritics, bool hindu_digits) {
  return platform::ArabicShaper::current().shape(s, keep_diacritics, hindu_digits);
}

}  // namespace

// Built once, on the first call, with the shaper current at that moment; making another shaper
// current later does not change the entries. Keys are case-sensitive: "S" gives the word for
// south, "s" the letter for seconds.
const std::map<std::string, std::string>& ArabicText::Arabic_text_replacement() {
  static const std::map<std::string, std::string> table = [] {
    const std::pair<const char*, const char*> words[] = {
        {"AM", "ص"},
        {"PM", "م"},
        {"E", "شرق"},
        {"W", "غرب"},
        {"N", "شمال"},
        {"S", "جنوب"},
        {"NE", "شمال شرقي"},
        {"NW", "شمال غربي"},
        {"SE", "جنوب شرقي"},
        {"SW", "جنوب غربي"},
        {"h", "س"},
        {"m", "د"},
        {"s", "ث"},
        {"Sun", "الشمس"},
        {"Moon", "القمر"},
        {"Mercury", "عطارد"},
        {"Venus", "الزهرة"},
        {"Mars", "المريخ"},
        {"Jupiter", "المشتري"},
        {"Saturn", "زحل"},
        {"Uranus", "أورانوس"},
        {"Neptune", "نبتون"},
        {"TMoon", "القمر المحلي"},
    };
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : words)
      out.emplace(key, shape(value, false, true));
    return out;
  }();
  return table;
}

// May be called while disabled: the text is stored, Apply() goes to Restore() instead, and the
// text appears when the component is enabled.
void ArabicText::SetArabicText(const std::string& txt) {
  text = txt;
  Apply();
}

void ArabicText::on_enable() {
  Apply();
}
void ArabicText::on_disable() {
  Restore();
}

void ArabicText::remap(const engine::CloneMap& map) {
  mt = map.map(mt);
  ut = map.map(ut);
}

void ArabicText::TakeTextElements() {
  mt = TextSink::find(object(), TextSink::Kind::Mesh);
  ut = TextSink::find(object(), TextSink::Kind::Interface);
}

void ArabicText::Apply() {
  TakeTextElements();
  if (!enabled()) {
    Restore();
    return;
  }
  // Taken once per showing. If "Moon" is on the display and two Arabic texts are set in turn, the
  // second call must not save the first Arabic text, so `PreviousText` stays "Moon" until
  // Restore().
  if (!prevStat) {
    if (Align) {
      if (mt) mt->set_alignment(TextSink::Alignment::Right);
      if (ut) ut->set_anchor(TextSink::Anchor::MiddleRight);
    }
    if (TextSink* shown = Shown()) PreviousText = shown->text();
    prevStat = true;
  }
  // An empty `text` writes nothing, so the display keeps what it has.
  if (!text.empty())
    if (TextSink* shown = Shown()) shown->set_text(shape(text, tashkeel, hinduNumbers));
}

void ArabicText::Restore() {
  TakeTextElements();
  // Only what was taken can be given back: without this, disabling a component that never showed
  // anything would blank the display's own (English) text.
  if (!prevStat) return;
  if (Align) {
    if (mt) mt->set_alignment(TextSink::Alignment::Left);
    if (ut) ut->set_anchor(TextSink::Anchor::MiddleLeft);
  }
  // Cleared so that the next Apply() saves the display's text anew, including a text set while
  // this was disabled.
  prevStat = false;
  if (TextSink* shown = Shown()) shown->set_text(PreviousText);
}

std::string ArabicText::arabn(std::string_view s) {
  return shape(s, false, true);
}

// Joined from the seconds back to the degrees because the result is drawn left to right but read
// from the right. 23, 26, 21.4 gives "21.4  '26   +°23.00 with the digits then in Hindu form.
std::string ArabicText::ArabicDMS(double d, double m, double s) {
  std::string out = "\"";
  out += arabn(NumberFormat::format(s, "0.0"));
  out += "  '";
  out += arabn(NumberFormat::default_text(m));
  out += "   ";
  // A positive angle is signed also below one degree, where its whole degrees are +0 (a
  // negative one carries the minus of its -0).
  if (d > 0 || (d == 0 && !std::signbit(d) && (m > 0 || s > 0))) out += "+";
  out += arabn(NumberFormat::format(d, "°0.00"));
  return out;
}

// The hour is rounded to a whole number (5.5 gives 6) while the minute keeps its fraction, so pass
// whole hours and minutes for a clock reading.
std::string ArabicText::ArabicHMS(double h, double m, double s) {
  return "ث" + arabn(NumberFormat::format(s, "0.0")) + "  د" +
         arabn(NumberFormat::default_text(m)) + "  س" + arabn(NumberFormat::format(h, "0"));
}

std::string ArabicText::ArabicDegree(double d) {
  return arabn(NumberFormat::format(d, "°0.00"));
}

std::string ArabicText::arabic_symbols(std::optional<std::string_view> input) {
  if (!input) return {};
  const auto& table = Arabic_text_replacement();
  auto it = table.find(std::string(*input));
  return it == table.end() ? std::string(*input) : it->second;
}

}  // namespace qv
