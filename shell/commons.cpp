/*
 * Keeps the number and AM/PM texts the interface prints with, and does small sums on times, angles
 * and object trees. The language tables and the views onto them are the state that methods here
 * change: UpdateLanguageNumbers() has to run after main_language changes, because the time text
 * takes its digits from the views but its layout from main_language itself. The angle helpers
 * build on each other, from wrapping a value to the shortest turn and on to a smoothed turn. The
 * tree searches check for null once and then recurse.
 */
#include "shell/commons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QorAA.h"
#include "engine/core/frame_activity.h"
#include "engine/core/log.h"
#include "ui/text/arabic_text.h"

namespace qv {
namespace {

std::vector<std::string> MakeNumbers() {
  std::vector<std::string> out;
  out.reserve(141);
  for (int i = 0; i <= 140; ++i)
    out.push_back(i < 10 ? "0" + std::to_string(i) : std::to_string(i));
  return out;
}

std::vector<std::string> MakeSingleNumbers() {
  std::vector<std::string> out;
  for (int i = 0; i < 10; ++i)
    out.push_back(std::to_string(i));
  return out;
}

constexpr float kRadToDeg = 57.29578f;

}  // namespace

// Defined here, in this order, so the current-language views start on the English tables.
const std::vector<std::string> Commons::EnglishNumbers = MakeNumbers();
const std::vector<std::string> Commons::EnglishSingleNumbers = MakeSingleNumbers();
const std::vector<std::string> Commons::EnglishTimeFormat = {" AM", " PM"};
const std::vector<std::string> Commons::ArabicTimeFormat = {"ص", "م"};
std::vector<std::string> Commons::ArabicNumbers;
std::vector<std::string> Commons::ArabicSingleNumbers;
std::span<const std::string> Commons::Numbers = Commons::EnglishNumbers;
std::span<const std::string> Commons::SingleNumbers = Commons::EnglishSingleNumbers;
std::span<const std::string> Commons::TimeFormat = Commons::EnglishTimeFormat;

// The source is whatever the views show, so the tables must be built while the views still show
// English; UpdateLanguageNumbers() keeps that order by calling this before it moves them. Once
// both tables are filled the early return leaves them untouched, which also keeps the spans into
// them valid.
void Commons::ConstructArabicNumbers() {
  if (!ArabicNumbers.empty() && !ArabicSingleNumbers.empty()) return;
  ArabicNumbers.clear();
  ArabicSingleNumbers.clear();
  for (const std::string& n : Numbers)
    ArabicNumbers.push_back(ArabicText::arabn(n));
  for (const std::string& n : SingleNumbers)
    ArabicSingleNumbers.push_back(ArabicText::arabn(n));
}

void Commons::UpdateLanguageNumbers() {
  ConstructArabicNumbers();
  if (main_language == AppLanguage::Arb) {
    Numbers = ArabicNumbers;
    SingleNumbers = ArabicSingleNumbers;
    TimeFormat = ArabicTimeFormat;
  } else if (main_language == AppLanguage::Eng) {
    Numbers = EnglishNumbers;
    SingleNumbers = EnglishSingleNumbers;
    TimeFormat = EnglishTimeFormat;
  }
}

std::string Commons::TimeToString(const engine::DateTime& dt, bool is12) {
  const int h = dt.hour();
  const int m = dt.minute();
  if (!is12) return Numbers[h] + ":" + Numbers[m];
  // Hours 0 and 12 both read as 12: 0:05 gives "12:05 AM" and 13:07 gives "01:07 PM".
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  const char* half = h >= 12 ? "PM" : "AM";
  if (main_language == AppLanguage::Arb)
    return ArabicText::arabic_symbols(half) + " " + Numbers[h12] + ":" + Numbers[m];
  return Numbers[h12] + ":" + Numbers[m] + " " + half;
}

std::string Commons::DateToString(const engine::DateTime& dt, bool Is_dd_mm_yy) {
  const std::string d = std::to_string(dt.day());
  const std::string m = std::to_string(dt.month());
  const std::string y = std::to_string(dt.year());
  // The Arabic text has the parts in the reverse order of the English one. For day 5, month 3,
  // year 2024 with the day first, English gives "5/3/2024" and Arabic the digits of "2024/3/5".
  if (main_language == AppLanguage::Arb)
    return ArabicText::arabn(Is_dd_mm_yy ? y + "/" + m + "/" + d : y + "/" + d + "/" + m);
  return Is_dd_mm_yy ? d + "/" + m + "/" + y : m + "/" + d + "/" + y;
}

std::string Commons::ZeroAdj_4_Time(int val) {
  return val <= 9 ? "0" + std::to_string(val) : std::to_string(val);
}

double Commons::NowUTC_JulDay() {
  // Straight to the kernel: the utilities sit below the sky model and its facade.
  const engine::DateTime now = engine::DateTime::utc_now();
  return ::GetJulianFromGregorian(now.year(), now.month(), now.day(), now.hour(), now.minute(),
                                  now.second());
}

double Commons::LerpAngle(double a, double b, double t) {
  // fmod keeps the sign, so the difference lies between -360 and 360 and one correction makes it
  // the shorter way round. From 350 to 10 it is -340, then 20, and t = 0.5 gives 360: neither the
  // result nor t is brought into a range.
  double c = std::fmod(b - a, 360.0);
  if (c > 180)
    c -= 360;
  else if (c < -180)
    c += 360;
  return a + c * t;
}

double Commons::Lerp(double a, double b, double t) {
  return a + (b - a) * std::clamp(t, 0.0, 1.0);
}

double Commons::InverseLerp_D(double min, double max, double Val) {
  return (Val - min) / (max - min);
}

float Commons::MapValue(float value, float fromMin, float fromMax, float toMin, float toMax) {
  return (value - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

float Commons::ConvertTo360(float V_Min, float V_max, float V) {
  if (V_Min == V_max) return 0;
  return std::clamp((V - V_Min) / (V_max - V_Min), 0.0f, 1.0f) * 360.0f;
}

double Commons::Repeat(double t, double length) {
  return t - std::floor(t / length) * length;
}

double Commons::DeltaAngle(double current, double target) {
  // Repeat() rounds down, so a negative difference also lands between 0 and 360. Past 180 the
  // other way is shorter: from 10 to 350, 340 becomes -20. Exactly half a turn stays +180.
  double r = Repeat(target - current, 360.0);
  return r > 180 ? r - 360 : r;
}

float Commons::AngleIn2PI(engine::Vec2 d1, engine::Vec2 d2) {
  // For two vectors of equal length the result is the counterclockwise angle from d2 to d1. With
  // d2 mirrored in the y axis, the chord from d1 to it points along half that angle, hence the
  // doubling. d1 = (0, 1) and d2 = (1, 0) give atan2(-1, -1) = -3π/4, doubled -3π/2, and adding 2π
  // makes π/2.
  float a = std::atan2(d2.y - d1.y, -d2.x - d1.x);
  float r = 2 * a;
  if (a < 0) r += 2 * std::numbers::pi_v<float>;
  return r;
}

float Commons::FullAngleIn180(engine::Vec2 d1, engine::Vec2 d2) {
  float a = std::atan2(d2.y - d1.y, -d2.x - d1.x);
  // Adding 180 before the wrap and taking it off afterwards centres the range on 0. The vectors in
  // AngleIn2PI()'s example go from -270 to -90, wrap to 270 and end at 90.
  float v = 2 * a * kRadToDeg + 180;
  v -= std::floor(v / 360) * 360;
  // The wrap can land a hair outside in single precision; the map's longitudes rely on the range.
  v = std::clamp(v, 0.0f, 360.0f);
  return v - 180;
}

float Commons::LookatAngle2D(engine::Vec2 point, engine::Vec2 target) {
  return std::atan2(point.x - target.x, point.y - target.y) * kRadToDeg;
}

double Commons::SmoothDamp(double current, double target, double& currentVelocity, float smoothTime,
                           float maxSpeed, float deltaTime) {
  const double time = std::max(0.0001, static_cast<double>(smoothTime));
  const double omega = 2 / time;
  const double x = omega * deltaTime;
  const double e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
  // The speed limit works by shortening the distance: beyond maxSpeed * time the spring pulls
  // towards a nearer goal. An infinite maxSpeed leaves the distance as it is.
  const double max_change = static_cast<double>(maxSpeed) * time;
  const double change = std::clamp(current - target, -max_change, max_change);
  const double goal = current - change;
  const double temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  double output = goal + (change + temp) * e;
  // Reaching the target counts as landing on it, and a value that already stands on its target
  // stays there: otherwise a step that ends exactly on the target keeps its speed and the next one
  // carries the value past it.
  const bool landed = target > current   ? output >= target
                      : target < current ? output <= target
                                         : true;
  if (landed) {
    output = target;
    currentVelocity = 0;
  }
  engine::FrameActivity::note_step(output, target);
  return output;
}

double Commons::SmoothDampAngle(double current, double target, double& currentVelocity,
                                float smoothTime, float maxSpeed) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed,
                         engine::Time::delta_time());
}

double Commons::SmoothDampAngle(double current, double target, double& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime) {
  // The target is moved to the turn nearest to current, so 350 towards 10 runs to 370. The result
  // is not wrapped back below 360.
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                    maxSpeed, deltaTime);
}

namespace {

engine::Object* FindIn(const engine::Object& parent, const std::string& name) {
  for (int i = 0; i < parent.child_count(); ++i) {
    engine::Object* c = parent.child(i);
    if (c->name() == name) return c;
    if (engine::Object* found = FindIn(*c, name)) return found;
  }
  return nullptr;
}

void CollectIn(const engine::Object& parent, bool include_inactive,
               const std::vector<std::string>& names, std::map<std::string, engine::Object*>& out) {
  for (int i = 0; i < parent.child_count(); ++i) {
    engine::Object* c = parent.child(i);
    if (!include_inactive && !c->active_self()) continue;
    if (std::find(names.begin(), names.end(), c->name()) != names.end()) {
      // The map is not cleared first, so a name left in it by an earlier call also counts as a
      // duplicate and keeps its old object.
      if (!out.emplace(c->name(), c).second)
        engine::Log::error("window layout: more than one object named \"" + c->name() + "\"");
    }
    CollectIn(*c, include_inactive, names, out);
  }
}

}  // namespace

engine::Object* Commons::FindInChildren(const engine::Object* Target, const std::string& obj_name) {
  return Target ? FindIn(*Target, obj_name) : nullptr;
}

void Commons::FindGroupInChildren(std::map<std::string, engine::Object*>& Out_results,
                                  const engine::Object* Target, bool inclued_inactive,
                                  const std::vector<std::string>& obj_name) {
  if (Target) CollectIn(*Target, inclued_inactive, obj_name, Out_results);
}

}  // namespace qv
