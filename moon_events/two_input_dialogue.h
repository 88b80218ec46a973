// TwoInputDialogue: the window with two text inputs that serves two dialogs, in English or in
// Arabic (Commons::main_language):
//   - the reminder dialog (`is_notification` true when it was queued): a title and a text for a
//     notification at the simulated moment the user has moved the clock to. Add schedules it
//     (ReminderScheduler) and toasts how far ahead it lies ("1 Days, 2 Hours, 30 Seconds, ");
//     without the permission to post notifications it asks for it (the native side's question)
//     and closes without scheduling. The permission is asked for when the dialog opens, unless it
//     is known;
//   - the coordinate dialog: a latitude and a longitude in degrees. Select pins the observer
//     there and saves the place (PinnedPlace). A value that is not a number keeps the current
//     one; a zero becomes 0.1; a longitude outside −180…180 is wrapped into it; a latitude
//     outside −90…90 keeps the current place, says so in a toast and leaves the dialog open.
//     Numbers are read the same whatever the user's locale, in Western or Arabic-Indic digits,
//     with "." or the Arabic decimal separator "٫".
// While it shows, the map takes no touches and the buttons that honour DontDisturb do nothing;
// the reminder dialog also hides the side buttons. The close button closes it through the window
// queue.
// What it does not do: open itself (the note button and the date button queue a copy of
// `Template`), post notifications (the scheduler does), or build objects.
//
// Template contract: the component sits on the window; its elements are found by name under the
// window's child "container": the inputs "Title input" and "Text input" (each an InputField with
// children 0 the placeholder, 1 the plain display, 2 the shaped Arabic display "ar title" /
// "ar text", all three Texts), the heading "Title" (a Text with an ArabicText), the line "Date",
// the confirm button "Add" (its first child holds its caption) and the close button "CloseBtn".
//
//   TwoInputDialogue::Template = window;           // the builder
//   TwoInputDialogue::is_notification = true;      // the opener, then AddWindow(*window, 0)
//   TwoInputDialogue::SpanText(engine::TimeSpan::from_hours(26));   // "1 Days, 2 Hours, "
//   TwoInputDialogue::ParseNumber("٢٤٫٥");                           // 24.5
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/time_span.h"

namespace qv::engine {
class Button;
class DateTime;
class InputField;
class Object;
class Text;
}  // namespace qv::engine

namespace qv {

class TwoInputDialogue : public engine::Cloneable<TwoInputDialogue> {
 public:
  static constexpr const char* kPermissionTitle = "Notification permission is required";
  static constexpr const char* kPermissionReason =
      "Please enable notification permission in ordeer to schedule notification";
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

  // Which dialog the next queued copy is; true at program start.
  static inline bool is_notification = true;
  // The window's inactive template, which the openers queue.
  static inline engine::ObjectRef Template;

  // This copy's dialog, taken from is_notification when it shows.
  bool notification_form = true;
  engine::InputField* Title = nullptr;
  engine::InputField* Text = nullptr;
  engine::Text* MainTitle = nullptr;
  engine::Text* CurrentDate = nullptr;
  engine::Button* process = nullptr;
  engine::Button* close_btn = nullptr;
  std::string real_title, real_text;
  std::string ar_title, ar_text;
  bool notification_allowed = false;

  // The reminder's confirm button.
  void NextButton();
  // The coordinate dialog's confirm button.
  void CoordSelect();
  // The close button.
  void CloseDialogue();
  // Registers the channel and schedules one notification at `time` (UTC, or local).
  static bool Platform_S_Notifications(const engine::DateTime& time, const std::string& Title,
                                       const std::string& body);

  // The toast of a reminder `span` ahead: each non-zero part of days, hours, minutes and seconds
  // with its unit ("1 Days, 2 Hours, 30 Seconds, "); empty under a second.
  static std::string SpanText(engine::TimeSpan span);
  // A decimal number as typed: Western or Arabic-Indic digits, "." or "٫", a leading "-"; none
  // for anything else (empty, words, infinities).
  static std::optional<double> ParseNumber(std::string_view text);
  // Why a typed place is refused (a latitude outside −90…90); none when it is taken.
  static std::optional<std::string> PlaceRefusal(double lat);
  // A longitude wrapped into −180…180.
  static double WrapLongitude(double lon);

  static void Reset();

 protected:
  void on_enable() override;
  void on_disable() override;
  void remap(const engine::CloneMap& map) override;

 private:
  engine::Routine RequestNotificationPermission();
  void FindElements();
  void SetUpReminder(bool arabic);
  void SetUpCoordinates(bool arabic);
  // Shows the shaped Arabic displays instead of the plain ones, aligned middle right.
  void UseShapedDisplays();
  engine::RoutineHandle permission_{};
};

}  // namespace qv
