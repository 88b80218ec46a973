// Commons: the app's shared state and small helpers — the number and AM/PM texts of the interface
// language, the three app-wide input gates, date and time texts for the windows, angle and
// interpolation arithmetic, critically damped smoothing in double precision, and searches for
// named objects in a window's hierarchy.
//
// Single precision where the map works in floats, double where the clock and the bodies need it;
// angles in degrees unless a name says radians. Everything runs on the main thread.
//
//   Commons::main_language = AppLanguage::Arb;
//   Commons::UpdateLanguageNumbers();                  // Numbers now in Arabic-Indic digits
//   std::string t = Commons::TimeToString(dt, true);   // "م ٠١:٠٧"
//   double v = 0;
//   angle = Commons::SmoothDampAngle(angle, target, v, 0.3f);
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/vec.h"

namespace qv {

// The interface language. (The saved setting `AppData::language` codes it the other way round.)
enum class AppLanguage : int32_t { Eng = 0, Arb = 1 };

class Commons {
 public:
  static inline AppLanguage main_language = AppLanguage::Eng;

  // "00" … "09", "10" … "140".
  static const std::vector<std::string> EnglishNumbers;
  // "0" … "9".
  static const std::vector<std::string> EnglishSingleNumbers;
  static const std::vector<std::string> EnglishTimeFormat;  // " AM", " PM"
  static const std::vector<std::string> ArabicTimeFormat;   // "ص", "م"
  // The English tables in Arabic-Indic digits; empty until ConstructArabicNumbers() builds them.
  static std::vector<std::string> ArabicNumbers;
  static std::vector<std::string> ArabicSingleNumbers;
  // The tables of the current language.
  static std::span<const std::string> Numbers;
  static std::span<const std::string> SingleNumbers;
  static std::span<const std::string> TimeFormat;

  // While true, touch control and the control buttons ignore input.
  static inline bool DisableAllTouchControl = false;
  // While true, most control buttons ignore presses.
  static inline bool DontDisturb = false;
  // While false, a double tap does not zoom.
  static inline bool EnableZoom = true;

  // Language tables.
  static void ConstructArabicNumbers();
  static void UpdateLanguageNumbers();

  // Texts for the windows.
  static std::string TimeToString(const engine::DateTime& dt, bool is12);
  static std::string DateToString(const engine::DateTime& dt, bool Is_dd_mm_yy);
  static std::string ZeroAdj_4_Time(int val);

  // The Julian Day of the device's UTC time now, to the whole second.
  static double NowUTC_JulDay();

  // Angles and interpolation.
  static double LerpAngle(double a, double b, double t);
  static double Lerp(double a, double b, double t);
  static double InverseLerp_D(double min, double max, double Val);
  static float MapValue(float value, float fromMin, float fromMax, float toMin, float toMax);
  static float ConvertTo360(float V_Min, float V_max, float V);
  static double Repeat(double t, double length);
  static double DeltaAngle(double current, double target);
  static float AngleIn2PI(engine::Vec2 d1, engine::Vec2 d2);
  static float FullAngleIn180(engine::Vec2 d1, engine::Vec2 d2);
  static float LookatAngle2D(engine::Vec2 point, engine::Vec2 target);

  // A critically damped spring step towards `target`; never passes it, and lands on it with
  // velocity 0.
  static double SmoothDamp(double current, double target, double& currentVelocity, float smoothTime,
                           float maxSpeed, float deltaTime);
  static double SmoothDampAngle(double current, double target, double& currentVelocity,
                                float smoothTime,
                                float maxSpeed = std::numeric_limits<float>::infinity());
  static double SmoothDampAngle(double current, double target, double& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime);

  // Object searches, depth first, each child before its own children.
  static engine::Object* FindInChildren(const engine::Object* Target, const std::string& obj_name);
  // Adds every descendant named like one of `obj_name` under that name. Inactive descendants are
  // skipped with their subtrees unless `inclued_inactive`. A name found twice is a mistake in the
  // window's layout: it is logged and the first one found stays.
  static void FindGroupInChildren(std::map<std::string, engine::Object*>& Out_results,
                                  const engine::Object* Target, bool inclued_inactive,
                                  const std::vector<std::string>& obj_name);
};

}  // namespace qv
