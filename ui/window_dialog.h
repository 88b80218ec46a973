// WindowDialog: the component behind the app's general dialog windows, all opened through the
// window queue. One component serves five templates; the type a dialog is comes from
// `WindowType` as it stood when its window was queued, kept with that window:
//   - ChooseTime, the time picker: six fields (year to second) with − and + step buttons, the
//     edited moment as date and time below them, and a go button that jumps the clock there in
//     the zone the clock displays (device local, UTC or the pin's zone);
//   - Screenshot: the preview of a capture with its card toggles;
//   - OkCancelPlea: asks the user to switch the device location on;
//   - RiseSetTimes, the rise and set window: for one of seven bodies (a row of toggles, each with
//     a show button that puts a hidden body on the map), where it stands now for the observer,
//     where it stands in the zenith, its right ascension and declination, and the times and
//     azimuths of its rise, transit and set in the displayed zone, in English or in Arabic;
//   - Alert: a title and a message.
//
// While a dialog is open the map ignores touches, the side buttons are hidden and the buttons
// that honour Commons::DontDisturb do nothing; those flags are undone when the window is
// destroyed, after its fade-out. Every dialog closes with ESC (its close or cancel buttons, and
// the back key).
//
// What it does not do: build its window (content/windows/ does), or capture, share or save
// pictures itself: the screenshot dialog's buttons and card toggles call ScreenShot.
//
// Template contract: the elements it reads are found by name in the window ("years", "Months",
// "Days", "hour", "Min", "sec", "result date", "Save To Gallary", "rise", "set", "zenithT",
// "altAzim", "zenithL", "ra dcl", "title-w", "messege-w"); the builder hands over which button
// calls which operation (`Actions`). The time picker's third child is its field panel, shown at
// opening. The rise and set window's toggles are named after their bodies, in the order of
// IndexToCbody, each with its show button as its third child.
//
//   WindowDialog::Templates = holder;                       // "Time Picker", "Rise Set", ...
//   WindowDialog::Open(WindowDialogType::RiseSetTimes);
//   WindowDialog::OpenPlea();                               // the location plea
//   WindowDialog::OpenAlert("Location", "Switch the location service on.");
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/object_ref.h"
#include "sky/cbody_name.h"
#include "sky/qor_aa.h"

namespace qv::engine {
class Button;
class Sprite;
class Toggle;
}  // namespace qv::engine

namespace qv {

enum class WindowDialogType : int32_t {
  blank = 0,
  ChooseTime = 1,
  Screenshot = 2,
  OkCancelPlea = 3,
  RiseSetTimes = 4,
  Alert = 5,
};

class WindowDialog : public engine::Cloneable<WindowDialog> {
 public:
  // Set by the opener before it queues a template.
  static inline WindowDialogType WindowType = WindowDialogType::blank;
  static inline std::string m_Title, m_Massage;
  // The moment being edited in the time picker, in the zone the clock displays.
  static inline engine::DateTime Temp_dt;
  // The rise and set window's body toggle last acted on (0 the Sun … 6 Saturn); the Moon's at
  // start, kept from window to window.
  static inline int32_t CurrenToggle = 1;
  // The holder of the dialog templates, each its child named TemplateName(type).
  static inline engine::ObjectRef Templates;
  static const char* TemplateName(WindowDialogType type);

  // A button of the window and the operation it calls: "ESC", "GoButton", "LeachButton" (with
  // its step letter), "TurnOnLocation", "MoonEventCal", "ShowHiddenButton", "Share", "gallery".
  struct Action {
    engine::Button* button = nullptr;
    std::string operation;
    std::string argument;
  };
  std::vector<Action> Actions;

  // Every toggle of the window in hierarchy order (rise/set and screenshot dialogs).
  std::vector<engine::Toggle*> Cap_toggles;
  // Counts toggle notifications 0..9; a change of a group notifies twice, once for the toggle
  // switched off and once for the one switched on, so the handlers act on even counts only.
  int32_t toggle_double_click_Mask = 0;
  std::map<std::string, engine::Object*> cdic;

  WindowDialog() = default;
  // A copy is a dialog of the type being queued: the copy the queue makes keeps `WindowType` as
  // it was then, whatever an opener sets after it.
  WindowDialog(const WindowDialog& other);
  WindowDialogType Type() const { return type_; }

  // Opening. Each sets WindowType and queues the template (no delay); the queued window, or none
  // when the scene has no window layer or no such template.
  static engine::Object* Open(WindowDialogType type);
  static engine::Object* OpenPlea() { return Open(WindowDialogType::OkCancelPlea); }
  static engine::Object* OpenAlert(const std::string& title, const std::string& message);

  // The operations the window's controls call.
  void GoButton();
  void LeachButton(const std::string& t);
  void UpdateDate();
  void TurnOnLocation();
  void ESC();
  // The screenshot dialog: a card toggle changed to `on` (captures again with the card switched
  // on, once per change), the share and the save-to-gallery buttons (ScreenShot::Share,
  // ToGallery).
  void Cap_ToggleCont(bool on);
  void Share();
  void gallery();
  // The button on `button_object` out of use, its labels greyed.
  static void DisableButton(engine::Object& button_object);
  // The opening set-up: the flags, the edited moment, the type's own preparation.
  void OnStart();

  // The rise and set window.
  void CbodiesToggle();
  void ShowHiddenButton();
  void MoonEventCal();
  // A row of the window: the time and azimuth of the last event of `type` in the list, or, when
  // there is none, whether the body stays above or below the horizon ("—" when the transit and
  // the lower transit disagree or are missing).
  static std::string BringInfo(const std::vector<QorAA::RiseTransSetInfo>& events,
                               QorAA::RiseTransitSetDetailsType type);
  // The nearest of the eight compass points; on an exact tie the first of N, S, E, W, NE, SE,
  // NW, SW wins.
  static std::string GetDirSymbole(double azimuth);
  // Puts the body on the map or takes it off, as its planet switch does; the Sun and the Moon
  // always stay.
  static void TriggerCbody(const std::string& name);
  // Bodies 1..7 and toggle indexes 0..6; std::invalid_argument outside.
  static int CbodyToIndex(CbodyName cbody);
  static CbodyName IndexToCbody(int index);
  // The show button's two icons exchanged (its image shows the other one).
  static void SwapIcon(engine::Button& show);

  // The shared state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_disable() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void Call(const Action& action);
  void UpdateFields();
  // The six fields as integers; false when one does not parse.
  bool ReadFields(int (&v)[6]) const;
  void SetText(const std::string& name, const std::string& text, bool arabic_alignment);
  void ShowBody(int index, CbodyName body);
  engine::Button* ShowButtonOf(int index) const;

  WindowDialogType type_ = WindowDialogType::blank;
  // The opening set-up ran: only then has the window set the flags its end undoes.
  bool opened_ = false;
};

}  // namespace qv
