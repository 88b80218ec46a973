// TempratureBars: one bar of the weather view's row of temperature bars. The bar stands for the
// moment PositionX days after the simulation time (0 = now, 1 = a day later), and follows the
// clock every frame: it looks the weather time line (WeatherDataGO::AllForecastDataList) up at
// that moment, fills to the interpolated temperature between the forecast's lowest and highest
// (smoothed, 0.2 s), writes the temperature above the fill and the moment's hour and AM/PM below.
// The bar of the present (PositionX 0) also fills the weather panel: temperature, humidity,
// description (Arabic in the Arabic layout) and the condition's icon.
//
// The look-up: the records before and after the moment (an all-zero record where there is none);
// the temperature is interpolated between them with the fraction kept within 0.001..0.998. No
// data — the label empty, the bar empty — before the earlier record, after the last one, or with
// the two-record placeholder. Labels in °C show the rounded value (halves to even) from the
// number table ("05" with the minus sign for −5); in °F (AppData::TempretureType ≠ 0) the
// rounded °C × 9 / 5 + 32 in whole numbers ("23"); past 140 a plain number.
// What it does not do: fetch or load (WeatherDataGO), draw (the bar's material reads "_yv",
// "_Color", "_MainTex", "_MainTex_ST").
//
// Scene set-up: a renderer on the bar's object; its first child the temperature label (a text,
// whose first child is the minus sign), its second child holds up to four texts ([0] the hour,
// [1] AM/PM); Pos1 and Pos2 the ends of the line the bars stand along (inset by 0.3 view units).
//
//   auto* bar = o->add_component<TempratureBars>();
//   bar->PositionX = 0.25f;  bar->Pos1 = left;  bar->Pos2 = right;
//   bar->GetWeatherBarData(TimeDate::JulianTime + 0.25);   // what every frame does
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/render/color.h"
#include "engine/render/property_sheet.h"
#include "engine/render/texture.h"
#include "ui/text/text_sink.h"
#include "weather/all_weather_data.h"

namespace qv::engine {
class Renderer;
}

namespace qv {

class TempratureBars : public engine::Cloneable<TempratureBars> {
 public:
  float PositionX = 0;
  engine::Object* Pos1 = nullptr;
  engine::Object* Pos2 = nullptr;
  float TempBarY = 0;
  float ChildYpos = 0;
  engine::Color color{1, 1, 1, 1};
  std::shared_ptr<engine::Texture> texture;
  engine::Vec4 Tiling{1, 1, 0, 0};
  engine::Object* child1 = nullptr;
  TextSink* temp = nullptr;
  engine::Object* MinusSign = nullptr;
  engine::Object* TimeParant = nullptr;
  std::vector<TextSink*> TimeComps;
  AllWeatherData prevItem;
  AllWeatherData NextItem;
  float LocalTemp = 0;
  float BarValue = 0;
  float smoothTime = 0.2f;
  float yVelocity = 0;
  float targetV = 0;
  engine::PropertyBlock m_PropertyBlock;
  engine::Renderer* myRenderer = nullptr;

  static inline float Fix = 0;
  static inline bool StartLerping = false;
  static inline float d = 1;
  static inline float CurrentTemp = 0;
  static inline std::string CurrentWeatherDis;
  static inline int32_t CurrentWearherValue = 0;

  // The bar's values (and the panel's, for the present's bar) at Julian Day `PreciseJulDay`.
  void GetWeatherBarData(double PreciseJulDay);

 protected:
  void start() override;
  void late_update() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void FillPanel(double g);
  bool minus_ = false;
};

}  // namespace qv
