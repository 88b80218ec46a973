// WeatherDataSave: the weather cache "WeatherData.sdat" in the persistent data folder, from which
// the time line is shown at the next start and without a network.
//
// The file, little-endian, strings as their UTF-8 byte count in unsigned LEB128 (7 bits a byte,
// the low group first) followed by the bytes:
//   City (string), Country (string), MaxTemp (float32), MinTemp (float32),
//   then one block per record of the time line, in order, to the end of the file (no count):
//   WeatherDescribtion (string), Tempreture (float32), WeatherValue (int32),
//   julianWeatherTime (float64), WeatherHumidity (int32): the time before the humidity.
// A download gives 41 blocks (the current weather and 40 forecast entries). LoadData() reads up
// to 41; when a block cannot be read (the file ends inside one, or it is damaged: a string longer
// than the file, a temperature or time that is not a finite number) it logs " Load 2" and reads
// again with LoadData2(), exactly AppData::WeatherDataElements blocks (the records of the last
// download). Both read nothing while AppData::Last_Time_Weth_Data_Colcted is 0 (never
// downloaded). A file that is missing, cannot be read, has no whole header or fails both reads
// gives no records and a log line, and stays for the next download to replace.
// SaveData() replaces the file whole (a temporary file renamed over it), so a crash or a full
// disk leaves the old cache or the new one.
// What it does not do: decide when to read or write (WeatherDataGO does), sort, or keep anything.
//
//   WeatherDataSave::Contents c{"Riyadh", "SA", 35.2f, 22.9f, time_line};
//   if (!WeatherDataSave::SaveData(c)) ...      // logged; the old file is as it was
//   WeatherDataSave::Contents back = WeatherDataSave::LoadData();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "weather/all_weather_data.h"

namespace qv {

class WeatherDataSave {
 public:
  static constexpr const char* kFileName = "WeatherData.sdat";
  static constexpr int kBlocks = 41;

  struct Contents {
    std::string City;
    std::string Country;
    float MaxTemp = 0;
    float MinTemp = 0;
    std::vector<AllWeatherData> list;
    bool header = false;  // loads: the header was read (the four fields above are the file's)
  };

  static bool SaveData(const Contents& contents);
  static Contents LoadData();
  static Contents LoadData2();
  // The cache's full path in the current persistent data folder.
  static std::string Path();
};

}  // namespace qv
