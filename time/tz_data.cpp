/*
 * Takes a place to its zone id, the id to a row of the zone table, and the row to an offset and an
 * Arabic name. UpdatetzInfo has to run first, since the text methods only format the static state
 * it leaves behind. The row index joins the two tables, so both must list the zones in the same
 * order.
 */
#include "time/tz_data.h"

#include <cctype>
#include <charconv>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "platform/zone_lookup/zone_lookup.h"
#include "sky/shown_sky.h"
#include "ui/text/number_format.h"

namespace qv {
namespace {

std::vector<std::string> split_pieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : text) {
    if (c == ',' || c == '\n') {
      if (!current.empty()) pieces.push_back(std::move(current));
      // A string that was moved from has unspecified contents, so it is cleared before reuse.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string resource_text(const char* name) {
  auto asset = engine::Resources::load<engine::TextAsset>(name);
  return asset ? asset->text() : std::string();
}

}  // namespace

std::vector<TimeZoneData> tzData::ParseZoneTable(const std::string& text) {
  std::vector<std::string> pieces = split_pieces(text);
  std::vector<TimeZoneData> rows;
  // Empty pieces are dropped before this point, so a single blank field shows up in the count: a
  // header and one row with a blank make 5 pieces.
  if (pieces.size() % 3 != 0) {
    // A broken table would misread every later row: use none of it.
    engine::Log::error("the zone table has " + std::to_string(pieces.size()) +
                       " pieces, not a multiple of three; zones keep no offsets");
    return rows;
  }
  auto number = [](const std::string& piece, float& out) {
    // The whole piece must be a number: "3600x" parses as 3600 but stops before the end, so it is
    // refused.
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    return ec == std::errc() && end == piece.data() + piece.size();
  };
  // The first three pieces are the header. Nine pieces give rows at 3 and 6, stored as rows 0 and
  // 1.
  for (size_t i = 3; i + 2 < pieces.size(); i += 3) {
    TimeZoneData row;
    row.name = pieces[i];
    if (!number(pieces[i + 1], row.offset) || !number(pieces[i + 2], row.offset_dst)) {
      engine::Log::error("the zone table's row for " + row.name +
                         " has no number where its offsets go; zones keep no offsets");
      // One bad row discards those already read as well, because skipping it would shift every
      // later index away from its Arabic name.
      return {};
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> tzData::ParseNames(const std::string& text) {
  return split_pieces(text);
}

void tzData::UpdatetzInfo() {
  UpdatetzInfo(ShownSky::Latitude, ShownSky::Longitude);
}

void tzData::UpdatetzInfo(double latitude, double longitude) {
  Current_TimeZoneName = std::string(platform::ZoneLookup::current().zone_at(latitude, longitude));
  MatchTimeZoneName4Offsets();
}

void tzData::MatchTimeZoneName4Offsets() {
  // An empty table counts as built, so a failed load is not repeated on every lookup.
  if (!LisOfTimeZoneData) LisOfTimeZoneData = ParseZoneTable(resource_text("timezones"));
  const auto& rows = *LisOfTimeZoneData;
  // The scan goes on after a match, so among duplicate ids the last row counts.
  for (size_t i = 0; i < rows.size(); ++i)
    if (equal_ignoring_case(rows[i].name, Current_TimeZoneName)) {
      Current_TimeZoneOffset = rows[i].offset;
      Current_TimeZoneOffsetDayLightSaving = rows[i].offset_dst;
      Tz_index_in_CSV = static_cast<int32_t>(i);
    }
}

void tzData::ProduceArabicTZ_nmaes() {
  if (arabic_tz_names) return;
  arabic_tz_names = ParseNames(resource_text("Arabic_TZ2"));
}

std::string tzData::ProcessTimeZoneNameFormat(int raw) {
  if (raw != 0) return Current_TimeZoneName;
  size_t slash = Current_TimeZoneName.find('/');
  if (slash == std::string::npos) return " UTC";
  if (Current_TimeZoneName.compare(0, slash, "Etc") == 0) return "UTC";
  // Cuts only at the first slash, so "America/Argentina/Buenos_Aires" keeps its country part.
  std::string kept = Current_TimeZoneName.substr(slash + 1);
  for (char& c : kept)
    if (c == '_') c = ' ';
  return kept + " UTC";
}

std::string tzData::OffsetText() {
  float hours = Current_TimeZoneOffset / 3600.0f;
  std::string text = NumberFormat::default_text(hours);
  return hours > 0 ? "+" + text : text;
}

std::string tzData::ArabicName() {
  ProduceArabicTZ_nmaes();
  const auto& names = *arabic_tz_names;
  // The names table can be shorter than the zone table; the empty result lets the caller choose
  // its own fallback.
  return Tz_index_in_CSV >= 0 && static_cast<size_t>(Tz_index_in_CSV) < names.size()
             ? names[Tz_index_in_CSV]
             : std::string();
}

}  // namespace qv
