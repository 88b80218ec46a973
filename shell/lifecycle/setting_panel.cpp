/*
 * Turns presses in the settings window into changes of AppData, and shows the stored values in the
 * window's toggles, labels and clock fields. Wire() connects the widgets once, on_enable() fills
 * them from the settings, and on_disable() writes the settings to storage, so most handlers change
 * values in memory only. The clock correction is a number of hours held both by the running
 * TimeDate and by AppData, and the two must stay equal. After a change to the clock the fields are
 * redrawn a moment later from TimeDate::ModifiedDateTime rather than at once.
 */
#include "shell/lifecycle/setting_panel.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/clone_map.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "map/earth_sript.h"
#include "map/touch_control.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/native_qor_plugins.h"
#include "time/time_date.h"
#include "time/tz_data.h"
#include "ui/allbutton_cont.h"
#include "ui/text/arabic_text.h"
#include "ui/ui_engine.h"
#include "ui/window_overlay_controller.h"

namespace qv {
namespace {

using engine::DateTime;

// Which handler each toggle calls when it is switched on, with its index within its group.
struct Binding {
  void (SettingPanel::*handler)(int);
  int index;
};
// Entry i serves toggles[i], and Shows() is asked with the same i, so the panel's toggle list,
// this table and the toggle constants must keep one order. The groups are not all contiguous: the
// third time zone option is entry 10, away from entries 2 and 3.
constexpr Binding kBindings[SettingPanel::kToggleCount] = {
    {&SettingPanel::TimrFormate, 0},       {&SettingPanel::TimrFormate, 1},
    {&SettingPanel::TimeZoneToggles, 0},   {&SettingPanel::TimeZoneToggles, 1},
    {&SettingPanel::MapOptionToggle, 0},   {&SettingPanel::MapOptionToggle, 1},
    {&SettingPanel::MoonRes, 0},           {&SettingPanel::MoonRes, 1},
    {&SettingPanel::TiemDisplayOption, 0}, {&SettingPanel::TiemDisplayOption, 1},
    {&SettingPanel::TimeZoneToggles, 2},   {&SettingPanel::SafeArea, 0},
    {&SettingPanel::SafeArea, 1},          {&SettingPanel::ChangeCalendar, 0},
    {&SettingPanel::ChangeCalendar, 1},    {&SettingPanel::ChangeLanguage, 0},
    {&SettingPanel::ChangeLanguage, 1},
};

// Whether toggle `index` shows the setting as it stands.
bool Shows(int index) {
  // The pairs tested with == 0 and != 0 light one toggle for whatever value is stored. The groups
  // tested for exact values light none when the value is unknown, such as a TimeZone of 5. A
  // language of -1, no choice made yet, shows as English.
  switch (index) {
    case SettingPanel::k24Hour:
      return AppData::_12HTimeFormat != 0;
    case SettingPanel::k12Hour:
      return AppData::_12HTimeFormat == 0;
    case SettingPanel::kZoneLocal:
      return AppData::TimeZone == 0;
    case SettingPanel::kZoneUtc:
      return AppData::TimeZone == 1;
    case SettingPanel::kZonePinned:
      return AppData::TimeZone == 2;
    case SettingPanel::kMapFirst:
      return AppData::Map == 0;
    case SettingPanel::kMapSecond:
      return AppData::Map != 0;
    case SettingPanel::kMoonResStandard:
      return AppData::MoonResOptions == 0;
    case SettingPanel::kMoonResHigh:
      return AppData::MoonResOptions != 0;
    case SettingPanel::kMonthFirst:
      return AppData::DateDisplayFormat == 0;
    case SettingPanel::kDayFirst:
      return AppData::DateDisplayFormat == 1;
    case SettingPanel::kSafeArea:
      return AppData::SAFE_AREA == 0;
    case SettingPanel::kWholeScreen:
      return AppData::SAFE_AREA == 1;
    case SettingPanel::kHijri:
      return AppData::calendar == 1;
    case SettingPanel::kGregorian:
      return AppData::calendar == 0;
    case SettingPanel::kArabic:
      return AppData::language == 0;
    case SettingPanel::kEnglish:
      return AppData::language == 1 || AppData::language == -1;
    default:
      return false;
  }
}

bool Arabic() {
  return AppSettings::UIElemntsLanguageFlipped;
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

void OnClick(engine::Button* b, SettingPanel* panel, void (SettingPanel::*handler)()) {
  if (b) b->on_click.add([panel, handler] { (panel->*handler)(); });
}

// Whether the clock can show the present corrected by `hours` in every zone it converts to (the
// clock falls back to that when time travel leaves the calendar).
bool ClockCanShow(double hours) {
  try {
    const DateTime local = DateTime::now().add_hours(hours);
    // The converted time is dropped; what counts is whether the conversion throws.
    TimeDate::UTC2Modified(local.to_universal_time());
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

// The unit a clock field's name stands for; 0 for any other name.
int32_t UnitOf(const engine::Object* field) {
  if (!field) return 0;
  const std::string& name = field->name();
  int32_t unit = 0;
  // The whole name has to be a number: an empty name, "+" or "3x" gives 0. The range check below
  // relies on kDay being the lowest unit and kHour the highest.
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), unit);
  if (ec != std::errc() || end != name.data() + name.size()) return 0;
  return unit >= SettingPanel::kDay && unit <= SettingPanel::kHour ? unit : 0;
}

}  // namespace

// Splits the size of the offset into hours and minutes and adds the sign last, so 5.75 gives
// "UTC+5:45" and -0.25 gives "UTC-0:15". Taking floor of the signed value would turn -0.25 into -1
// hour and 45 minutes.
std::string SettingPanel::LocalZoneText(double hours) {
  const double magnitude = std::fabs(hours);
  int whole = static_cast<int>(std::floor(magnitude));
  int minutes = static_cast<int>(std::lround((magnitude - whole) * 60));
  // Rounding can reach a full hour: 2.9999 gives 2 hours and 59.99 minutes, which rounds to 60 and
  // has to carry to 3:0.
  if (minutes == 60) {
    ++whole;
    minutes = 0;
  }
  // The sign goes before the hours, also when they are 0 (−0:15 is west of UTC).
  const char* sign = hours > 0 ? "+" : (whole != 0 || minutes != 0) && hours < 0 ? "-" : "";
  return std::string("UTC") + sign + std::to_string(whole) + ":" + std::to_string(minutes);
}

// Takes the step on the calendar and returns its length in hours, because months and years differ:
// one month forward is 744 hours from 1 March but 720 from 1 April. An unknown unit or a step out
// of the calendar gives 0, which the caller treats as no step.
double SettingPanel::StepHours(const DateTime& from, int32_t unit, bool forward) {
  const int n = forward ? 1 : -1;
  try {
    DateTime to;
    switch (unit) {
      case kDay:
        to = from.add_days(n);
        break;
      case kMonth:
        to = from.add_months(n);
        break;
      case kYear:
        to = from.add_years(n);
        break;
      case kMinute:
        to = from.add_minutes(n);
        break;
      case kHour:
        to = from.add_hours(n);
        break;
      default:
        return 0;
    }
    return (to - from).total_hours();
  } catch (const std::out_of_range&) {
    return 0;
  }
}

double SettingPanel::DeviceZoneHours() {
  // Zero ticks mean the clock has not filled in its times yet, so the offset is then asked of the
  // system's zone instead.
  if (TimeDate::UniversalDateTime.ticks() != 0)
    return (TimeDate::LocalDateTime - TimeDate::UniversalDateTime).total_hours();
  return DateTime::utc_offset_at(DateTime::utc_now()).total_hours();
}

void SettingPanel::awake() {
  Wire();
}

void SettingPanel::Wire() {
  // A second pass would add every handler again, and one press on the zone buttons would then move
  // the zone by half an hour instead of a quarter.
  if (wired_) return;
  wired_ = true;
  for (int i = 0; i < kToggleCount && i < static_cast<int>(toggles.size()); ++i) {
    engine::Toggle* t = toggles[i];
    if (!t) continue;
    const Binding b = kBindings[i];
    t->on_value_changed.add([this, b](bool on) {
      // A change of choice within a group reports one toggle going off and another going on;
      // acting on the second alone applies the choice once.
      if (on) (this->*b.handler)(b.index);
    });
  }
  if (ZoneMinus) ZoneMinus->on_click.add([this] { TimeZoneCustom(-1); });
  if (ZonePlus) ZonePlus->on_click.add([this] { TimeZoneCustom(1); });
  for (engine::Object* field : SetTimeB)
    if (auto* b = field ? field->get_component<engine::Button>() : nullptr)
      b->on_click.add([this] { SetTime(); });
  // Both step buttons share one handler, which tells them apart by the name of the selected
  // object. The clock fields work the same way through SetTime().
  OnClick(StepMinus, this, &SettingPanel::InvDec4SetTime);
  OnClick(StepPlus, this, &SettingPanel::InvDec4SetTime);
  OnClick(DefaultButton, this, &SettingPanel::DefaultSeting);
  OnClick(TutorialButton, this, &SettingPanel::TutAgain);
  OnClick(RateButton, this, &SettingPanel::test1);
  OnClick(SisterAppButton, this, &SettingPanel::test2);
  OnClick(TwitterButton, this, &SettingPanel::TwitterLink);
  OnClick(ContactButton, this, &SettingPanel::Contact);
  OnClick(PrivacyButton, this, &SettingPanel::privacyPolicyLink);
  OnClick(WebsiteButton, this, &SettingPanel::openweblink);
  OnClick(CloseButton, this, &SettingPanel::Close);
}

void SettingPanel::on_enable() {
  if (ScrollView) {
    // The clip first; the scrolling a moment later, once the panel has its place.
    if (engine::Object* view = ScrollView->object().child(0))
      if (auto* mask = view->get_component<engine::Mask>()) mask->set_enabled(true);
    start_routine(EnableScrollLater());
  }
  // In the first frames only the scroll view is prepared: the side buttons, the labels and
  // LayoutMenuIsShowing stay as they are.
  if (engine::Time::frame_count() < 5) return;
  AppSettings::SideButtonsVisibility(false);
  ShowLocalZone();
  ShowPinnedZone();
  SetTogglesFromSettings();
  AppSettings::LayoutMenuIsShowing = true;
  start_routine(RefreshLater(0.015, true));
  ShowLocalTimeZ();
}

void SettingPanel::on_disable() {
  AppData::SaveData();
  AppSettings::LayoutMenuIsShowing = false;
  // The side buttons come back only when all three conditions hold; otherwise they stay as they
  // were left.
  if (AppData::FirstTimePlayingQ != 0 && ButtonSwitches::CompassFactor != 0 &&
      ButtonSwitches::NavigFact != 1)
    AppSettings::SideButtonsVisibility(true);
}

engine::Routine SettingPanel::EnableScrollLater() {
  co_await engine::seconds(0.3);
  if (ScrollView) ScrollView->set_enabled(true);
}

engine::Routine SettingPanel::RefreshLater(double seconds, bool select_hour) {
  co_await engine::seconds(seconds);
  // Opening the panel starts with the hour selected. A refresh after a step or a zone change
  // passes false, so the unit being edited stays selected.
  if (select_hour) currentSetupTE = kHour;
  RefreshFields();
  if (select_hour) Highlight(kHour);
}

void SettingPanel::RefreshFieldsSoon() {
  start_routine(RefreshLater(0.005, false));
}

void SettingPanel::SetTogglesFromSettings() {
  // Set without notifying, because switching a toggle on would otherwise run its handler as if it
  // had been pressed, and the map option would load its map again.
  for (int i = 0; i < kToggleCount && i < static_cast<int>(toggles.size()); ++i)
    if (engine::Toggle* t = toggles[i]) t->set_is_on_without_notify(Shows(i));
}

void SettingPanel::ShowLocalZone() {
  SetText(TimeX_B, LocalZoneText(AppData::AddedCustomTimeZoneHoures + DeviceZoneHours()));
}

void SettingPanel::ShowLocalTimeZ() {
  const bool custom = AppData::AddedCustomTimeZoneHoures != 0;
  if (Arabic())
    SetText(LocalTimeZ, ArabicText::arabn(custom ? "مخصص" : "محلي"));
  else
    SetText(LocalTimeZ, custom ? "Custom" : "Local");
}

void SettingPanel::ShowPinnedZone() {
  // An empty Arabic name falls through to the general name with its offset, so the label is filled
  // in an Arabic interface too.
  const std::string arabic = Arabic() ? tzData::ArabicName() : "";
  if (!arabic.empty())
    SetText(TimeZonText, ArabicText::arabn(arabic));
  else
    SetText(TimeZonText, tzData::ProcessTimeZoneNameFormat(0) + tzData::OffsetText());
}

void SettingPanel::RefreshFields() {
  const DateTime& shown = TimeDate::ModifiedDateTime;
  // The order must match SetTimeB: day, month, year, hour, minute. In each field child 1 holds the
  // number and child 0 the mark that Highlight() colours.
  const int values[] = {shown.day(), shown.month(), shown.year(), shown.hour(), shown.minute()};
  for (size_t i = 0; i < SetTimeB.size() && i < std::size(values); ++i) {
    engine::Object* number = SetTimeB[i] ? SetTimeB[i]->child(1) : nullptr;
    if (!number) continue;
    const std::string text = std::to_string(values[i]);
    auto* arabic = number->get_component<ArabicText>();
    if (arabic && arabic->enabled())
      arabic->SetArabicText(text);
    else if (auto* t = number->get_component<engine::Text>())
      t->text = text;
  }
}

void SettingPanel::Highlight(int32_t unit) {
  for (engine::Object* field : SetTimeB) {
    engine::Object* mark = field ? field->child(0) : nullptr;
    auto* image = mark ? mark->get_component<engine::Image>() : nullptr;
    if (image)
      image->colour =
          UnitOf(field) == unit ? engine::Color(0, 0, 0, 0.5f) : engine::Color(0, 0, 0, 0);
  }
}

void SettingPanel::TimrFormate(int o) {
  // Option 0 is stored as 1, the value for which Shows() lights the 24-hour toggle.
  // ChangeCalendar() reverses its options in the same way, with 1 for Hijri.
  AppData::_12HTimeFormat = o == 0 ? 1 : 0;
}

void SettingPanel::TimeZoneToggles(int e) {
  AppData::TimeZone = e;
  RefreshFieldsSoon();
}

void SettingPanel::TimeZoneCustom(int f) {
  // Subtracting this adds the device's offset. On a device at +3 with a correction of 1 the total
  // is 1 - (-3) = 4, shown as "UTC+4:0". The limit applies to that total, not to the correction,
  // and a step that reaches it is undone before any label changes. Quarter hours are exact in a
  // float, so repeated steps do not drift.
  const double utc_minus_local = -DeviceZoneHours();
  const float before = AppData::AddedCustomTimeZoneHoures;
  AppData::AddedCustomTimeZoneHoures += 0.25f * static_cast<float>(f);
  if (std::fabs(AppData::AddedCustomTimeZoneHoures - utc_minus_local) >= kZoneLimitHours) {
    AppData::AddedCustomTimeZoneHoures = before;
    return;
  }
  SetText(TimeX_B, LocalZoneText(AppData::AddedCustomTimeZoneHoures - utc_minus_local));
  RefreshFieldsSoon();
  ShowLocalTimeZ();
}

void SettingPanel::MapOptionToggle(int o) {
  AppData::Map = o != 0 ? 1 : 0;
  if (EarthSript::Instance) EarthSript::Instance->LoadMapSetting(AppData::Map);
}

void SettingPanel::MoonRes(int o) {
  AppData::MoonResOptions = o != 0 ? 1 : 0;
}

void SettingPanel::SafeArea(int o) {
  if (o != 0 && o != 1) return;
  AppData::SAFE_AREA = o == 1 ? 1 : 0;
  if (UIEngine::instance) UIEngine::instance->update_safearea();
}

void SettingPanel::TiemDisplayOption(int o) {
  AppData::DateDisplayFormat = o != 0 ? 1 : 0;
}

void SettingPanel::ChangeCalendar(int o) {
  AppData::calendar = o == 0 ? 1 : 0;
}

void SettingPanel::ChangeLanguage(int o) {
  // The test below compares opposites: english is true for an English request, Arabic() for an
  // Arabic interface. Asking for English while Arabic shows gives true and true, so the switch
  // goes ahead; asking for it while English shows gives true and false, and the method returns.
  const bool english = o != 0;
  // Asking for the language the interface has does nothing.
  if (english != Arabic()) return;
  AppData::language = english ? 1 : 0;
  AppSettings::SwitchUIForLanguage();
  Close();
}

void SettingPanel::SetTime() {
  engine::Object* pressed = engine::EventSystem::current_selected();
  const int32_t unit = UnitOf(pressed);
  // With nothing selected, or an object that is no clock field, the unit chosen before stays in
  // use.
  if (unit == 0) return;
  currentSetupTE = unit;
  Highlight(unit);
}

void SettingPanel::InvDec4SetTime() {
  const engine::Object* pressed = engine::EventSystem::current_selected();
  // Every name other than "+" steps back, and so does having nothing selected.
  const bool forward = pressed && pressed->name() == "+";
  const double step = StepHours(TimeDate::ModifiedDateTime, currentSetupTE, forward);
  // The correction is changed through the running clock if there is one, otherwise directly in
  // AppData. The step is measured from the time shown but added to the correction, so a month
  // forward from 1 March adds 744 hours to it.
  double& setup = TimeDate::Instance ? TimeDate::Instance->TimeSetUp : AppData::TotalHoursTimeSetup;
  // A correction the calendar cannot show is not taken.
  if (step == 0 || !ClockCanShow(setup + step)) {
    engine::Log::info("settings: the clock correction stays; the step leaves the calendar");
    return;
  }
  setup += step;
  AppData::TotalHoursTimeSetup = setup;
  RefreshFieldsSoon();
}

// The option handlers are called directly, since setting the toggles afterwards does not run them.
// TimeZoneCustom(0) moves nothing and only redraws the zone label, so the correction has to be
// cleared before it. The calendar and the language are not among the values reset here.
void SettingPanel::DefaultSeting() {
  AppData::TotalHoursTimeSetup = 0;
  if (TimeDate::Instance) TimeDate::Instance->TimeSetUp = 0;
  AppData::AddedCustomTimeZoneHoures = 0;
  AppData::SAFE_AREA = 0;
  if (UIEngine::instance) UIEngine::instance->update_safearea();
  SetText(TimeX_B, LocalZoneText(DeviceZoneHours()));
  AppSettings::ShowToast("Default setting restored");
  // The fields are read only after the routine's short wait, so this may be started before the
  // remaining options are set.
  RefreshFieldsSoon();
  ShowLocalTimeZ();
  MoonRes(0);
  TimrFormate(0);
  MapOptionToggle(0);
  TiemDisplayOption(0);
  TimeZoneCustom(0);
  AppData::TimeZone = 0;
  SetTogglesFromSettings();
  // Saved once every option has its default, so the file holds all of them.
  AppData::SaveData();
}

void SettingPanel::TutAgain() {
  Close();
  AppSettings::tutshow(true);
}

void SettingPanel::test1() {
  NativeQorPlugins::RateApp();
}

void SettingPanel::test2() {
  if (AppSettings::instance) AppSettings::instance->CreateLumetraPromoOverlay();
}

void SettingPanel::TwitterLink() {
  engine::Application::open_url(TwitterUrl);
}

void SettingPanel::Contact() {
  engine::Application::open_url(ContactUrl);
}

void SettingPanel::privacyPolicyLink() {
  engine::Application::open_url(AppSettings::PrivacyPolicyUrl);
}

void SettingPanel::openweblink() {
  engine::Application::open_url(WebsiteUrl);
}

void SettingPanel::Close() {
  // Close() also pauses turning the map by touch for 0.2 s; RemoveSettingPan() on its own takes
  // the window away without that pause.
  RemoveSettingPan();
  if (TouchControl::Instance) TouchControl::Instance->DisableTouchRotatForAsec(0.2f);
}

void SettingPanel::RemoveSettingPan() {
  WindowOverlayController::EjectWindow();
  AllbuttonCont::choiceSpriteVanish_Setting();
}

// Points the widget references at the copy's own widgets after the panel is cloned. A new widget
// pointer in the class has to be added here as well, or the copy would go on using the original's
// widget.
void SettingPanel::remap(const engine::CloneMap& map) {
  for (engine::Toggle*& t : toggles)
    t = map.map(t);
  ScrollView = map.map(ScrollView);
  TimeX_B = map.map(TimeX_B);
  TimeZonText = map.map(TimeZonText);
  LocalTimeZ = map.map(LocalTimeZ);
  for (engine::Object*& f : SetTimeB)
    f = map.map(f);
  // The list holds the addresses of the members, so the assignment changes the members themselves
  // and not copies of the pointers.
  for (engine::Button** b : {&ZoneMinus, &ZonePlus, &StepMinus, &StepPlus, &DefaultButton,
                             &TutorialButton, &RateButton, &SisterAppButton, &TwitterButton,
                             &ContactButton, &PrivacyButton, &WebsiteButton, &CloseButton})
    *b = map.map(*b);
}

}  // namespace qv
