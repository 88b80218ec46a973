/*
 * Drives one window with two text inputs as either a reminder form or a coordinate form.
 * on_enable() looks up the elements first, because both set-up methods fill and wire what
 * FindElements() found, and notification_form then picks one of them. The set-up attaches the
 * confirm action, NextButton() or CoordSelect(), which acts on what was typed and ends in
 * CloseDialogue() unless a latitude is refused. While enabled, the window holds two flags in
 * Commons, which on_disable() clears. In Arabic a separate shaped display mirrors the input, so
 * the field itself keeps the text as typed.
 */
#include "moon_events/two_input_dialogue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/clone_map.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "location/pinned_place.h"
#include "map/celestial_bodies.h"
#include "map/window_queue_state.h"
#include "moon_events/reminder_scheduler.h"
#include "platform/permissions/permission_store.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/native_qor_plugins.h"
#include "shell/shell_link.h"
#include "time/time_date.h"
#include "ui/text/arabic_text.h"

namespace qv {
namespace {

using engine::InputField;
using engine::Object;
using engine::TextAnchor;

// Positions of the children under each input, so the template's child order must match. A missing
// child raises no error: SetChildText() just skips it.
constexpr int kPlaceholder = 0, kPlain = 1, kShaped = 2;

engine::Text* ChildText(InputField* field, int child) {
  Object* o = field ? field->object().child(child) : nullptr;
  return o ? o->get_component<engine::Text>() : nullptr;
}

void SetChildText(InputField* field, int child, const std::string& text) {
  if (engine::Text* t = ChildText(field, child)) t->text = text;
}

void SetPlaceholder(InputField* field, const std::string& text) {
  SetChildText(field, kPlaceholder, text);
}

// "24.71": two decimals, whatever the locale.
std::string TwoDecimals(double v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  return ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

// A zero within floating-point tolerance becomes 0.1: the place may not be exactly 0.
double NotZero(double v) {
  // The relative part is far below |v| for any non-zero v, so in practice the fixed floor of about
  // 9.4e-38 decides: 0 becomes 0.1, while 0.00001 stays as it is.
  const double tolerance =
      std::max(std::fabs(v) * 0.000001, 8.0 * std::numeric_limits<float>::min());
  return std::fabs(v) <= tolerance ? 0.1 : v;
}

}  // namespace

std::string TwoInputDialogue::SpanText(engine::TimeSpan span) {
  const int64_t ticks = span.ticks();
  // Days are not reduced, while each smaller unit keeps just the remainder within the next larger
  // one: 26 hours gives 1 day and 26 % 24 = 2 hours.
  const int64_t days = ticks / engine::TimeSpan::kTicksPerDay;
  const int64_t hours = ticks / engine::TimeSpan::kTicksPerHour % 24;
  const int64_t minutes = ticks / engine::TimeSpan::kTicksPerMinute % 60;
  const int64_t seconds = ticks / engine::TimeSpan::kTicksPerSecond % 60;
  std::string s;
  if (days != 0) s += std::to_string(days) + " Days, ";
  if (hours != 0) s += std::to_string(hours) + " Hours, ";
  if (minutes != 0) s += std::to_string(minutes) + " Minutes, ";
  if (seconds != 0) s += std::to_string(seconds) + " Seconds, ";
  return s;
}

std::optional<double> TwoInputDialogue::ParseNumber(std::string_view text) {
  std::string ascii;
  // Rewrites the text as ASCII for from_chars, which knows no other digits: "٢٤٫٥" becomes "24.5".
  // Spaces are dropped wherever they stand, and any other non-ASCII character rejects the whole
  // text.
  for (char32_t c : engine::utf8::decode(text)) {
    if (c >= U'\u0660' && c <= U'\u0669') {
      ascii += static_cast<char>('0' + (c - U'\u0660'));
    } else if (c >= U'\u06F0' && c <= U'\u06F9') {
      ascii += static_cast<char>('0' + (c - U'\u06F0'));
    } else if (c == U'\u066B') {
      ascii += '.';
    } else if (c == U' ') {
      continue;
    } else if (c < 0x80) {
      ascii += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  // Plain decimals only: from_chars would also take "inf", "nan" and exponents.
  for (char c : ascii)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return std::nullopt;
  // The character filter still lets through misplaced signs and points. from_chars stops at the
  // first character that does not fit, so "1-2" ends early and the check of `at` against `end`
  // rejects it.
  double v = 0;
  const char* end = ascii.data() + ascii.size();
  auto [at, ec] = std::from_chars(ascii.data(), end, v, std::chars_format::fixed);
  if (ascii.empty() || ec != std::errc() || at != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

double TwoInputDialogue::WrapLongitude(double lon) {
  if (lon >= -180 && lon <= 180) return lon;
  // Shifts the range to start at 0, reduces it and shifts back: 190 becomes 370, then 10, then
  // -170. fmod keeps the sign of its input, so -190 gives -10 and needs the added 360 to reach 350
  // and end as 170.
  double w = std::fmod(lon + 180, 360);
  if (w < 0) w += 360;
  return w - 180;
}

std::optional<std::string> TwoInputDialogue::PlaceRefusal(double lat) {
  // Tests for being inside the range rather than outside it, so a NaN is refused as well.
  if (lat >= -90 && lat <= 90) return std::nullopt;
  return "Latitude " + TwoDecimals(lat) + " is outside -90 to 90: the place is kept";
}

void TwoInputDialogue::on_enable() {
  Commons::DisableAllTouchControl = true;
  Commons::DontDisturb = true;
  FindElements();
  if (close_btn) close_btn->on_click.add([this] { CloseDialogue(); });
  const bool arabic = Commons::main_language == AppLanguage::Arb;
  if (notification_form)
    SetUpReminder(arabic);
  else
    SetUpCoordinates(arabic);
}

void TwoInputDialogue::on_disable() {
  // SetUpReminder() hid the side buttons, so only that form brings them back, and only while these
  // two switches allow it. The coordinate form leaves them alone throughout.
  if (notification_form && ButtonSwitches::CompassFactor != 0 && ButtonSwitches::NavigFact != 1)
    AppSettings::SideButtonsVisibility(true);
  Commons::DisableAllTouchControl = false;
  Commons::DontDisturb = false;
}

void TwoInputDialogue::FindElements() {
  // A missing container makes each lookup below yield null instead of failing.
  Object* container = Commons::FindInChildren(&object(), "container");
  auto field = [&](const char* name) {
    Object* o = container ? Commons::FindInChildren(container, name) : nullptr;
    return o ? o->get_component<InputField>() : nullptr;
  };
  auto text = [&](const char* name) {
    Object* o = container ? Commons::FindInChildren(container, name) : nullptr;
    return o ? o->get_component<engine::Text>() : nullptr;
  };
  auto button = [&](const char* name) {
    Object* o = container ? Commons::FindInChildren(container, name) : nullptr;
    return o ? o->get_component<engine::Button>() : nullptr;
  };
  Title = field("Title input");
  Text = field("Text input");
  MainTitle = text("Title");
  CurrentDate = text("Date");
  process = button("Add");
  close_btn = button("CloseBtn");
  // Logged but not fatal: the code that uses these pointers checks each for null, so an incomplete
  // window still opens with the elements it has.
  if (!Title || !Text || !MainTitle || !CurrentDate || !process || !close_btn)
    engine::Log::error("two-input dialog: the window lacks some of its elements");
}

void TwoInputDialogue::UseShapedDisplays() {
  for (InputField* f : {Title, Text}) {
    if (!f) continue;
    for (int child : {kPlaceholder, kPlain})
      if (engine::Text* t = ChildText(f, child)) t->alignment = TextAnchor::MiddleRight;
    // The plain display is hidden, so from here on what the user sees is whatever is written to
    // the shaped child. The callers must fill it at set-up and again on each change.
    if (Object* plain = f->object().child(kPlain)) plain->set_active(false);
    if (Object* shaped = f->object().child(kShaped)) shaped->set_active(true);
  }
}

void TwoInputDialogue::SetUpReminder(bool arabic) {
  AppSettings::SideButtonsVisibility(false);
  for (InputField* f : {Title, Text})
    if (f) f->content_type = InputField::ContentType::Standard;
  if (Text) Text->set_text_without_notify("");
  engine::Text* caption = nullptr;
  if (process && process->object().child(0))
    caption = process->object().child(0)->get_component<engine::Text>();
  if (arabic) {
    if (Title) Title->set_text_without_notify("");
    if (MainTitle)
      if (auto* a = MainTitle->object().get_component<ArabicText>()) a->SetArabicText("سجل تنبيه");
    if (caption) caption->text = ArabicText::arabn("أضف");
    SetPlaceholder(Title, ArabicText::arabn("أدخل عنوان"));
    SetPlaceholder(Text, ArabicText::arabn("أدخل تنبيه"));
    UseShapedDisplays();
    if (Title)
      Title->on_value_changed.add([this](const std::string& s) {
        // Two copies are kept: real_title is the text as typed, which NextButton() schedules, and
        // ar_title is its shaped form, meant for the display alone.
        real_title = s;
        ar_title = ArabicText::arabn(s);
        SetChildText(Title, kShaped, ar_title);
      });
    if (Text)
      Text->on_value_changed.add([this](const std::string& s) {
        real_text = s;
        ar_text = ArabicText::arabn(s);
        SetChildText(Text, kShaped, ar_text);
      });
  } else {
    if (Title) Title->set_text_without_notify("Notification Title");
    if (MainTitle) MainTitle->text = "Write a  Notification";
    SetPlaceholder(Title, "Enter Title...");
    SetPlaceholder(Text, "Enter Text...");
    if (caption) caption->text = "ADD";
    if (Title) Title->on_value_changed.add([this](const std::string& s) { real_title = s; });
    if (Text) Text->on_value_changed.add([this](const std::string& s) { real_text = s; });
  }
  // The initial texts were set without notifying, and before the listeners existed, so they are
  // copied by hand. Otherwise confirming an untouched English form would schedule an empty title
  // instead of "Notification Title".
  real_title = Title ? Title->text() : "";
  real_text = Text ? Text->text() : "";
  SetChildText(Title, kShaped, ArabicText::arabn(real_title));
  SetChildText(Text, kShaped, "");

  // The simulated moment in the displayed zone, the time in its 12-hour form.
  const engine::DateTime& t = TimeDate::ModifiedDateTime;
  const std::string date = Commons::DateToString(t, AppData::DateDisplayFormat != 0);
  const std::string time = Commons::TimeToString(t, true);
  // The Arabic line is put together in visual order: it is read from the right, so the opening
  // word goes last in the string and the date first.
  if (CurrentDate)
    CurrentDate->text = arabic ? date + "   " + time + "  " + ArabicText::arabn("في")
                               : "At: " + time + "   " + date;
  if (process) {
    // Clears earlier listeners so that one press runs this form's action alone.
    process->on_click.remove_all();
    process->on_click.add([this] { NextButton(); });
  }
  // Runs across frames while the form is already usable. Until it finishes, notification_allowed
  // keeps its initial false and NextButton() takes the path without permission.
  permission_ = start_routine(RequestNotificationPermission());
}

void TwoInputDialogue::SetUpCoordinates(bool arabic) {
  for (InputField* f : {Title, Text})
    if (f) f->content_type = InputField::ContentType::DecimalNumber;
  const double lat = CelestialBodies::Latitude, lon = CelestialBodies::Longitude;
  // Set without notifying, so the shaped displays are filled separately below. An untouched field
  // is read back by CoordSelect() as the two decimals shown here.
  if (Title) Title->set_text_without_notify(TwoDecimals(lat));
  if (Text) Text->set_text_without_notify(TwoDecimals(lon));
  engine::Text* caption = nullptr;
  if (process && process->object().child(0))
    caption = process->object().child(0)->get_component<engine::Text>();
  if (arabic) {
    UseShapedDisplays();
    if (MainTitle)
      if (auto* a = MainTitle->object().get_component<ArabicText>())
        a->SetArabicText("حدد الإحداثيات");
    if (CurrentDate) CurrentDate->text = ArabicText::arabn("حدد خط الطول و العرض");
    if (caption) caption->text = ArabicText::arabn("اختار");
    // The starting values are shown through ArabicDegree(), but once the user types, the listeners
    // below replace them with the shaped raw input.
    SetChildText(Title, kShaped, ArabicText::ArabicDegree(lat));
    SetChildText(Text, kShaped, ArabicText::ArabicDegree(lon));
    SetPlaceholder(Title, ArabicText::arabn("أدخل خط العرض"));
    SetPlaceholder(Text, ArabicText::arabn("أدخل خط الطول"));
    if (Title)
      Title->on_value_changed.add(
          [this](const std::string& s) { SetChildText(Title, kShaped, ArabicText::arabn(s)); });
    if (Text)
      Text->on_value_changed.add(
          [this](const std::string& s) { SetChildText(Text, kShaped, ArabicText::arabn(s)); });
  } else {
    if (MainTitle) MainTitle->text = "Select Coordinate";
    if (CurrentDate) CurrentDate->text = "Select Latitude and Longitude";
    SetPlaceholder(Title, "Enter Latitiude...");
    SetPlaceholder(Text, "Enter Longitude...");
    if (caption) caption->text = "Select";
    // CoordSelect() reads the fields directly, so these copies do not decide which place is
    // pinned.
    if (Title) Title->on_end_edit.add([this](const std::string& s) { real_title = s; });
    if (Text) Text->on_end_edit.add([this](const std::string& s) { real_text = s; });
  }
  real_title = Title ? Title->text() : "";
  real_text = Text ? Text->text() : "";
  if (process) {
    process->on_click.remove_all();
    process->on_click.add([this] { CoordSelect(); });
  }
}

engine::Routine TwoInputDialogue::RequestNotificationPermission() {
  const platform::PermissionStore& store = platform::PermissionStore::current();
  // Asks only if no answer is on record; a permission already granted or denied goes straight to
  // the last line.
  if (store.state(kPermission) == platform::PermissionState::Unknown)
    NativeQorPlugins::AskAccessPermission(kPermissionTitle, kPermissionReason, kPermission);
  // Looks again once per frame, since the answer reaches this routine through the store and not as
  // a return value. An unanswered question keeps it waiting here.
  while (platform::PermissionStore::current().state(kPermission) ==
         platform::PermissionState::Unknown)
    co_await engine::next_frame();
  notification_allowed = platform::PermissionStore::current().granted(kPermission);
}

void TwoInputDialogue::NextButton() {
  if (!notification_allowed) {
    // What was typed is not scheduled on this path, even if the user now agrees: the window closes
    // without waiting for the answer.
    NativeQorPlugins::AskAccessPermission(kPermissionTitle, kPermissionReason, kPermission);
    CloseDialogue();
    return;
  }
  // The simulated moment, in UTC: the device's local time of it may exist twice in a year.
  if (Platform_S_Notifications(TimeDate::UniversalDateTime, real_title, real_text))
    AppSettings::ShowToast(SpanText(TimeDate::UniversalDateTime - engine::DateTime::utc_now()));
  else
    AppSettings::ShowToast("The reminder could not be saved");
  CloseDialogue();
}

bool TwoInputDialogue::Platform_S_Notifications(const engine::DateTime& time,
                                                const std::string& Title, const std::string& body) {
  return ReminderScheduler::Schedule(time, Title, body);
}

void TwoInputDialogue::CoordSelect() {
  // Unreadable input falls back to the current coordinate, which then passes through the same
  // steps as a typed one.
  const double lat =
      NotZero(ParseNumber(Title ? Title->text() : "").value_or(CelestialBodies::Latitude));
  // Wrapping comes before the zero check because it can itself produce a zero: 360 wraps to 0,
  // which then becomes 0.1.
  const double lon = NotZero(
      WrapLongitude(ParseNumber(Text ? Text->text() : "").value_or(CelestialBodies::Longitude)));
  // Must come before Apply(), so that a refused latitude leaves the pinned place untouched and the
  // window open for a correction.
  if (std::optional<std::string> why = PlaceRefusal(lat)) {
    engine::Log::info("coordinates: " + *why);
    AppSettings::ShowToast(*why);
    return;
  }
  PinnedPlace::Apply(static_cast<float>(lat), static_cast<float>(lon));
  CloseDialogue();
}

// The common way out for the close button, for both outcomes of NextButton() and for an accepted
// place in CoordSelect().
void TwoInputDialogue::CloseDialogue() {
  ShellLink::current().NoteButtonChoiceVanish();
  WindowQueueState::EjectWindow();
}

// Translates the element pointers when the window is cloned, so the copy refers to its own
// children and not to those of its source. A new element pointer has to be added here too.
void TwoInputDialogue::remap(const engine::CloneMap& map) {
  Title = map.map(Title);
  Text = map.map(Text);
  MainTitle = map.map(MainTitle);
  CurrentDate = map.map(CurrentDate);
  process = map.map(process);
  close_btn = map.map(close_btn);
}

// Puts the static state back to its program-start values; open copies are not touched.
void TwoInputDialogue::Reset() {
  is_notification = true;
  Template = {};
}

}  // namespace qv
