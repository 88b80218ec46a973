/*
 * Computes one temperature bar each frame and pushes the result to its renderer, its texts and,
 * for the bar at PositionX 0, the weather panel. start() finds the child objects; late_update()
 * then has GetWeatherBarData() look up the time line and smooth the fill before it places the bar
 * and its label. The static members are shared by all bars: Fix spreads their offsets,
 * StartLerping reveals the labels, and the Current... values hold what the panel last received.
 */
#include "weather/temprature_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/clone_map.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "map/camer_resize.h"
#include "map/smoothing_float.h"
#include "shell/app_data.h"
#include "shell/commons.h"
#include "time/time_date.h"
#include "ui/text/arabic_text.h"
#include "weather/weather_data_go.h"

namespace qv {
namespace {

// The fill's height in the bar's own units, from empty to full.
constexpr float kFillBottom = -11.1f;
// The top is -11.1 + 32.75 = 21.65; a half-full bar stands at 5.275.
constexpr float kFillRange = 32.75f;
// Temperatures past this are no reading any service sends; shown as no data.
constexpr float kLargestTemperature = 1e6f;

TextSink* text_of(engine::Object* o) {
  if (!o) return nullptr;
  if (TextSink* t = TextSink::find(*o, TextSink::Kind::Mesh)) return t;
  return TextSink::find(*o, TextSink::Kind::Interface);
}

// A whole number from the number table of the interface language, or in plain digits past it.
std::string number_text(long long n) {
  if (n >= 0 && n < static_cast<long long>(Commons::Numbers.size()) && n <= 140)
    return Commons::Numbers[static_cast<size_t>(n)];
  return std::to_string(n);
}

// The moment `hours` after `t`, kept on the calendar.
engine::DateTime later(const engine::DateTime& t, double hours) {
  const int64_t span = engine::TimeSpan::from_hours(hours).ticks();
  // Compared by subtraction, because adding first could overflow; a moment past the calendar's end
  // becomes its last tick.
  if (t.ticks() > engine::DateTime::kMaxTicks - span)
    return engine::DateTime(engine::DateTime::kMaxTicks, t.kind());
  return t.add_ticks(span);
}

// "0.0" and "0": halves away from zero.
std::string fixed(double v, int decimals) {
  const double scale = decimals ? 10.0 : 1.0;
  char text[64];
  // Rounded before printing because printf takes exact halves to even: 2.5 would print as "2"
  // without std::round, and prints as "3" with it.
  std::snprintf(text, sizeof text, decimals ? "%.1f" : "%.0f", std::round(v * scale) / scale);
  return text;
}

}  // namespace

// Looks up only references that are still null, so ones set beforehand are kept. TimeComps is
// rebuilt each time, and keeps null entries so that index 0 stays the hour and index 1 AM/PM.
void TempratureBars::start() {
  prevItem = NextItem = {};
  if (!child1) child1 = object().child(0);
  if (!temp) temp = text_of(child1);
  if (!MinusSign && child1) MinusSign = child1->child(0);
  if (!TimeParant) TimeParant = object().child(1);
  TimeComps.clear();
  for (int i = 0; TimeParant && i < std::min(4, TimeParant->child_count()); ++i)
    TimeComps.push_back(text_of(TimeParant->child(i)));
  if (!myRenderer) myRenderer = object().get_component<engine::Renderer>();

  m_PropertyBlock.set_color("_Color", color);
  if (texture) m_PropertyBlock.set_texture("_MainTex", texture);
  // Every bar a hair apart, so bars of one height never fight over the same depth.
  Fix += 0.0001f;
  // Fix keeps growing across bars: the third bar started adds 0.0003. The offset also enters the
  // fill and the label height in late_update().
  TempBarY += Fix;
  if (child1 && !StartLerping) child1->set_active(false);
  WeatherDataGO::LoadDataAndApply(false);
}

void TempratureBars::late_update() {
  const engine::DateTime t = later(TimeDate::ModifiedDateTime, PositionX * 24.0);
  if (!TimeComps.empty() && TimeComps[0]) TimeComps[0]->set_text(TimeDate::TurnTimeTo12H_Format(t));
  if (TimeComps.size() > 1 && TimeComps[1])
    TimeComps[1]->set_text(Commons::TimeFormat[t.hour() < 12 ? 0 : 1]);

  // Must run before the fill and the minus sign are applied below, since it sets BarValue and
  // minus_ for this frame.
  GetWeatherBarData(TimeDate::JulianTime + PositionX);

  d = CamerResize::sync_size();
  m_PropertyBlock.set_vector("_MainTex_ST", Tiling);
  const float fill = BarValue + TempBarY;
  const float yv = fill < 0 ? kFillBottom : std::min(fill, 1.0f) * kFillRange + kFillBottom;
  m_PropertyBlock.set_float("_yv", yv);
  if (myRenderer) myRenderer->set_property_block(m_PropertyBlock);

  if (MinusSign) MinusSign->set_active(minus_);

  if (Pos1 && Pos2) {
    const float c = 0.3f * d;
    const float u = std::clamp(PositionX, 0.0f, 1.0f);
    const engine::Vec3 a = Pos1->transform().position(), b = Pos2->transform().position();
    // Only x is inset. With ends at 0 and 10, d = 1 and PositionX 0.25, the bar stands at 0.3 +
    // 9.4 * 0.25 = 2.65.
    const float x = (a.x + c) + ((b.x - c) - (a.x + c)) * u;
    transform().set_position({x, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u});
  }

  if (StartLerping && child1) {
    engine::Vec3 p = child1->transform().local_position();
    // The label rides on the fill's top edge; the clamp applies before TempBarY is added.
    p.y = TempBarY + std::clamp(yv + ChildYpos, 0.01f, 39.9f);
    child1->transform().set_local_position(p);
    child1->set_active(true);
  }
}

void TempratureBars::GetWeatherBarData(double jd) {
  const std::vector<AllWeatherData>& line = WeatherDataGO::AllForecastDataList;
  prevItem = NextItem = {};
  // Relies on ascending times, as it stops at the first later record. A record exactly at jd
  // counts as the earlier one.
  for (const AllWeatherData& r : line) {
    if (r.julianWeatherTime <= jd) {
      prevItem = r;
    } else {
      NextItem = r;
      break;
    }
  }
  // After the last record NextItem is still the zero record, whose time 0 lies before jd, so the
  // moment counts as no data.
  bool no_data =
      jd < prevItem.julianWeatherTime || NextItem.julianWeatherTime < jd || line.size() == 2;
  double g =
      (jd - prevItem.julianWeatherTime) / (NextItem.julianWeatherTime - prevItem.julianWeatherTime);
  // An empty list leaves both times 0, and the division then gives infinity or NaN.
  if (!std::isfinite(g)) g = 0;
  const double h = std::clamp(g, 0.001, 0.998);
  LocalTemp =
      static_cast<float>(prevItem.Tempreture + (NextItem.Tempreture - prevItem.Tempreture) * h);
  // Written as a negated comparison so that NaN is caught as well.
  if (!(std::fabs(LocalTemp) < kLargestTemperature)) {
    LocalTemp = 0;
    no_data = true;
  }
  const float min = WeatherDataGO::MinTemp, max = WeatherDataGO::MaxTemp;
  // With a range of 10 to 30, a temperature of 15 fills 0.25; equal limits would divide by zero.
  BarValue = min == max ? 0 : std::clamp((LocalTemp - min) / (max - min), 0.0f, 1.0f);

  minus_ = false;
  std::string label;
  if (no_data) {
    BarValue = 0;
  } else {
    const auto n = static_cast<long long>(std::nearbyint(LocalTemp));  // halves to even
    long long shown = n;
    if (AppData::TempretureType == 0) {
      minus_ = LocalTemp < 0;
    } else {
      // For example -20 gives -180 / 5 + 32 = -4: the label gets 4 and the separate minus sign is
      // shown.
      shown = n * 9 / 5 + 32;  // whole numbers, the division towards zero
      minus_ = shown < 0;
    }
    label = number_text(shown < 0 ? -shown : shown);
  }
  if (temp) temp->set_text(label);

  // Despite its name, targetV carries the smoothed value from frame to frame; BarValue goes in as
  // the goal and comes out as the smoothed fill.
  targetV =
      SmoothingFloat::Step(targetV, BarValue, yVelocity, smoothTime, engine::Time::delta_time());
  BarValue = targetV;

  if (PositionX == 0) FillPanel(g);
}

void TempratureBars::FillPanel(double g) {
  CurrentTemp = LocalTemp;
  // g arrives unclamped. Past the last record it is slightly negative, because NextItem's time is
  // 0, so the last real record is chosen and the humidity clamp below keeps its value.
  const AllWeatherData& nearer = g < 0.5 ? prevItem : NextItem;
  CurrentWeatherDis = nearer.WeatherDescribtion;
  CurrentWearherValue = nearer.WeatherValue;
  const double humidity = prevItem.WeatherHumidity +
                          static_cast<double>(NextItem.WeatherHumidity - prevItem.WeatherHumidity) *
                              std::clamp(g, 0.0, 1.0);
  // Converts the unrounded temperature, unlike the bar's label: 21.3 °C gives 70.3 here, while the
  // label shows 69.
  const double value = AppData::TempretureType == 0 ? LocalTemp : LocalTemp * 9.0 / 5.0 + 32.0;

  WeatherDataGO* go = WeatherDataGO::Instance;
  if (!go) return;
  std::string t, hum, desc;
  if (Commons::main_language == AppLanguage::Arb) {
    t = ArabicText::ArabicDegree(value);
    hum = number_text(static_cast<long long>(std::nearbyint(humidity))) + "٪";
    desc = WeatherDataGO::GetArabicWeatherDescriptions(CurrentWeatherDis);
  } else {
    t = fixed(value, 1) + "°";
    hum = fixed(humidity, 0) + "%";
    desc = CurrentWeatherDis;
  }
  if (go->CurrentTemp) go->CurrentTemp->set_text(t);
  if (go->Humidity) go->Humidity->set_text(hum);
  if (go->WeatherDec) go->WeatherDec->set_text(desc);
  if (go->WeathreIcon && WeatherDataGO::spritesWeather)
    go->WeathreIcon->set_texture("_MainTex",
                                 WeatherDataGO::spritesWeather->GetIcon(CurrentWearherValue));
}

// Redirects the copied pointers through the clone map; start() keeps non-null references, so stale
// ones would leave a clone driving the original's children.
void TempratureBars::remap(const engine::CloneMap& map) {
  Pos1 = map.map(Pos1);
  Pos2 = map.map(Pos2);
  child1 = map.map(child1);
  temp = map.map(temp);
  MinusSign = map.map(MinusSign);
  TimeParant = map.map(TimeParant);
  for (auto& t : TimeComps)
    t = map.map(t);
  myRenderer = map.map(myRenderer);
}

}  // namespace qv
