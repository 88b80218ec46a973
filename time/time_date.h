// TimeDate: the simulation clock. The shown moment is the device clock plus the simulation offset
// (EngineOffsetHours, written by every kind of time travel) plus the user's correction (TimeSetUp,
// from the settings); each frame the clock turns it into local, UTC and display-zone date-times,
// the Julian Day to the whole second and the apparent Greenwich sidereal time that the rest of the
// app reads, and, in the main scene, writes the time, date and illumination texts and raises the
// time events.
//
// The static state lives for the whole process, so time travel survives a change of scene. The
// reading the sky model needs (total hours, local and UTC date-times, Julian Day) is published in
// ClockReading: those names here are references to it. The clock acts on the map above it (a jump
// ends the gestures, the start re-centres the view, the Sun marker's speed raises OnTime_Changed)
// only through the ClockMapLink that the scene installs.
//
//   TimeDate::EngineOffsetHours += 24;                       // tomorrow, from the next tick on
//   TimeDate::ChooseTimeMoveToIt(2024, 3, 20, 3, 6, 0, TimeType::UTC);
//   double jd = TimeDate::JulianTime;
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/time_span.h"
#include "sky/clock_reading.h"
#include "time/qor_calendar.h"
#include "time/time_type.h"

namespace qv {

class StaticTextBuilder;

class TimeDate : public engine::Cloneable<TimeDate> {
 public:
  static inline TimeDate* Instance = nullptr;
  static inline double EngineOffsetHours = 0;
  static inline double AddedTime = 0;
  static inline engine::TimeSpan SpanSinceEpoch;
  static inline double& CurrentTotatlHourse = ClockReading::CurrentTotatlHourse;
  static inline double& delta_CurrentTotatlHourse = ClockReading::delta_CurrentTotatlHourse;
  static inline double CurrentTotatlDays = 0;
  static inline engine::DateTime& LocalDateTime = ClockReading::LocalDateTime;
  static inline engine::DateTime& UniversalDateTime = ClockReading::UniversalDateTime;
  static inline engine::DateTime ModifiedDateTime;
  static inline double& JulianTime = ClockReading::JulianTime;
  static inline double engine_elapsed_prev = 0;
  static inline double engine_elapsed_time = 0;
  static inline double GreenwitchSiderealtime = 0;

  double TimeSetUp = 0;
  QorCalendar qor_calnedar;
  float EarthMapRotation = 0;
  float test_compass_heading = 0;
  StaticTextBuilder* timeDisplay = nullptr;
  StaticTextBuilder* DateDisplay = nullptr;
  engine::Object* PhasePercentage = nullptr;

  static void SetTotalTimeValue();
  static engine::DateTime UTC2Modified(const engine::DateTime& dt);
  // Jumps the clock to the moment given in the zone `timetype` says. False, with the clock at the
  // present, for a moment that cannot exist (31 April, a year outside 1–9999).
  static bool ChooseTimeMoveToIt(int year, int months, int days, int hour, int minuts, int second,
                                 TimeType timetype);
  static std::string TurnTimeTo12H_Format(const engine::DateTime& dt);
  // The shown moment in the display zone again, with the time and date texts: for a change of
  // the zone (the pin moved into another one) that must show in the frame it happened.
  void ShowInDisplayZone();

  // The pieces the displays get (exposed for tests).
  static std::vector<std::string> TimePieces(const engine::DateTime& shown);
  static std::vector<std::string> DatePieces(const QorCalendar& date);
  static std::vector<std::string> PercentagePieces(float fraction);
  static QorCalendar DisplayedDate(const engine::DateTime& shown);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void tick();
  void WriteTimeTexts();
};

}  // namespace qv
