// The weather view's objects in the main scene: the root the framing switches (inactive until the
// view is switched on) carrying the pipeline (WeatherDataGO); the "now" panel above the disc
// (place, icon, temperature, description, humidity, the forecast's lowest and highest, the
// loading symbol); and below the disc a row of nine temperature bars, one every three hours
// from now to a day later, each with its temperature above and its hour below.
//
//   WeatherView w = build_weather_view(framing);   // framing->WeatherController == w.root
//   framing->showWeatherBars(true);                // the refresh check runs
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace qv {
class CamerResize;
class TempratureBars;
class WeatherDataGO;
}  // namespace qv

namespace qv::content {

struct WeatherView {
  engine::Object* root = nullptr;
  WeatherDataGO* pipeline = nullptr;
  std::vector<TempratureBars*> bars;
};

WeatherView build_weather_view(CamerResize* framing);

}  // namespace qv::content
