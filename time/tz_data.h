// tzData: the time zone of the pinned place — its id from the offline lookup, its fixed offset
// from the zone table that ships with the app, and its name for display, in English from the id
// and in Arabic from a second table.
//
// The tables are the text resources "timezones" (a header row, then zone id, offset seconds,
// daylight-saving offset seconds per row) and "Arabic_TZ2" (the Arabic name of row k as piece k),
// both split at "," and line breaks with empty pieces dropped, built on first use.
//
//   tzData::UpdatetzInfo();                                // for the pin's latitude and longitude
//   std::string name = tzData::ProcessTimeZoneNameFormat(0);   // "Riyadh UTC"
//   std::string offset = tzData::OffsetText();                 // "+3"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "time/time_zone_data.h"

namespace qv {

class tzData {
 public:
  static inline std::optional<std::vector<TimeZoneData>> LisOfTimeZoneData;
  static inline std::string Current_TimeZoneName;
  static inline float Current_TimeZoneOffset = 0;
  static inline float Current_TimeZoneOffsetDayLightSaving = 0;
  static inline int32_t Tz_index_in_CSV = 0;
  static inline std::optional<std::vector<std::string>> arabic_tz_names;

  // Looks up the zone of the pinned place and matches its row.
  static void UpdatetzInfo();
  // The zone at a place (latitude, longitude in degrees, east positive) and its row.
  static void UpdatetzInfo(double latitude, double longitude);
  static void MatchTimeZoneName4Offsets();
  static void ProduceArabicTZ_nmaes();
  // raw ≠ 0: the zone id as it is; 0: its display form ("Argentina/Buenos Aires UTC", "UTC").
  static std::string ProcessTimeZoneNameFormat(int raw);
  // The offset in hours, shortest form, "+" when positive: "+3", "+5.5", "-3.5", "0".
  static std::string OffsetText();
  // The Arabic name of the matched row ("" when the table has none for it).
  static std::string ArabicName();

  // The tables split from their texts (exposed for tests).
  static std::vector<TimeZoneData> ParseZoneTable(const std::string& text);
  static std::vector<std::string> ParseNames(const std::string& text);
};

}  // namespace qv
