/*
 * Sets the clock and zone statics back to their defaults one by one. A static added to either
 * class needs its line here too, or its value carries over from one test to the next.
 */
#include "time/time_state.h"

#include "sky/sky_state.h"
#include "time/clock_map_link.h"
#include "time/time_date.h"
#include "time/tz_data.h"

namespace qv {

void TimeState::Reset() {
  SkyState::Reset();  // the clock's reading with it
  ClockMapLink::install(nullptr);
  TimeDate::Instance = nullptr;
  TimeDate::EngineOffsetHours = TimeDate::AddedTime = 0;
  TimeDate::SpanSinceEpoch = engine::TimeSpan();
  TimeDate::CurrentTotatlDays = 0;
  TimeDate::ModifiedDateTime = engine::DateTime();
  TimeDate::engine_elapsed_prev = TimeDate::engine_elapsed_time = 0;
  TimeDate::GreenwitchSiderealtime = 0;
  // Emptied, not refilled: the next use loads the resource again.
  tzData::LisOfTimeZoneData.reset();
  tzData::Current_TimeZoneName.clear();
  tzData::Current_TimeZoneOffset = tzData::Current_TimeZoneOffsetDayLightSaving = 0;
  tzData::Tz_index_in_CSV = 0;
  tzData::arabic_tz_names.reset();
}

}  // namespace qv
