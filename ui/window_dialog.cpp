/*
 * Drives all the modal dialogs with one component whose type_ decides what it does. Open records
 * the type and hands the matching template to the window queue; the copy takes its type from
 * there, awake gathers its named children into cdic, and start lets OnStart prepare the window
 * before wiring toggles to it. OnStart switches off the map's touch controls and on_disable gives
 * them back. Buttons reach their operations by name through Call, and operations that finish the
 * dialog end in ESC. The picked time and the chosen body's toggle are static, so they are shared
 * between windows.
 */
#include "ui/window_dialog.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/clone_map.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "map/celestial_bodies.h"
#include "map/celestial_visualizer.h"
#include "map/coordinate_conversion.h"
#include "map/earth_sript.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/native_qor_plugins.h"
#include "sky/astro_main.h"
#include "time/time_date.h"
#include "ui/allbutton_cont.h"
#include "ui/screen_shot.h"
#include "ui/text/arabic_text.h"
#include "ui/text/number_format.h"
#include "ui/window_overlay_controller.h"

namespace qv {
namespace {

using engine::DateTime;
using engine::Object;
using RTS = QorAA::RiseTransitSetDetailsType;

// The names awake collects into cdic. Objects are looked up by these exact strings, so a spelling
// changed here must also change where it is looked up and in the scene.
const std::vector<std::string> kElementNames = {
    "years", "Months", "Days",    "hour",    "Min",     "sec",    "result date", "Save To Gallary",
    "rise",  "set",    "zenithT", "altAzim", "zenithL", "ra dcl", "title-w",     "messege-w"};
// In the order year to second, which UpdateFields, ReadFields and the DateTime calls rely on.
const char* const kFieldNames[6] = {"years", "Months", "Days", "hour", "Min", "sec"};

// The whole text must be a number that fits an int: "12" passes, while "12a", " 12", "+12" and an
// empty text fail.
bool parse_int(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool on_map(CbodyName body) {
  return EarthSript::Celestial_objects.contains(+body);
}

// The sign of a degrees-minutes-seconds text from the angle itself: the whole degrees of an
// angle between −1° and 0° are −0, which a sign taken from them would lose.
std::string dms_sign(double angle) {
  // At -0.5° this gives "-" and the caller prints the degrees without their sign, so the text
  // starts with -0°. Zero gets no sign.
  return angle > 0 ? "+" : angle < 0 ? "-" : "";
}

// A longitude on the ±180° a map shows: the sub-point comes east of Greenwich up to 360°.
float folded_longitude(float lon) {
  // 270 becomes -90, and exactly 180 stays.
  return lon > 180 ? lon - 360 : lon;
}

}  // namespace

// The type comes from WindowType and not from the source, so WindowType must be set before the
// template is copied. Apart from the base, only Actions is taken over; the remaining members start
// from their defaults and are filled by awake and OnStart.
WindowDialog::WindowDialog(const WindowDialog& other)
    : engine::Cloneable<WindowDialog>(other), Actions(other.Actions), type_(WindowType) {}

const char* WindowDialog::TemplateName(WindowDialogType type) {
  switch (type) {
    case WindowDialogType::ChooseTime:
      return "Time Picker";
    case WindowDialogType::Screenshot:
      return "Screenshot";
    case WindowDialogType::OkCancelPlea:
      return "Location Plea";
    case WindowDialogType::RiseSetTimes:
      return "Rise Set";
    case WindowDialogType::Alert:
      return "Alert";
    case WindowDialogType::blank:
      break;
  }
  return "";
}

// Returns null, with a warning and WindowType unchanged, when the scene has no holder or no child
// of that name.
Object* WindowDialog::Open(WindowDialogType type) {
  Object* holder = Templates.get();
  engine::Transform* t = holder ? holder->transform().find(TemplateName(type)) : nullptr;
  if (!t) {
    engine::Log::warning(std::string("no ") + TemplateName(type) + " window in this scene");
    return nullptr;
  }
  WindowType = type;
  return WindowOverlayController::AddWindow(t->object(), 0);
}

Object* WindowDialog::OpenAlert(const std::string& title, const std::string& message) {
  // Set before opening, because OnStart copies both texts into the window.
  m_Title = title;
  m_Massage = message;
  return Open(WindowDialogType::Alert);
}

void WindowDialog::awake() {
  Commons::FindGroupInChildren(cdic, &object(), true, kElementNames);
}

void WindowDialog::start() {
  // Each handler holds its own copy of the action, so it does not depend on the loop variable or
  // on Actions later.
  for (const Action& a : Actions)
    if (a.button) a.button->on_click.add([this, a] { Call(a); });
  for (const char* name : kFieldNames)
    if (auto it = cdic.find(name); it != cdic.end())
      if (auto* field = it->second->get_component<engine::InputField>())
        field->on_end_edit.add([this](const std::string&) { UpdateDate(); });
  // Must come before the toggles are wired: it fills Cap_toggles, which is empty until then.
  OnStart();
  for (engine::Toggle* t : Cap_toggles)
    if (type_ == WindowDialogType::RiseSetTimes)
      t->on_value_changed.add([this](bool) { CbodiesToggle(); });
    else if (type_ == WindowDialogType::Screenshot)
      t->on_value_changed.add([this](bool on) { Cap_ToggleCont(on); });
  // The first fill is done by hand, since no field or toggle has changed yet. For the rise and set
  // window this also moves the counter from 0 to 1, which CbodiesToggle relies on.
  if (type_ == WindowDialogType::ChooseTime) UpdateFields();
  if (type_ == WindowDialogType::RiseSetTimes) CbodiesToggle();
}

// The operation names are stored with the buttons as text, so renaming one here disconnects its
// buttons and leaves only the warning. The argument is used by LeachButton alone.
void WindowDialog::Call(const Action& a) {
  if (a.operation == "ESC")
    ESC();
  else if (a.operation == "GoButton")
    GoButton();
  else if (a.operation == "LeachButton")
    LeachButton(a.argument);
  else if (a.operation == "TurnOnLocation")
    TurnOnLocation();
  else if (a.operation == "MoonEventCal")
    MoonEventCal();
  else if (a.operation == "ShowHiddenButton")
    ShowHiddenButton();
  else if (a.operation == "Share")
    Share();
  else if (a.operation == "gallery")
    gallery();
  else
    engine::Log::warning("a dialog button calls an unknown operation: " + a.operation);
}

void WindowDialog::OnStart() {
  toggle_double_click_Mask = 0;
  AppSettings::LayoutMenuIsShowing = true;
  try {
    Temp_dt = TimeDate::UTC2Modified(TimeDate::UniversalDateTime);
  } catch (const std::out_of_range&) {
    Temp_dt = TimeDate::UniversalDateTime;  // a clock that never ticked, at the calendar's start
  }
  Commons::DisableAllTouchControl = true;
  Commons::DontDisturb = true;
  // Marks that the locks above were taken, so that on_disable releases them once.
  opened_ = true;
  switch (type_) {
    case WindowDialogType::ChooseTime:
      if (Object* fields = object().child(2)) fields->set_active(true);
      break;
    case WindowDialogType::Screenshot:
      Cap_toggles = object().get_components_in_children<engine::Toggle>(true);
      break;
    case WindowDialogType::RiseSetTimes: {
      Cap_toggles = object().get_components_in_children<engine::Toggle>(true);
      // The tracked body's toggle; one the window has none for (Uranus, Neptune) leaves the
      // last one chosen.
      int index = CurrenToggle;
      try {
        index = CbodyToIndex(static_cast<CbodyName>(CelestialVisualizer::CurrentPhysicalObject));
      } catch (const std::invalid_argument&) {
      }
      // Set without notifying, because start makes the first CbodiesToggle call itself and an
      // extra one would upset the counter's parity.
      if (index < static_cast<int>(Cap_toggles.size()))
        Cap_toggles[index]->set_is_on_without_notify(true);
      // An unswapped icon stands for a body that is on the map, so each missing body's icon is
      // swapped once here to match.
      for (int i = 0; i < 7 && i < static_cast<int>(Cap_toggles.size()); ++i)
        if (engine::Button* show = ShowButtonOf(i); show && !on_map(IndexToCbody(i)))
          SwapIcon(*show);
      break;
    }
    case WindowDialogType::Alert:
      SetText("messege-w", m_Massage, false);
      SetText("title-w", m_Title, false);
      break;
    case WindowDialogType::OkCancelPlea:
    case WindowDialogType::blank:
      break;
  }
  AppSettings::SideButtonsVisibility(false);
}

void WindowDialog::update() {
  // The back key closes the dialog, as its close button does.
  if (engine::Input::key_down(engine::Key::Escape)) ESC();
}

void WindowDialog::on_disable() {
  // A window disabled before it started never took the locks and must not release them, as another
  // window may hold them.
  if (!opened_) return;
  opened_ = false;
  AppSettings::LayoutMenuIsShowing = false;
  Commons::DisableAllTouchControl = false;
  Commons::DontDisturb = false;
  // The side buttons stay hidden while NavigFact is 1 or CompassFactor is 0, the same condition
  // under which TurnOnLocation asks for the location again.
  if (ButtonSwitches::NavigFact != 1 && ButtonSwitches::CompassFactor != 0)
    AppSettings::SideButtonsVisibility(true);
}

// The screenshot dialog.

void WindowDialog::Cap_ToggleCont(bool on) {
  // A change of the card group notifies twice: first the toggle switched off (when no toggle is
  // on yet), then the one switched on. Capturing on the second only captures once per change,
  // whichever order the counter stands in. Toggle 0 is the plain map's card, toggle 1 the time
  // card's.
  if (on)
    for (int i = 0; i < 2 && i < static_cast<int>(Cap_toggles.size()); ++i)
      if (Cap_toggles[i]->is_on())
        ScreenShot::ShowScreenshotDialog(i == 1 ? ScreenshotCard::Time : ScreenshotCard::Default);
  toggle_double_click_Mask = (toggle_double_click_Mask + 1) % 10;
}

void WindowDialog::Share() {
  ScreenShot::Share();
}

void WindowDialog::gallery() {
  // One save per dialog: the button goes out only once a picture was written, so a save that
  // failed, or waits for the permission, can be tried again.
  if (!ScreenShot::ToGallery()) return;
  if (auto it = cdic.find("Save To Gallary"); it != cdic.end()) DisableButton(*it->second);
}

void WindowDialog::DisableButton(Object& button_object) {
  auto* button = button_object.get_component<engine::Button>();
  // The early return also keeps the label from fading twice: an alpha of 1 goes to 0.4, and a
  // second time would make it 0.16.
  if (!button || !button->interactable) return;
  button->interactable = false;
  // Its label greys out with it, so the button reads as done.
  for (engine::Text* t : button_object.get_components_in_children<engine::Text>(true))
    t->colour.a *= 0.4f;
}

void WindowDialog::ESC() {
  // The rise/set button's mark fades back, or it stays lit over a window already gone.
  AllbuttonCont::choiceSpriteVanish_MoonEvButton();
  // UIEngine adds this limit to the edges of the darkening on the disc, so 0 brings them back to
  // the rows, unless the second view is full.
  if (!ButtonSwitches::SecViewIsFull) EarthSript::Render_Earth_black_In_Limit = 0;
  WindowOverlayController::EjectWindow();
}

void WindowDialog::SetText(const std::string& name, const std::string& text,
                           bool arabic_alignment) {
  auto it = cdic.find(name);
  // A missing row is skipped silently. False for the alignment leaves the text as the template has
  // it; nothing here turns a right-aligned text back.
  if (it == cdic.end()) return;
  if (auto* t = it->second->get_component<engine::Text>()) {
    t->text = text;
    if (arabic_alignment) t->alignment = engine::TextAnchor::UpperRight;
  }
}

// The time picker.

void WindowDialog::UpdateFields() {
  // Shows Temp_dt in the six fields and the result line. The fields are written without notifying,
  // as this also runs from their own end-of-edit handler.
  const int v[6] = {Temp_dt.year(), Temp_dt.month(),  Temp_dt.day(),
                    Temp_dt.hour(), Temp_dt.minute(), Temp_dt.second()};
  for (int i = 0; i < 6; ++i)
    if (auto it = cdic.find(kFieldNames[i]); it != cdic.end())
      if (auto* field = it->second->get_component<engine::InputField>())
        field->set_text_without_notify(std::to_string(v[i]));
  SetText("result date",
          Commons::DateToString(Temp_dt, AppData::DateDisplayFormat != 0) + "    " +
              Commons::TimeToString(Temp_dt, AppData::_12HTimeFormat == 0),
          false);
}

// Stops at the first field that is missing or no whole number, leaving the rest of v unset, so
// callers must not use v after false. Ranges are not checked here.
bool WindowDialog::ReadFields(int (&v)[6]) const {
  for (int i = 0; i < 6; ++i) {
    auto it = cdic.find(kFieldNames[i]);
    auto* field = it == cdic.end() ? nullptr : it->second->get_component<engine::InputField>();
    if (!field || !parse_int(field->text(), v[i])) return false;
  }
  return true;
}

void WindowDialog::LeachButton(const std::string& t) {
  Object* pressed = engine::EventSystem::current_selected();
  auto* place = pressed ? pressed->get_component<engine::RectTransform>() : nullptr;
  // One operation serves both arrows of a unit. The button left of its anchor, at x = -60 for
  // example, steps back; one at 0 or to the right steps forward, as does a call with nothing
  // selected.
  const int step = place && place->anchored_position.x < 0 ? -1 : 1;
  try {
    if (t == "y")
      Temp_dt = Temp_dt.add_years(step);
    else if (t == "m")
      Temp_dt = Temp_dt.add_months(step);
    else if (t == "d")
      Temp_dt = Temp_dt.add_days(step);
    else if (t == "h")
      Temp_dt = Temp_dt.add_hours(step);
    else if (t == "mn")
      Temp_dt = Temp_dt.add_minutes(step);
    else if (t == "s")
      Temp_dt = Temp_dt.add_seconds(step);
  } catch (const std::out_of_range&) {
    // The exception comes before the assignment, so Temp_dt and the fields keep their last values.
    return;  // past year 1 or 9999
  }
  UpdateFields();
}

void WindowDialog::UpdateDate() {
  int v[6];
  // A date such as 30 February leaves Temp_dt alone and the typed text standing, so it can be
  // corrected. The next arrow press steps from the last valid date and overwrites the text.
  if (!ReadFields(v) || !DateTime::is_valid(v[0], v[1], v[2], v[3], v[4], v[5])) return;
  Temp_dt = DateTime(v[0], v[1], v[2], v[3], v[4], v[5], 0, Temp_dt.kind());
  UpdateFields();
}

// Reads the fields themselves rather than Temp_dt, so what is typed there counts. The window stays
// open when a field cannot be read or the move is refused.
void WindowDialog::GoButton() {
  TimeDate::EngineOffsetHours = 0;
  int v[6];
  if (!ReadFields(v)) return;
  const TimeType mode = AppData::TimeZone == 0   ? TimeType::Local
                        : AppData::TimeZone == 1 ? TimeType::UTC
                                                 : TimeType::GeoTimezon;
  if (!TimeDate::ChooseTimeMoveToIt(v[0], v[1], v[2], v[3], v[4], v[5], mode)) return;
  ESC();
}

// The location plea.

void WindowDialog::TurnOnLocation() {
  NativeQorPlugins::showLocationDialog();
  if (ButtonSwitches::NavigFact == 1 || ButtonSwitches::CompassFactor == 0)
    AppSettings::StartTurnOnLocatMeAgain();
  ESC();
}

// The rise and set window.

int WindowDialog::CbodyToIndex(CbodyName cbody) {
  // Must stay the inverse of the table in IndexToCbody: body 4 gives toggle 0, and toggle 0 is the
  // Sun. Other bodies throw, which OnStart catches to keep the last choice.
  static constexpr int kIndex[] = {1, 2, 5, 0, 3, 4, 6};  // bodies 1..7
  const int n = +cbody;
  if (n < 1 || n > 7) throw std::invalid_argument("no toggle for body " + std::to_string(n));
  return kIndex[n - 1];
}

CbodyName WindowDialog::IndexToCbody(int index) {
  // The order must be that of the toggles in the window, because the same index is used for
  // Cap_toggles.
  static constexpr CbodyName kBody[] = {CbodyName::Sun,   CbodyName::Moon,    CbodyName::Venus,
                                        CbodyName::Mars,  CbodyName::Jupiter, CbodyName::Mercury,
                                        CbodyName::Saturn};
  if (index < 0 || index > 6)
    throw std::invalid_argument("no body for toggle " + std::to_string(index));
  return kBody[index];
}

engine::Button* WindowDialog::ShowButtonOf(int index) const {
  if (index >= static_cast<int>(Cap_toggles.size())) return nullptr;
  // The toggle's third child is its show button; a toggle without one gives null, and callers skip
  // the icon.
  Object* show = Cap_toggles[index]->object().child(2);
  return show ? show->get_component<engine::Button>() : nullptr;
}

// The disabled slot serves as storage for the other icon. With A in use and B stored, a call shows
// B and stores A, and the next call restores A. It must therefore run exactly once for each time a
// body goes on or off the map, or the icon shows the opposite.
void WindowDialog::SwapIcon(engine::Button& show) {
  const engine::Sprite* shown = show.sprites.disabled;
  const engine::Sprite* former = show.sprites.pressed;
  if (auto* image = dynamic_cast<engine::Image*>(show.target_graphic)) image->sprite = shown;
  show.sprites.highlighted = show.sprites.pressed = show.sprites.selected = shown;
  show.sprites.disabled = former;
}

void WindowDialog::TriggerCbody(const std::string& name) {
  // Keyed by the names of the toggle objects. The Sun and the Moon are absent, so this neither
  // adds nor removes them.
  static const std::map<std::string, CbodyName> kPlanets = {{"Venus", CbodyName::Venus},
                                                            {"Mars", CbodyName::Mars},
                                                            {"Jupiter", CbodyName::Jupiter},
                                                            {"Mercury", CbodyName::Mercury},
                                                            {"Saturn", CbodyName::Saturn}};
  auto it = kPlanets.find(name);
  if (it == kPlanets.end() || !EarthSript::Instance) return;
  if (on_map(it->second))
    EarthSript::Instance->RemoveCelestialObject(+it->second);
  else
    EarthSript::Instance->AddCelestialObject(+it->second);
}

void WindowDialog::CbodiesToggle() {
  // A change notifies twice, off and then on, and only an even count shows the body. The opening
  // call uses 0 and leaves 1; on the first change the off notice finds 1 and is passed over, and
  // the on notice finds 2 and fills the rows. Wrapping at 10 keeps the parity.
  for (int i = 0; i < 7 && i < static_cast<int>(Cap_toggles.size()); ++i)
    if (Cap_toggles[i]->is_on() && toggle_double_click_Mask % 2 == 0) ShowBody(i, IndexToCbody(i));
  toggle_double_click_Mask = (toggle_double_click_Mask + 1) % 10;
  const CbodyName current = IndexToCbody(CurrenToggle);
  if (on_map(current)) CelestialVisualizer::PickCbodyBody(true, +current);
}

void WindowDialog::ShowBody(int index, CbodyName body) {
  // Choosing a body that is off the map also puts it there. TriggerCbody flips the state, so it
  // may run only behind this test, together with the icon swap.
  if (!on_map(body)) {
    if (engine::Button* show = ShowButtonOf(index)) SwapIcon(*show);
    TriggerCbody(Cap_toggles[index]->object().name());
  }
  CurrenToggle = index;

  // The body now, for the observer at the pin.
  AstroMain::Lon = CelestialBodies::Longitude;
  AstroMain::Lat = CelestialBodies::Latitude;
  AstroMain::update(TimeDate::UniversalDateTime);
  CBody record = AstroMain::CalculateCbody(body);
  const Observer seen = record.observer_data();
  const engine::Vec2 zenith = CoordinateConversion::Equatorial2Geographic(
      record.GeocentricEquatorial.x, record.GeocentricEquatorial.y);
  const float zenith_lon = folded_longitude(zenith.x), zenith_lat = zenith.y;

  std::vector<QorAA::RiseTransSetInfo> events;
  // The longitude goes in with its sign reversed, unlike AstroMain::Lon above.
  QorAA::GetRiseTransitSetData(events, TimeDate::JulianTime, +body, -CelestialBodies::Longitude,
                               CelestialBodies::Latitude);
  QorAA::FreeAll();

  const bool arabic = AppSettings::UIElemntsLanguageFlipped;
  SetText("rise", BringInfo(events, RTS::Rise), arabic);
  SetText("set", BringInfo(events, RTS::Set), arabic);
  SetText("zenithT", BringInfo(events, RTS::Zenith), arabic);

  const double ra = seen.Topocentric.x, dec = seen.Topocentric.y;
  double h, m, s, d, am, as;
  // Right ascension comes in degrees and 15° make an hour: 187.5° becomes 12.5, that is 12h 30m.
  QorAA::Conversion::DecimalToDMS(ra / 15, h, m, s);
  QorAA::Conversion::DecimalToDMS(dec, d, am, as);
  const float alt = seen.Altitude, az = seen.Azimuth;
  using NF = NumberFormat;
  if (!arabic) {
    SetText("altAzim",
            NF::format(alt, "0.0°") + "     " + NF::format(az, "0.0°") + " " + GetDirSymbole(az),
            false);
    SetText("zenithL", NF::format(zenith_lat, "0.00°") + "     " + NF::format(zenith_lon, "0.00°"),
            false);
    SetText("ra dcl",
            NF::default_text(h) + "h " + NF::default_text(m) + "m " + NF::format(s, "0.0s      ") +
                dms_sign(dec) + NF::default_text(std::fabs(d)) + "° " + NF::default_text(am) +
                "' " + NF::format(as, "0.0") + "\"",
            false);
    return;
  }
  // The Arabic rows hold the same values in the opposite order, direction, azimuth, altitude for
  // example, and are aligned to the right.
  SetText("altAzim",
          ArabicText::arabic_symbols(GetDirSymbole(az)) + "  " + ArabicText::ArabicDegree(az) +
              "     " + ArabicText::ArabicDegree(alt),
          true);
  SetText("zenithL",
          ArabicText::ArabicDegree(zenith_lon) + "     " + ArabicText::ArabicDegree(zenith_lat),
          true);
  SetText("ra dcl", ArabicText::ArabicDMS(d, am, as) + "     " + ArabicText::ArabicHMS(h, m, s),
          true);
}

std::string WindowDialog::BringInfo(const std::vector<QorAA::RiseTransSetInfo>& events,
                                    QorAA::RiseTransitSetDetailsType type) {
  QorAA::RiseTransSetInfo wanted{}, zenith{}, nadir{};
  bool found = false;
  for (const QorAA::RiseTransSetInfo& e : events) {
    // If several events share the wanted type, the last one is shown. Both transits are noted in
    // the same pass, as their altitudes explain a missing rise or set.
    if (e.RiseSetTransit_TYPE == static_cast<int32_t>(type)) wanted = e, found = true;
    if (e.RiseSetTransit_TYPE == static_cast<int32_t>(RTS::Zenith)) zenith = e;
    if (e.RiseSetTransit_TYPE == static_cast<int32_t>(RTS::Nadir)) nadir = e;
  }
  const bool arabic_words = Commons::main_language == AppLanguage::Arb;
  if (!found) {
    // The nadir is the body's lowest point, so with altitudes of 40 at the zenith transit and 5 at
    // the nadir it never sets. Transits that were not found keep altitude 0 and match neither
    // test.
    if (zenith.altitude > 0 && nadir.altitude > 0)
      return arabic_words ? ArabicText::arabn("دائما فوق الأفق") : "Always above the horizon";
    if (zenith.altitude < 0 && nadir.altitude < 0)
      return arabic_words ? ArabicText::arabn("دائما تحت الأفق") : " Always below the horizon";
    // Above at one transit and below at the other with no crossing found, or no transits at
    // all: nothing the row could truthfully say.
    return "—";
  }
  int y, mo, d, h, mi, s;
  QorAA::GetGregorianFromJulian(wanted.JD_Time, y, mo, d, h, mi, s);
  DateTime shown;
  try {
    shown = TimeDate::UTC2Modified(DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc));
  } catch (const std::exception&) {
    return "—";  // an event past the calendar's ends
  }
  const std::string time = Commons::TimeToString(shown, AppData::_12HTimeFormat == 0);
  const std::string point = GetDirSymbole(wanted.azemith);
  // The layout follows the flipped interface, while the sentences above follow the main language.
  if (AppSettings::UIElemntsLanguageFlipped)
    return ArabicText::arabic_symbols(point) + " " + ArabicText::ArabicDegree(wanted.azemith) +
           "       " + time;
  return time + "         " + NumberFormat::format(wanted.azemith, "°0") + "  " + point;
}

std::string WindowDialog::GetDirSymbole(double azimuth) {
  static const std::pair<const char*, double> kPoints[] = {{"N", 0},    {"S", 180}, {"E", 90},
                                                           {"W", 270},  {"NE", 45}, {"SE", 135},
                                                           {"NW", 315}, {"SW", 225}};
  // Larger than any possible difference, which is at most 180, so the first point is accepted.
  double bound = 500;
  const char* nearest = "N";
  for (const auto& [name, point] : kPoints) {
    double diff = std::fmod(azimuth - point, 360.0);
    if (diff < 0) diff += 360;
    // Measures the short way round: 350° is 350 from N, folded to -10, so N wins over NW at 35. On
    // a tie the earlier entry stays, so 22.5° gives N, not NE.
    if (diff > 180) diff -= 360;
    if (std::fabs(diff) < bound) {
      bound = std::fabs(diff);
      nearest = name;
    }
  }
  return nearest;
}

void WindowDialog::ShowHiddenButton() {
  Object* pressed = engine::EventSystem::current_selected();
  Object* toggle = pressed ? pressed->parent() : nullptr;
  auto* button = pressed ? pressed->get_component<engine::Button>() : nullptr;
  if (!toggle || !button) return;
  // The chosen body cannot be hidden while its details are shown. The comparison needs the toggles
  // to be their parent's first children, in the order of Cap_toggles.
  if (toggle->transform().sibling_index() == CurrenToggle) return;
  SwapIcon(*button);
  TriggerCbody(toggle->name());
}

// The panel is queued before this dialog closes. The dialog closes even when the scene has no
// panel.
void WindowDialog::MoonEventCal() {
  Object* holder = AppSettings::MoonEventCalobj.get();
  if (Object* panel = holder ? holder->child(0) : nullptr)
    WindowOverlayController::AddWindow(*panel, 0);
  else
    engine::Log::info("no Moon events panel in this scene");
  ESC();
}

void WindowDialog::Reset() {
  WindowType = WindowDialogType::blank;
  m_Title.clear();
  m_Massage.clear();
  Temp_dt = DateTime();
  // Toggle 1 is the Moon, the choice for a first opening when the tracked body has no toggle.
  CurrenToggle = 1;
  Templates = {};
}

void WindowDialog::remap(const engine::CloneMap& map) {
  // The copied actions still point at the template's buttons; each must be led to its counterpart
  // in the copy before start attaches the handlers.
  for (Action& a : Actions)
    a.button = map.map(a.button);
}

}  // namespace qv
