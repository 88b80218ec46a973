// The service client and the XML reader against the recorded replies: the forecast's structure,
// the fields of the current weather and of every forecast entry, the rules for names missing from
// the first entry, missing attributes and values that are not numbers, truncated documents, the
// timestamps and the requests' text.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <locale>
#include <map>
#include <stdexcept>
#include <string>

#include "sky/qor_aa.h"
#include "tests/weather/weather_fixture.h"
#include "weather/weather_api.h"
#include "weather/weather_data.h"
#include "weather/weather_data_go.h"

namespace qv::test {
namespace {

using Kind = WetherTypeDisplay;

// Returns the document even when the text does not parse: the failed check only marks the test, it
// does not stop it. The parser works on its own copy, so `text` may be a temporary.
std::shared_ptr<const pugi::xml_document> parse(const std::string& text) {
  auto d = std::make_shared<pugi::xml_document>();
  EXPECT_TRUE(d->load_string(text.c_str()));
  return d;
}

// Fills the static documents by hand, so the reader can be tested with neither a request nor a
// pool task.
class WeatherReaderTest : public WeatherTest {
 protected:
  // The recorded pair as the download leaves it.
  void load(const std::string& forecast = "forecast_riyadh.xml") {
    WeatherAPI::CurrentW_xmlDocument = parse(weather_document("current_riyadh.xml"));
    WeatherAPI::Fcast_xmlDocument = parse(weather_document(forecast));
    // Has to follow the parsing: it takes the number of entries, the number of children and their
    // names from the forecast, and GetIndex4WeatherVal looks names up in that result.
    WeatherDataGO::ReturnNodNum(*WeatherAPI::Fcast_xmlDocument);
  }
};

TEST_F(WeatherReaderTest, AnalysesTheForecastsStructure) {
  load();
  EXPECT_EQ(WeatherDataGO::NumberOfTimeElemnts, 11);
  EXPECT_EQ(WeatherDataGO::NumberOfForcasts, 40);
  EXPECT_EQ(WeatherDataGO::Names.front(), "symbol");
  EXPECT_EQ(WeatherDataGO::GetIndex4WeatherVal("temperature"), 5);
  EXPECT_EQ(WeatherDataGO::GetIndex4WeatherVal("humidity"), 8);
  // A name the first entry lacks gives 0, which is also the index of "symbol", so the index alone
  // cannot tell a missing name from the first one.
  EXPECT_EQ(WeatherDataGO::GetIndex4WeatherVal("rain"), 0);

  // Without humidity the entries have 10 children; the name reads position 0, the symbol, which
  // has no "value": reading an entry's humidity is an error, not 0.
  load("forecast_riyadh_no_humidity.xml");
  EXPECT_EQ(WeatherDataGO::NumberOfTimeElemnts, 10);
  EXPECT_EQ(WeatherDataGO::NumberOfForcasts, 40);
  EXPECT_EQ(WeatherDataGO::GetIndex4WeatherVal("humidity"), 0);
  EXPECT_THROW(WeatherData::GetWeatherHumidity(Kind::Forecast, 0), std::runtime_error);
  // One unreadable field fails the whole record; no half-filled AllWeatherData comes back.
  EXPECT_THROW(WeatherData(Kind::Forecast, 3).allWeatherData(), std::runtime_error);

  // Two documents that are well-formed but hold no entry: one without a forecast element, one with
  // an empty forecast. Both must throw, not leave a count of 0.
  pugi::xml_document none;
  none.load_string("<weatherdata><location/></weatherdata>");
  EXPECT_THROW(WeatherDataGO::ReturnNodNum(none), std::runtime_error);
  none.load_string("<weatherdata><forecast></forecast></weatherdata>");
  EXPECT_THROW(WeatherDataGO::ReturnNodNum(none), std::runtime_error);
}

TEST_F(WeatherReaderTest, ReadsTheCurrentWeather) {
  load();
  WeatherData now(Kind::Current, 0);
  now.CheckWeather();
  EXPECT_EQ(now.Cityname, "Riyadh");
  EXPECT_EQ(now.Country, "SA");
  EXPECT_FLOAT_EQ(now.Tempreture, 31.07f);
  EXPECT_EQ(now.WeatherValue, 721);
  EXPECT_EQ(now.WeatherHumidity, 14);
  EXPECT_EQ(now.Weather, "haze");
  EXPECT_FALSE(now.sunTime.Rise.empty());
  EXPECT_FALSE(now.sunTime.Set.empty());
  // The start of the time span belongs to forecast entries, so it stays empty for the current
  // weather, just as the sun times stay empty for a forecast entry.
  EXPECT_TRUE(now.ForecastTimeFrom.empty());
}

TEST_F(WeatherReaderTest, ReadsEveryForecastEntry) {
  load();
  WeatherData first(Kind::Forecast, 0);
  AllWeatherData r = first.allWeatherData();
  EXPECT_EQ(first.Cityname, "Riyadh");  // the location's name element, not a city attribute
  EXPECT_EQ(first.Country, "SA");
  EXPECT_TRUE(first.sunTime.Rise.empty() && first.sunTime.Set.empty());
  EXPECT_EQ(r.WeatherDescribtion, "clear sky");
  EXPECT_FLOAT_EQ(r.Tempreture, 34.3f);
  EXPECT_EQ(r.WeatherValue, 800);
  EXPECT_EQ(r.WeatherHumidity, 13);
  // 12:00 to 15:00 on 14 April 2025, each end at its second 1: the middle is 13:30:01.
  EXPECT_NEAR(r.julianWeatherTime, 2460780.0 + 1.5 / 24 + 1.0 / 86400, 1e-7);

  // How often each condition number occurs. The expected counts add up to 40 (1+2+1+21+10+2+2+1),
  // one for each entry, so an entry skipped or read twice would show.
  std::map<int, int> symbols;
  double before = 0;
  for (int i = 0; i < WeatherDataGO::NumberOfForcasts; ++i) {
    AllWeatherData e = WeatherData(Kind::Forecast, i).allWeatherData();
    ++symbols[e.WeatherValue];
    // Entries lie three hours apart, 3/24 = 0.125 of a day. The first has no predecessor: `before`
    // is still 0, so the difference is its own time and is compared with itself.
    EXPECT_NEAR(e.julianWeatherTime - before, i == 0 ? e.julianWeatherTime : 0.125, 1e-6) << i;
    before = e.julianWeatherTime;
  }
  EXPECT_EQ(symbols,
            (std::map<int, int>{
                {201, 1}, {500, 2}, {501, 1}, {800, 21}, {801, 10}, {802, 2}, {803, 2}, {804, 1}}));
  // With 40 entries the last index is 39; 40 is one past the end and throws.
  EXPECT_THROW(WeatherData(Kind::Forecast, 40).allWeatherData(), std::runtime_error);
  // A kind that is neither Current nor Forecast gives 0 or an empty text, unlike a missing field,
  // which throws.
  EXPECT_EQ(WeatherData::GetTemp(static_cast<Kind>(7), 0), 0);
  EXPECT_EQ(WeatherData::CityName(static_cast<Kind>(7), 0), "");
}

TEST_F(WeatherReaderTest, AMissingAttributeOrAValueThatIsNoNumberIsAnError) {
  load();
  const std::string current = weather_document("current_riyadh.xml");
  struct Case {
    const char* what;
    const char* from;
    const char* to;
  };
  // Each change leaves the XML well-formed, so the error has to come from reading the value.
  // Several would pass a lenient number parser: "nan" is a valid float text to strtod, "31,07"
  // would stop at 31 and "14.5" would be cut to 14.
  const Case cases[] = {
      {"no temperature value", "<temperature value=\"31.07\"", "<temperature"},
      {"a temperature in words", "<temperature value=\"31.07\"", "<temperature value=\"warm\""},
      {"a temperature not a number", "<temperature value=\"31.07\"", "<temperature value=\"nan\""},
      {"a decimal comma", "<temperature value=\"31.07\"", "<temperature value=\"31,07\""},
      {"no humidity value", "<humidity value=\"14\"", "<humidity"},
      {"a decimal humidity", "<humidity value=\"14\"", "<humidity value=\"14.5\""},
      {"no condition number", "<weather number=\"721\"", "<weather"},
      {"no city name", "<city id=\"108410\" name=\"Riyadh\">", "<city id=\"108410\">"},
  };
  for (const Case& c : cases) {
    // Starts from the recorded text each time, so a case holds its own change and none of the
    // earlier ones.
    std::string changed = current;
    const size_t at = changed.find(c.from);
    // Stops the test if the recording no longer contains the text to replace; replace() at npos
    // would throw instead.
    ASSERT_NE(at, std::string::npos) << c.what;
    changed.replace(at, std::string(c.from).size(), c.to);
    WeatherAPI::CurrentW_xmlDocument = parse(changed);
    EXPECT_THROW(WeatherData(Kind::Current, 0).CheckWeather(), std::runtime_error) << c.what;
  }
}

TEST_F(WeatherReaderTest, SplitsTimestamps) {
  WeatherTimeDetails t = WeatherData::ExtractDateDetails("2024-03-05T12:00:00");
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 5);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 0);
  t = WeatherData::ExtractDateDetails("2025-04-19T09:45:59");
  EXPECT_EQ(t.minute, 45);
  // No time part, letters in a field, nothing at all, and an empty field between two colons: each
  // is refused, not read as zeros.
  for (const char* bad : {"2024-03-05", "2024-03-05T12:xx:00", "", "2024-03-05T12::00"})
    EXPECT_THROW(WeatherData::ExtractDateDetails(bad), std::runtime_error) << bad;
  // A whole entry from 12:00 to 15:00: both ends carry the second 1.
  EXPECT_NEAR((QorAA::GetJulianFromGregorian(2024, 3, 5, 12, 0, 1) +
               QorAA::GetJulianFromGregorian(2024, 3, 5, 15, 0, 1)) *
                  0.5,
              2460375.0625116, 1e-7);
}

// A user's locale that writes decimals with a comma, as German does.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(WeatherReaderTest, WritesTheRequestsWithAPointWhateverTheLocale) {
  // The new locale owns the facet, so the bare `new` needs no delete. Streams take the global
  // locale when they are made, so it has to be in place before the addresses are written.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  WeatherAPI::SetCurrentURL(151.2093f, -33.8688f);
  // Put back before the checks, so that neither their messages nor later tests write decimals with
  // a comma.
  std::locale::global(before);
  // The query names the latitude first, while SetCurrentURL takes the longitude first; swapped
  // arguments would show here as lat=151.2093.
  const std::string query = "?lat=-33.8688&lon=151.2093&mode=xml&units=metric&APPID=";
  EXPECT_EQ(WeatherAPI::CurrentURL, "https://weather.test/data/2.5/weather" + query + kTestKey);
  EXPECT_EQ(WeatherAPI::ForecastURL, "https://weather.test/data/2.5/forecast" + query + kTestKey);
  // The digits are those of the float, not of its value as a double: 0.1f widened is about
  // 0.10000000149, yet the text has to be "0.1".
  EXPECT_EQ(WeatherAPI::CoordinateText(24.7136f), "24.7136");
  EXPECT_EQ(WeatherAPI::CoordinateText(46.6753f), "46.6753");
  EXPECT_EQ(WeatherAPI::CoordinateText(0.1f), "0.1");
}

// The download task, run by the fake pool: both replies or nothing.
TEST_F(WeatherReaderTest, ADownloadKeepsTheLastGoodDocumentsUnlessBothArriveWhole) {
  // One attempt from a clean state. The flags are cleared first because a client made while
  // IsEveryThingDownloaded is still true starts no download.
  auto start = [&] {
    WeatherAPI::IsEveryThingDownloaded = false;
    WeatherAPI::FailedToDownload = false;
    WeatherAPI::count = 0;
    // The constructor itself submits the download. It counts as running from then on, although the
    // fake pool has not run it yet.
    WeatherAPI client(46.6753f, 24.7136f);
    EXPECT_EQ(WeatherAPI::RunningTasks(), 1);
    pool.run_all();
    EXPECT_EQ(WeatherAPI::RunningTasks(), 0);
  };
  serve_riyadh();
  start();
  EXPECT_TRUE(WeatherAPI::IsEveryThingDownloaded);
  EXPECT_FALSE(WeatherAPI::FailedToDownload);
  EXPECT_EQ(WeatherAPI::count, 2);
  EXPECT_EQ(WeatherDataGO::NumberOfForcasts, 40);
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.requests()[0],
            std::string("https://weather.test/data/2.5/weather?lat=24.7136&lon=46.6753&mode=xml&"
                        "units=metric&APPID=") +
                kTestKey);
  // Holding these pointers keeps the good documents alive and lets the cases below compare
  // identity: a failed attempt may not replace them even with an equal copy.
  const auto good_current = WeatherAPI::CurrentW_xmlDocument;
  const auto good_forecast = WeatherAPI::Fcast_xmlDocument;

  // A client made while the last download is still marked done starts nothing.
  { WeatherAPI again(1, 2); }
  EXPECT_EQ(pool.pending(), 0u);

  struct Case {
    const char* what;
    const char* current;
    const char* forecast;
    int forecast_status;
  };
  // The 401 case carries a good forecast as its body, so only the status can refuse it. In the
  // last case both replies are whole XML, but the second has no forecast entries, so being
  // well-formed is not enough.
  const Case cases[] = {
      {"a truncated forecast", "current_riyadh.xml", "forecast_riyadh_truncated.xml", 200},
      {"a truncated current weather", "current_riyadh_truncated.xml", "forecast_riyadh.xml", 200},
      {"an HTTP error", "current_riyadh.xml", "forecast_riyadh.xml", 401},
      {"a forecast that is the current weather", "current_riyadh.xml", "current_riyadh.xml", 200},
  };
  for (const Case& c : cases) {
    // Both replies are set anew for each case, since the previous one may have left a truncated
    // document or an error status behind.
    http.reply("/data/2.5/weather", 200, weather_document(c.current));
    http.reply("/data/2.5/forecast", c.forecast_status, weather_document(c.forecast));
    start();
    EXPECT_TRUE(WeatherAPI::FailedToDownload) << c.what;
    EXPECT_FALSE(WeatherAPI::IsEveryThingDownloaded) << c.what;
    EXPECT_EQ(WeatherAPI::CurrentW_xmlDocument, good_current) << c.what;
    EXPECT_EQ(WeatherAPI::Fcast_xmlDocument, good_forecast) << c.what;
  }
  // No network at all.
  http.fail("/data/2.5/weather", "Couldn't connect to server");
  start();
  EXPECT_TRUE(WeatherAPI::FailedToDownload);
  EXPECT_EQ(WeatherAPI::Fcast_xmlDocument, good_forecast);
  // The first request already failed, so no reply was counted; a complete download leaves 2.
  EXPECT_EQ(WeatherAPI::count, 0);
  // The reasons are logged, the key never.
  EXPECT_EQ(lines_with("Weather download failed"), 5u) << all_log();
  // Of the five failed attempts only the two truncated documents give this reason; the others fail
  // on the status, the missing entries or the connection.
  EXPECT_EQ(lines_with("is not a whole XML document"), 2u) << all_log();
  EXPECT_EQ(lines_with("HTTP 401"), 1u);
  // The key is part of both request addresses, so an address logged as it stands would be found
  // here.
  EXPECT_EQ(lines_with(kTestKey), 0u);
}

}  // namespace
}  // namespace qv::test
