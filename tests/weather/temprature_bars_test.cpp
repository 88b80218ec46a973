// The temperature bars at a few moments of a small time line: the interpolation and its limits,
// the labels in °C and °F with their minus sign, no data before the earlier record's time, after
// the last record and with the placeholder, the fill's smoothing, and the panel the present's bar
// fills (English and Arabic); the icons chosen by condition code.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "shell/app_data.h"
#include "shell/commons.h"
#include "tests/ui/text/fake_text_sink.h"
#include "tests/weather/weather_fixture.h"
#include "time/time_date.h"
#include "ui/text/arabic_text.h"
#include "weather/sprites_weather.h"
#include "weather/temprature_bars.h"
#include "weather/weather_data_go.h"

namespace qv::test {
namespace {

using engine::Object;

constexpr double kT0 = 2460780.0;  // 2025-04-14 12:00 UT
constexpr double kStep = 0.125;    // three hours

class TempratureBarsTest : public WeatherTest {
 protected:
  TempratureBarsTest() {
    // The panel's texts on a pipeline that is never enabled (no refresh check runs).
    Object* view = Object::create("Weather View");
    view->set_active(false);
    go = view->add_component<WeatherDataGO>();
    go->CurrentTemp = FakeTextSink::Make(*Object::create("Temperature", view));
    go->Humidity = FakeTextSink::Make(*Object::create("Humidity", view));
    go->WeatherDec = FakeTextSink::Make(*Object::create("Description", view));
    go->WeathreIcon = std::make_shared<engine::Material>();
    WeatherDataGO::Instance = go;
    bar = make_bar(0);
    TimeDate::JulianTime = kT0;
    frame();  // the bar starts: no cache yet, so the placeholder and the icons
  }
  TempratureBars* make_bar(float position) {
    Object* o = Object::create("Bar");
    Object* label = Object::create("Temperature", o);
    FakeTextSink::Make(*label);
    Object::create("Minus", label);
    Object* time = Object::create("Time", o);
    FakeTextSink::Make(*Object::create("Hour", time));
    FakeTextSink::Make(*Object::create("Half", time));
    auto* b = o->add_component<TempratureBars>();
    b->PositionX = position;
    return b;
  }
  // A time line of records three hours apart from kT0 with these temperatures and humidities.
  void line(std::vector<float> temps, std::vector<int> humidity = {}) {
    WeatherDataGO::AllForecastDataList.clear();
    for (size_t i = 0; i < temps.size(); ++i)
      WeatherDataGO::AllForecastDataList.push_back(
          {i % 2 ? "clear sky" : "few clouds", temps[i], i % 2 ? 800 : 801,
           i < humidity.size() ? humidity[i] : 0, kT0 + kStep * static_cast<double>(i)});
    WeatherDataGO::MinTemp = *std::min_element(temps.begin(), temps.end());
    WeatherDataGO::MaxTemp = *std::max_element(temps.begin(), temps.end());
  }
  std::string label() const { return bar->temp->text(); }
  bool minus() const { return bar->MinusSign->active_self(); }
  // The bar at `jd`, as a frame shows it.
  void at(double jd) {
    TimeDate::JulianTime = jd;
    frame();
  }

  WeatherDataGO* go = nullptr;
  TempratureBars* bar = nullptr;
};

TEST_F(TempratureBarsTest, InterpolatesAndLabelsByTheUnit) {
  struct Case {
    const char* what;
    std::vector<float> temps;
    double jd;
    int unit;  // AppData::TempretureType
    float temp;
    const char* label;
    bool minus;
  };
  const Case cases[] = {
      {"halfway between 10 and 14", {10, 14, 14}, kT0 + kStep / 2, 0, 12, "12", false},
      {"at a record's own time", {10, 14, 14}, kT0, 0, 10 * 0.999f + 14 * 0.001f, "10", false},
      {"-5 °C", {-5, -5, -5}, kT0 + kStep / 2, 0, -5, "05", true},
      {"-5 °C in °F", {-5, -5, -5}, kT0 + kStep / 2, 1, -5, "23", false},
      {"-20 °C in °F", {-20, -20, -20}, kT0 + kStep / 2, 1, -20, "04", true},
      {"0.4 °C", {0.4f, 0.4f, 0.4f}, kT0 + kStep / 2, 0, 0.4f, "00", false},
      {"-0.4 °C", {-0.4f, -0.4f, -0.4f}, kT0 + kStep / 2, 0, -0.4f, "00", true},
      {"a half rounds to even", {12.5f, 12.5f, 12.5f}, kT0 + kStep / 2, 0, 12.5f, "12", false},
      {"past 140 in plain digits", {150, 150, 150}, kT0 + kStep / 2, 0, 150, "150", false},
      {"before the first record: from the all-zero record",
       {20, 20, 20},
       kT0 - 1,
       0,
       20 * 0.998f,
       "20",
       false},
      {"after the last record: no data", {20, 22, 24}, kT0 + 6, 0, 24 * 0.999f, "", false},
  };
  for (const Case& c : cases) {
    AppData::TempretureType = c.unit;
    line(c.temps);
    at(c.jd);
    EXPECT_NEAR(bar->LocalTemp, c.temp, 1e-4) << c.what;
    EXPECT_EQ(label(), c.label) << c.what;
    EXPECT_EQ(minus(), c.minus) << c.what;
  }
  AppData::TempretureType = 0;
}

TEST_F(TempratureBarsTest, ThePlaceholderShowsNoDataAndAnEmptyPanel) {
  WeatherDataGO::AllForecastDataList = WeatherDataGO::Placeholder();
  at(kT0);
  EXPECT_EQ(label(), "");
  EXPECT_FALSE(minus());
  EXPECT_EQ(bar->BarValue, 0);
  EXPECT_EQ(go->CurrentTemp->text(), "0.0°");
  EXPECT_EQ(go->Humidity->text(), "0%");
  EXPECT_EQ(go->WeatherDec->text(), "");
  ASSERT_TRUE(WeatherDataGO::spritesWeather);
  EXPECT_EQ(go->WeathreIcon->get_texture("_MainTex"), WeatherDataGO::spritesWeather->DefultText);
}

TEST_F(TempratureBarsTest, TheFillGlidesToTheLevelBetweenTheExtremes) {
  line({10, 20, 30});
  at(kT0 + kStep);  // 20 °C: halfway between the lowest and the highest
  const float first = bar->BarValue;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 0.5f);
  frames(120);
  EXPECT_NEAR(bar->BarValue, (20 * 0.999f + 30 * 0.001f - 10) / 20, 1e-4);  // h ≥ 0.001
  WeatherDataGO::MinTemp = WeatherDataGO::MaxTemp = 20;  // one temperature: no fill
  frames(120);
  EXPECT_NEAR(bar->BarValue, 0, 1e-3);
}

TEST_F(TempratureBarsTest, ThePresentsBarFillsThePanel) {
  line({30, 34, 34}, {60, 70, 70});
  at(kT0 + kStep / 2);
  EXPECT_EQ(go->CurrentTemp->text(), "32.0°");
  EXPECT_EQ(go->Humidity->text(), "65%");
  EXPECT_EQ(TempratureBars::CurrentWearherValue, 800);  // the nearer record at g = 0.5: the next
  EXPECT_EQ(go->WeatherDec->text(), "clear sky");
  EXPECT_EQ(go->WeathreIcon->get_texture("_MainTex"), WeatherDataGO::spritesWeather->GetIcon(800));
  at(kT0 + kStep * 0.25);
  EXPECT_EQ(go->WeatherDec->text(), "few clouds");

  AppData::TempretureType = 1;
  at(kT0 + kStep / 2);
  EXPECT_EQ(go->CurrentTemp->text(), "89.6°");  // 32 °C, in real arithmetic
  AppData::TempretureType = 0;

  Commons::main_language = AppLanguage::Arb;
  Commons::UpdateLanguageNumbers();
  at(kT0 + kStep / 2);
  EXPECT_EQ(go->WeatherDec->text(), ArabicText::arabn("سماء صافية"));
  EXPECT_EQ(go->Humidity->text(), Commons::ArabicNumbers[65] + "٪");
  EXPECT_EQ(go->CurrentTemp->text(), ArabicText::ArabicDegree(32));
  EXPECT_EQ(WeatherDataGO::GetArabicWeatherDescriptions("no such sky"), "no such sky");
}

TEST_F(TempratureBarsTest, TheOtherBarsLeaveThePanelAlone) {
  TempratureBars* later = make_bar(0.125f);
  frame();  // it starts, and loads the (empty) cache as every bar does
  line({30, 34, 34}, {60, 70, 70});
  at(kT0);
  EXPECT_EQ(later->temp->text(), "34");  // three hours on: at the second record
  Object::destroy(&bar->object());
  frame();
  go->CurrentTemp->set_text("mine");
  frame();
  EXPECT_EQ(go->CurrentTemp->text(), "mine");
}

TEST(SpritesWeather, ChoosesTheIconByConditionCode) {
  struct Case {
    int code, slot;
  };
  for (const Case& c : {Case{800, 0}, Case{300, 2}, Case{531, 2}, Case{801, 3}, Case{504, 4},
                        Case{232, 5}, Case{804, 6}, Case{781, 8}, Case{615, 9}, Case{511, 9},
                        Case{614, -1}, Case{505, -1}, Case{0, -1}})
    EXPECT_EQ(SpritesWeather::IconSlot(c.code), c.slot) << c.code;

  auto icons = SpritesWeather::Load("weatherIcons");
  ASSERT_EQ(icons->WeatherIcons.size(), 10u);
  for (const auto& icon : icons->WeatherIcons) {
    ASSERT_TRUE(icon);  // the icon font is installed
    int inked = 0;
    for (const engine::Color32& p : icon->get_pixels32())
      inked += p.a > 128;
    EXPECT_GT(inked, 200);  // a glyph, not an empty square
  }
  EXPECT_EQ(icons->GetIcon(804), icons->WeatherIcons[6]);
  EXPECT_EQ(icons->GetIcon(615), icons->WeatherIcons[9]);
  EXPECT_EQ(icons->GetIcon(614), icons->DefultText);
  EXPECT_NE(icons->WeatherIcons[0], icons->WeatherIcons[6]);
}

}  // namespace
}  // namespace qv::test
