// ArabicText: shows Arabic text shaped on the text display of its object, and the Arabic forms of
// the numbers, angles and times the windows print.
//
// While enabled it right-aligns the display (when `Align`), remembers the text the display had
// before, and shows Shape(`text`, `tashkeel`, `hinduNumbers`) in the text mesh (or, without one,
// in the interface text). Disabled, it puts the left alignment and the remembered text back.
// The static helpers shape through the platform's Arabic shaper and return text in visual order,
// ready to be drawn left to right; pieces joined with them are joined in visual order too.
//
//   object->add_component<ArabicText>()->SetArabicText("القمر");
//   label->set_text(ArabicText::ArabicDegree(23.44));           // Hindu digits, "°" in front
//   std::string ne = ArabicText::arabic_symbols("NE");          // shaped "شمال شرقي"
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "ui/text/text_sink.h"

namespace qv {

class ArabicText : public engine::Cloneable<ArabicText> {
 public:
  std::string text;
  bool tashkeel = true;
  bool hinduNumbers = true;
  bool Align = true;
  std::string PreviousText;
  bool prevStat = false;
  TextSink* mt = nullptr;
  TextSink* ut = nullptr;

  // English key → Arabic text, each shaped; built on first use.
  static const std::map<std::string, std::string>& Arabic_text_replacement();

  void SetArabicText(const std::string& txt);

  static std::string arabn(std::string_view s);
  static std::string ArabicDMS(double d, double m, double s);
  static std::string ArabicHMS(double h, double m, double s);
  static std::string ArabicDegree(double d);
  // The Arabic form of a symbol ("NE", "PM", "Moon", …); other texts come back as they are, an
  // absent one as "".
  static std::string arabic_symbols(std::optional<std::string_view> input);

 protected:
  void on_enable() override;
  void on_disable() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void Apply();
  void Restore();
  void TakeTextElements();
  TextSink* Shown() const { return mt ? mt : ut; }
};

}  // namespace qv
