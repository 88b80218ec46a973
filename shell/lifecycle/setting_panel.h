// SettingPanel: the settings window. Its toggles edit the settings record (12- or 24-hour clock,
// display zone, map picture, Moon resolution, safe area, date order, calendar, language), its zone
// buttons add quarter hours to the device zone (within ±27 h of UTC), its clock fields and their
// "+" and "-" buttons correct the app's clock by whole days, months, years, hours or minutes, and
// its buttons restore the defaults (language and calendar stay), show the tutorial again, rate the
// app, present the sister app and open the maker's four pages in the browser. Every change takes
// effect at once in memory; the file is written when the panel closes and when defaults are
// restored.
//
// Opening (the panel enabled, from the fifth frame of the process on): the side buttons hide, the
// toggles take the settings, the texts show the local zone ("UTC+3:0" and "Local" or "Custom") and
// the pinned place's zone, and the hour field is selected. Closing: the settings are saved, and
// the side buttons come back unless the tutorial, compass mode or the location picker keeps them
// hidden. The close button also stops the map from turning for 0.2 s, so its tap does not turn it.
//
// What it does not do: open itself (the settings button queues a copy of the template in the
// window queue), or lay itself out for Arabic (the queue switches the template's Arabic texts).
//
// Builder contract: `toggles` has 17 entries by the indices below (6 and 7 the Moon resolution,
// entries may be none); `SetTimeB` the five clock fields in the order day, month, year, hour,
// minute, each a button named by its unit ("1" day, "2" month, "3" year, "4" minute, "5" hour)
// with a highlight image as child 0 and a number text as child 1 (with an ArabicText); the step
// buttons are named "+" and "-". Every widget is handed over as a field.
//
//   auto* panel = window->add_component<SettingPanel>();
//   panel->toggles = {...};  panel->TimeX_B = zone_text;  panel->SetTimeB = {day, month, ...};
//   panel->CloseButton = close;  ...
//   // later, in the copy the queue shows:  panel->TimeZoneCustom(1);   // a quarter hour more
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace qv::engine {
class Button;
class ScrollRect;
class Text;
class Toggle;
}  // namespace qv::engine

namespace qv {

class SettingPanel : public engine::Cloneable<SettingPanel> {
 public:
  // The indices of `toggles`.
  enum ToggleIndex : int {
    k24Hour = 0,
    k12Hour = 1,
    kZoneLocal = 2,
    kZoneUtc = 3,
    kMapFirst = 4,
    kMapSecond = 5,
    kMoonResStandard = 6,
    kMoonResHigh = 7,
    kMonthFirst = 8,
    kDayFirst = 9,
    kZonePinned = 10,
    kSafeArea = 11,
    kWholeScreen = 12,
    kHijri = 13,
    kGregorian = 14,
    kArabic = 15,
    kEnglish = 16,
    kToggleCount = 17,
  };
  // The clock-correction units (`currentSetupTE`).
  enum Unit : int32_t { kDay = 1, kMonth = 2, kYear = 3, kMinute = 4, kHour = 5 };
  // The effective offset of the display zone stays below this many hours either way.
  static constexpr float kZoneLimitHours = 27;

  // The maker's pages the link buttons open (the privacy policy is AppSettings::PrivacyPolicyUrl).
  static inline std::string TwitterUrl = "https://x.com/qorvaneapp";
  static inline std::string ContactUrl = "https://qorvane.app/support";
  static inline std::string WebsiteUrl = "https://qorvane.app";

  // Scene set-up.
  std::vector<engine::Toggle*> toggles;
  engine::ScrollRect* ScrollView = nullptr;
  engine::Text* TimeX_B = nullptr;
  engine::Text* TimeZonText = nullptr;
  engine::Text* LocalTimeZ = nullptr;
  std::vector<engine::Object*> SetTimeB;
  engine::Button* ZoneMinus = nullptr;
  engine::Button* ZonePlus = nullptr;
  engine::Button* StepMinus = nullptr;
  engine::Button* StepPlus = nullptr;
  engine::Button* DefaultButton = nullptr;
  engine::Button* TutorialButton = nullptr;
  engine::Button* RateButton = nullptr;
  engine::Button* SisterAppButton = nullptr;
  engine::Button* TwitterButton = nullptr;
  engine::Button* ContactButton = nullptr;
  engine::Button* PrivacyButton = nullptr;
  engine::Button* WebsiteButton = nullptr;
  engine::Button* CloseButton = nullptr;

  // The unit the "+" and "-" buttons change.
  int32_t currentSetupTE = kHour;

  // The option handlers; the argument is the control's index within its group.
  void TimrFormate(int o);
  void TimeZoneToggles(int e);
  void TimeZoneCustom(int f);
  void MapOptionToggle(int o);
  void MoonRes(int o);
  void SafeArea(int o);
  void TiemDisplayOption(int o);
  void ChangeCalendar(int o);
  void ChangeLanguage(int o);
  // The pressed clock field becomes the unit.
  void SetTime();
  // One step of the clock correction, forward when the pressed button is "+".
  void InvDec4SetTime();
  void DefaultSeting();
  void TutAgain();
  void test1();
  void test2();
  void TwitterLink();
  void Contact();
  void privacyPolicyLink();
  void openweblink();
  void Close();
  // Ejects the panel from the window queue and hides the settings button's selection mark.
  void RemoveSettingPan();

  // "UTC+5:45", "UTC-0:15", "UTC0:0": the local-zone text of `hours`.
  static std::string LocalZoneText(double hours);
  // The hours from `from` to the same moment one `unit` later (forward) or earlier (backward):
  // positive forward, negative backward. 0 when the step leaves the calendar.
  static double StepHours(const engine::DateTime& from, int32_t unit, bool forward);
  // The device zone's offset at the clock's moment, in hours (UTC + this = local).
  static double DeviceZoneHours();

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void Wire();
  void SetTogglesFromSettings();
  void ShowLocalZone();
  void ShowLocalTimeZ();
  void ShowPinnedZone();
  void RefreshFields();
  void Highlight(int32_t unit);
  void RefreshFieldsSoon();
  engine::Routine RefreshLater(double seconds, bool select_hour);
  engine::Routine EnableScrollLater();

  bool wired_ = false;
};

}  // namespace qv
