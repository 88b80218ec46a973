/*
 * Turns the downloaded weather XML into typed values. Each value goes the same way: a kind picks
 * the document, an XPath or an entry's child picks the element, and its text is converted or, when
 * it is missing or malformed, ends in an exception. CheckWeather collects these values in one
 * object, and allWeatherData adds a time stamp to make a forecast record. Forecast temperature,
 * condition and humidity are found through the child positions kept by WeatherDataGO, so
 * ReturnNodNum must have run on the same forecast first.
 */
#include "weather/weather_data.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "sky/qor_aa.h"
#include "weather/weather_api.h"
#include "weather/weather_data_go.h"

namespace qv {
namespace {

using Kind = WetherTypeDisplay;

// Being noreturn, it lets child_at end in a call to it without returning a node.
[[noreturn]] void fail(const std::string& why) {
  throw std::runtime_error(why);
}

// Every kind but Current selects the forecast here, so the field readers test the kind before they
// call it.
const pugi::xml_document& document(Kind kind) {
  const auto& d =
      kind == Kind::Current ? WeatherAPI::CurrentW_xmlDocument : WeatherAPI::Fcast_xmlDocument;
  if (!d) fail(kind == Kind::Current ? "no current-weather document" : "no forecast document");
  return *d;
}

// Where two calls are chained, the inner one does not narrow a "//" search; it only makes the read
// throw when the outer element is absent.
pugi::xml_node select(const pugi::xml_node& from, const char* xpath) {
  pugi::xml_node n = from.select_node(xpath).node();
  if (!n) fail(std::string("no element ") + xpath);
  return n;
}

std::string attribute(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) fail(std::string("<") + node.name() + "> has no attribute " + name);
  return a.value();
}

// All the text inside the element, in document order.
std::string inner_text(const pugi::xml_node& node) {
  // Recursion keeps nested text in place: A<b>B</b>C gives "ABC". Comments and other node types
  // add nothing.
  std::string out;
  for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      out += n.value();
    else if (n.type() == pugi::node_element)
      out += inner_text(n);
  }
  return out;
}

float to_float(const std::string& text, const char* what) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing must consume the whole text, so "12.5C" and an empty string are refused. from_chars
  // also accepts "inf" and "nan", which is why the finite check is needed.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    fail(std::string(what) + " '" + text + "' is not a decimal number");
  return v;
}

int32_t to_int(const std::string& text, const char* what) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A decimal such as "85.0" fails here, because parsing stops at the point and leaves text over.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    fail(std::string(what) + " '" + text + "' is not an integer");
  return v;
}

// Counts nodes of every type, as the position lookup in WeatherDataGO does; counting only elements
// here would let the two disagree. A negative index matches nothing and throws.
pugi::xml_node child_at(const pugi::xml_node& parent, int32_t index) {
  int32_t i = 0;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling(), ++i)
    if (i == index) return n;
  fail("<" + std::string(parent.name()) + "> has no child " + std::to_string(index));
}

pugi::xml_node entry(int32_t index) {
  return child_at(select(document(Kind::Forecast), "//forecast"), index);
}

// The entry's child called `name`: the child at the position `name` has in the first entry.
pugi::xml_node entry_child(int32_t index, const std::string& name) {
  // The position comes from the first entry alone, so all entries must list their children in the
  // same order. If temperature is third there, position 2 is read in entry `index`.
  return child_at(entry(index), WeatherDataGO::GetIndex4WeatherVal(name));
}

}  // namespace

WeatherData::WeatherData(WetherTypeDisplay kind, int32_t index) : ForecastIndex(index) {
  Wtd = kind;
}

std::string WeatherData::CityName(WetherTypeDisplay kind, int32_t) {
  if (kind == Kind::Current) return attribute(select(document(kind), "//city"), "name");
  if (kind == Kind::Forecast)
    return inner_text(select(select(document(kind), "//location"), "//name"));
  return "";
}

std::string WeatherData::CountryName(WetherTypeDisplay kind, int32_t) {
  if (kind == Kind::Current)
    return inner_text(select(select(document(kind), "//city"), "//country"));
  if (kind == Kind::Forecast)
    return inner_text(select(select(document(kind), "//location"), "//country"));
  return "";
}

float WeatherData::GetTemp(WetherTypeDisplay kind, int32_t index) {
  if (kind == Kind::Current)
    return to_float(attribute(select(document(kind), "//temperature"), "value"), "temperature");
  if (kind == Kind::Forecast)
    return to_float(attribute(entry_child(index, "temperature"), "value"), "temperature");
  return 0;
}

int32_t WeatherData::GetWeatherValue(WetherTypeDisplay kind, int32_t index) {
  if (kind == Kind::Current)
    return to_int(attribute(select(document(kind), "//weather"), "number"), "condition");
  if (kind == Kind::Forecast)
    return to_int(attribute(entry_child(index, "symbol"), "number"), "condition");
  return 0;
}

int32_t WeatherData::GetWeatherHumidity(WetherTypeDisplay kind, int32_t index) {
  if (kind == Kind::Current)
    return to_int(attribute(select(document(kind), "//humidity"), "value"), "humidity");
  if (kind == Kind::Forecast)
    return to_int(attribute(entry_child(index, "humidity"), "value"), "humidity");
  return 0;
}

std::string WeatherData::GetWeather(WetherTypeDisplay kind, int32_t index) {
  if (kind == Kind::Current) return attribute(select(document(kind), "//weather"), "value");
  if (kind == Kind::Forecast) return attribute(entry_child(index, "symbol"), "name");
  return "";
}

SunTime WeatherData::SunTime_t(WetherTypeDisplay kind, int32_t) {
  if (kind != Kind::Current) return {};
  // The sun element is looked up once and both times are taken from it; a forecast reader gets an
  // empty SunTime instead of an exception.
  pugi::xml_node sun = select(select(document(kind), "//city"), "//sun");
  return {attribute(sun, "rise"), attribute(sun, "set")};
}

std::string WeatherData::ForcastTimeFrom(int32_t index) {
  return attribute(entry(index), "from");
}

std::string WeatherData::ForcastTimeTo(int32_t index) {
  return attribute(entry(index), "to");
}

void WeatherData::CheckWeather() {
  // The shared kind is copied once, so all fields of this pass use the same one. A read that
  // throws leaves the fields before it already filled.
  const Kind kind = Wtd;
  Cityname = CityName(kind, ForecastIndex);
  Tempreture = GetTemp(kind, ForecastIndex);
  Country = CountryName(kind, ForecastIndex);
  WeatherValue = GetWeatherValue(kind, ForecastIndex);
  WeatherHumidity = GetWeatherHumidity(kind, ForecastIndex);
  Weather = GetWeather(kind, ForecastIndex);
  sunTime = SunTime_t(kind, ForecastIndex);
  if (kind == Kind::Forecast) {
    ForecastTimeFrom = ForcastTimeFrom(ForecastIndex);
    ForecastTimeTo = ForcastTimeTo(ForecastIndex);
  }
}

AllWeatherData WeatherData::allWeatherData() {
  CheckWeather();
  // Only a forecast reader has these two texts filled. For a current one they are empty, and the
  // year field throws.
  const WeatherTimeDetails from = ExtractDateDetails(ForecastTimeFrom);
  const WeatherTimeDetails to = ExtractDateDetails(ForecastTimeTo);
  auto jd = [](const WeatherTimeDetails& t) {
    return QorAA::GetJulianFromGregorian(t.year, t.month, t.day, t.hour, t.minute, 1);
  };
  // Half the sum of two day numbers is the middle of the span: 12:00 to 15:00, each with second 1,
  // gives 13:30:01.
  return {Weather, Tempreture, WeatherValue, WeatherHumidity, (jd(from) + jd(to)) * 0.5};
}

WeatherTimeDetails WeatherData::ExtractDateDetails(const std::string& text) {
  std::string fields[5];
  int counter = 0;
  for (char c : text) {
    // The separators only advance the field number, so a minus sign can never become part of a
    // number. In "2024-03-05T12:00:00" the last colon raises counter to 5, and what follows is
    // ignored, including a zone letter after the seconds.
    if (c == ':' || c == '-' || c == 'T')
      ++counter;
    else if (counter < 5)
      fields[counter] += c;
  }
  const char* names[5] = {"year", "month", "day", "hour", "minute"};
  WeatherTimeDetails t;
  int32_t* out[5] = {&t.year, &t.month, &t.day, &t.hour, &t.minute};
  // A text with too few separators leaves later fields empty, and to_int then throws with the name
  // of the first empty one.
  for (int i = 0; i < 5; ++i)
    *out[i] = to_int(fields[i], names[i]);
  return t;
}

}  // namespace qv
