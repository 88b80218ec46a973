/*
 * Runs the shown time as a chain in which each step feeds the next: device clock plus offsets
 * gives local time, local gives UTC, and UTC gives the display-zone time, the Julian Day and,
 * through that, the sidereal time. The texts come last because they read the display-zone result.
 * A jump changes only the offset, so the date-times follow on the next tick. Apart from the
 * display pointers, the correction and the displayed date, the state is static and shared by every
 * instance.
 */
#include "time/time_date.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "platform/arabic_shaper/arabic_shaper.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/commons.h"
#include "sky/c_body.h"
#include "sky/qor_aa.h"
#include "sky/shown_sky.h"
#include "time/clock_map_link.h"
#include "time/tz_data.h"
#include "ui/text/static_text_builder.h"

namespace qv {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

const DateTime kUnixEpoch(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
// The first day the Hijri calendar can show.
const DateTime kHijriStart(623, 1, 12, 0, 0, 0, 0, DateTimeKind::Unspecified);

bool arabic() {
  return Commons::main_language == AppLanguage::Arb;
}

}  // namespace

void TimeDate::awake() {
  // The first clock to wake keeps the slot. Because on_destroy clears it only for its owner,
  // destroying a second clock leaves the pointer intact.
  if (!Instance) Instance = this;
}

void TimeDate::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

void TimeDate::start() {
  SetTotalTimeValue();
  if (ClockMapLink* map = ClockMapLink::current()) map->RecentreView();
  // Copied once here; tick reads this copy and not the setting.
  TimeSetUp = AppData::TotalHoursTimeSetup;
}

void TimeDate::update() {
  tick();
}

void TimeDate::SetTotalTimeValue() {
  SpanSinceEpoch = DateTime::utc_now() - kUnixEpoch;
  // Includes the simulation offset but not TimeSetUp, which goes only into the shown date-times.
  double now = SpanSinceEpoch.total_hours() + EngineOffsetHours;
  // Must come before the next line overwrites the old total. The sign is dropped, so an hour back
  // and an hour forward both give 1.
  delta_CurrentTotatlHourse = std::fabs(now - CurrentTotatlHourse);
  CurrentTotatlHourse = now;
  CurrentTotatlDays = now / 24;
}

void TimeDate::tick() {
  SetTotalTimeValue();
  // The shown moment `hours` from the device's now, in the device's zone, in UTC and in the
  // display zone; the display zone only outside the live wallpaper, which shows no time.
  auto show = [](double hours) {
    LocalDateTime = DateTime::now().add_hours(hours);
    UniversalDateTime = LocalDateTime.to_universal_time();
    if (!AppSettings::ItIsAwallpaper) ModifiedDateTime = UTC2Modified(UniversalDateTime);
  };
  // The addition of hours and either zone conversion can leave the calendar's range, so all of
  // them sit inside the try.
  try {
    show(EngineOffsetHours + TimeSetUp);
  } catch (const std::out_of_range&) {
    // Time travel past year 1 or 9999, in any zone the moment is shown in, goes back to the
    // present.
    EngineOffsetHours = 0;
    show(TimeSetUp);
  }
  const DateTime& u = UniversalDateTime;
  JulianTime =
      QorAA::GetJulianFromGregorian(u.year(), u.month(), u.day(), u.hour(), u.minute(), u.second());
  GreenwitchSiderealtime = QorAA::SiderealTime(JulianTime, true);
  // The live wallpaper needs the astronomical values above but has no texts to write and raises no
  // time events.
  if (AppSettings::ItIsAwallpaper) return;

  WriteTimeTexts();

  const ClockMapLink* map = ClockMapLink::current();
  // The absolute value lets the marker count in both directions, so time running backwards raises
  // the event too.
  if (map && std::fabs(map->SunMarkerSpeed()) > 0.1f) AppEvents::OnTime_Changed();
  if (engine::Time::unscaled_delta_time() > 10) AppEvents::OnTimeSkipped();
}

void TimeDate::WriteTimeTexts() {
  if (timeDisplay) {
    auto pieces = TimePieces(ModifiedDateTime);
    // The 24-hour form has 3 pieces and the 12-hour form 4, so the list of ones is sized to match.
    // A date always has 5.
    timeDisplay->UpdateTexts(std::vector<float>(pieces.size(), 1.0f), pieces);
  }
  qor_calnedar = DisplayedDate(ModifiedDateTime);
  if (DateDisplay) DateDisplay->UpdateTexts({1, 1, 1, 1, 1}, DatePieces(qor_calnedar));
}

void TimeDate::ShowInDisplayZone() {
  if (AppSettings::ItIsAwallpaper) return;
  try {
    // Starts from the UTC moment of the last tick instead of reading the device clock again. If
    // the conversion throws, the assignment never happens and the old time and texts stay.
    ModifiedDateTime = UTC2Modified(UniversalDateTime);
  } catch (const std::out_of_range&) {
    // Past the calendar in the new zone: the next tick brings the clock back to the present.
    return;
  }
  WriteTimeTexts();
}

void TimeDate::late_update() {
  if (AppSettings::ItIsAwallpaper) return;
  // Keeps the elapsed days within 500 either way by moving the base once the gap grows larger:
  // base 2460000 and Julian Day 2460500.5 differ by 500.5, so the base becomes 2460500.5 and the
  // elapsed time 0. The base starts at 0, so the first pass sets it.
  if (std::fabs(JulianTime - engine_elapsed_prev) > 500) engine_elapsed_prev = JulianTime;
  engine_elapsed_time = JulianTime - engine_elapsed_prev;
  if (!PhasePercentage) return;
  if (auto* row = PhasePercentage->get_component<StaticTextBuilder>())
    row->UpdateTexts({0.9f, 1, 1, 1},
                     PercentagePieces(ShownSky::CurruntObserver.IllumenatedFraction));
}

DateTime TimeDate::UTC2Modified(const DateTime& dt) {
  // The setting is a plain integer; UTC, Default and any unknown number leave the moment in UTC.
  // ChooseTimeMoveToIt holds the inverse of each case, so the two must change together.
  switch (AppData::TimeZone) {
    case static_cast<int32_t>(TimeType::Local):
      return dt.to_local_time().add_hours(AppData::AddedCustomTimeZoneHoures);
    case static_cast<int32_t>(TimeType::GeoTimezon):
      // Uses the standard offset alone, in seconds: 10800 moves the time 3 hours east.
      return dt.add_seconds(tzData::Current_TimeZoneOffset);
    default:
      return dt;
  }
}

// Midnight and noon both read 12: hour 0 gives 12, 12 stays, 13 gives 1 and 23 gives 11.
std::string TimeDate::TurnTimeTo12H_Format(const DateTime& dt) {
  int h = dt.hour();
  if (h == 0) return Commons::Numbers[12];
  return Commons::Numbers[h <= 12 ? h : h - 12];
}

std::vector<std::string> TimeDate::TimePieces(const DateTime& shown) {
  const std::string& minute = Commons::Numbers[shown.minute()];
  // Nonzero selects the 24-hour form here, and zero the 12-hour one.
  if (AppData::_12HTimeFormat != 0) return {Commons::Numbers[shown.hour()], ":", minute};
  const std::string& half = Commons::TimeFormat[shown.hour() < 12 ? 0 : 1];
  std::string h12 = TurnTimeTo12H_Format(shown);
  if (arabic()) return {half, h12, ":", minute};
  return {h12, ":", minute, half};
}

QorCalendar TimeDate::DisplayedDate(const DateTime& shown) {
  // Earlier moments stay Gregorian even when Hijri is chosen; the type in the result records which
  // calendar was really used.
  if (AppData::calendar == static_cast<int32_t>(CalendarType::Hijry) && shown > kHijriStart) {
    int y = shown.year(), m = shown.month(), d = shown.day();
    QorAA::GregorianToHijry(y, m, d);
    return QorCalendar(y, m, d, CalendarType::Hijry);
  }
  return QorCalendar(shown);
}

std::vector<std::string> TimeDate::DatePieces(const QorCalendar& date) {
  const auto& n = Commons::Numbers;
  bool day_first = AppData::DateDisplayFormat == 1;
  std::string year = std::to_string(date.Year);
  if (arabic()) {
    // Mirrored, so the pieces read in the English order from right to left.
    std::string a = n[day_first ? date.Month : date.Day], b = n[day_first ? date.Day : date.Month];
    return {platform::ArabicShaper::current().shape(year, false, true), "/", a, "/", b};
  }
  std::string first = n[day_first ? date.Day : date.Month],
              second = n[day_first ? date.Month : date.Day];
  return {first, "/", second, "/", year};
}

std::vector<std::string> TimeDate::PercentagePieces(float fraction) {
  float p = fraction * 100;
  double r = std::nearbyint(static_cast<double>(p) * 10) / 10;  // halves to even
  double whole = std::floor(p);
  // The whole part comes from the unrounded value, so rounding up can leave ten tenths: 25.97
  // rounds to 26.0, which is 10 tenths above 25, and the clamp shows 25.9.
  int d = std::clamp(static_cast<int>(std::floor((r - whole) * 10)), 0, 9);
  // Keeps the index inside the table for fractions below 0 or too large for it.
  int index = std::clamp(static_cast<int>(whole), 0, static_cast<int>(Commons::Numbers.size()) - 1);
  return {Commons::Numbers[index], ".", Commons::SingleNumbers[d], arabic() ? "\u066A" : "%"};
}

bool TimeDate::ChooseTimeMoveToIt(int year, int months, int days, int hour, int minuts, int second,
                                  TimeType timetype) {
  // Touch control's full reset: no offset, no drag base, no spin, no gesture held.
  EngineOffsetHours = AddedTime = 0;
  if (ClockMapLink* map = ClockMapLink::current()) map->ResetTouch();
  months = std::clamp(months, 1, 12);
  days = std::clamp(days, 1, 31);
  hour = std::clamp(hour, 0, 23);
  minuts = std::clamp(minuts, 0, 59);
  second = std::clamp(second, 0, 59);
  // The clamps bound each field alone; this catches bad combinations such as 31 April, and the
  // year, which is not clamped.
  if (!DateTime::is_valid(year, months, days, hour, minuts, second)) return false;
  DateTime target;
  try {
    switch (timetype) {
      case TimeType::Local:
        // Undoes UTC2Modified in reverse order: that adds the custom hours after converting to
        // local time, so they come off before converting back.
        target = DateTime(year, months, days, hour, minuts, second, 0, DateTimeKind::Local)
                     .add_hours(-AppData::AddedCustomTimeZoneHoures)
                     .to_universal_time();
        break;
      case TimeType::GeoTimezon:
        // With an offset of 10800 seconds, 12:00 at the place becomes 09:00 UTC.
        target = DateTime(year, months, days, hour, minuts, second, 0, DateTimeKind::Utc)
                     .add_hours(-tzData::Current_TimeZoneOffset / 3600.0);
        break;
      default:
        target = DateTime(year, months, days, hour, minuts, second, 0, DateTimeKind::Utc);
        break;
    }
  } catch (const std::out_of_range&) {
    return false;
  }
  // Stored as a distance from the device's now, so the clock keeps running from the target instead
  // of freezing there.
  EngineOffsetHours += (target - DateTime::utc_now()).total_hours();
  return true;
}

// Points a cloned clock at the displays cloned with it.
void TimeDate::remap(const engine::CloneMap& map) {
  timeDisplay = map.map(timeDisplay);
  DateDisplay = map.map(DateDisplay);
  PhasePercentage = map.map(PhasePercentage);
}

}  // namespace qv
