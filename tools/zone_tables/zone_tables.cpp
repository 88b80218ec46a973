// zone_tables: the two text tables that go with the zone grid, one row per zone id the grid can
// return, in the grid's (sorted) order, so that row k of one is row k of the other.
//
//   assets/timezones.csv   header "zone,offset,offset_dst", then "id,standard,shifted" per zone:
//                          seconds east of UTC, from the system tzdata (Howard Hinnant's date/tz);
//                          a zone without a shift has shifted = standard.
//   assets/Arabic_TZ2.txt  one Arabic name per line: ICU's exemplar city for locale "ar", or ICU's
//                          localized GMT offset for the nautical Etc/ zones.
//
// The offsets are the ones in force during the year given (this year by default). The app's clock
// applies the first column all year, so it must be the zone's own standard time: the offset tzdata
// marks as not daylight saving. The second is the offset of the zone's shift, which is usually
// summer time, above standard, but in a few zones tzdata writes it below: Morocco (Casablanca,
// El Aaiun) keeps +01:00 as standard and goes back to +00:00 for Ramadan, Ireland keeps Irish
// Standard Time (+01:00) and goes back to GMT in winter. Those rows have offset_dst < offset, and
// their standard offset is also the one in force the greater part of the year; the tool lists them
// with the days each offset holds, so a tzdata that changes that shows up when the table is made.
// (Ordering the two by size instead would make Casablanca +00:00 for eleven months of the year.)
// tzdata must be compiled from its main form, as Debian does; the "rearguard" form rewrites these
// zones with positive shifts and would turn them back.
//
//   zone_tables [--grid assets/tz/zone_grid.bin] [--out assets] [--year 2026]
#include <date/tz.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tzfmt.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/zone_lookup/grid_zone_lookup.h"

namespace {

struct Offsets {
  long standard;
  long shifted;
  std::chrono::seconds standard_time{0};  // how long in the year each held
  std::chrono::seconds shifted_time{0};
};

Offsets offsets_in(const date::time_zone& zone, int year) {
  using namespace std::chrono;
  auto t = date::sys_seconds{date::sys_days{date::year{year} / 1 / 1}};
  const auto end = date::sys_seconds{date::sys_days{date::year{year + 1} / 1 / 1}};
  bool have_standard = false, have_shifted = false;
  Offsets o{0, 0};
  while (t < end) {
    const date::sys_info info = zone.get_info(t);
    const auto until = std::min(info.end, end);
    // The system tzdata keeps only a daylight flag (save is 0 or 1 minute here), which is all we
    // need: it tells standard time from the shift, whichever way the shift goes.
    if (info.save == minutes{0}) {
      o.standard = long(info.offset.count());
      o.standard_time += until - t;
      have_standard = true;
    } else {
      o.shifted = long(info.offset.count());
      o.shifted_time += until - t;
      have_shifted = true;
    }
    if (info.end <= t) break;
    t = info.end;
  }
  if (!have_standard) o.standard = o.shifted;  // a zone shifted all year
  if (!have_shifted) o.shifted = o.standard;
  return o;
}

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

bool has_arabic_letter(const std::string& s) {
  // Arabic block U+0600..U+06FF is 0xD8..0xDB as the lead byte in UTF-8.
  for (unsigned char c : s)
    if (c >= 0xD8 && c <= 0xDB) return true;
  return false;
}

// Zones newer than the ICU data on the build machine, which would otherwise come out in Latin.
const std::map<std::string, std::string, std::less<>> kArabicFallback = {
    {"America/Ciudad_Juarez", "سيوداد خواريز"},
    {"America/Coyhaique", "كويايكي"},
};

std::string arabic_name(const icu::TimeZoneNames& names, const icu::TimeZoneFormat& format,
                        const std::string& id, long standard) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text;
  if (id.starts_with("Etc/")) {
    format.formatOffsetLocalizedGMT(int32_t(standard * 1000), text, status);
  } else {
    icu::UnicodeString canonical;
    icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(id), canonical, status);
    if (U_FAILURE(status)) {
      status = U_ZERO_ERROR;
      canonical = icu::UnicodeString::fromUTF8(id);
    }
    names.getExemplarLocationName(canonical, text);
    if (!has_arabic_letter(utf8(text)))
      names.getExemplarLocationName(icu::UnicodeString::fromUTF8(id), text);
  }
  std::string out = U_SUCCESS(status) ? utf8(text) : std::string();
  if (!id.starts_with("Etc/") && !has_arabic_letter(out)) {
    auto fallback = kArabicFallback.find(id);
    if (fallback != kArabicFallback.end()) out = fallback->second;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string grid_file = std::string(QV_SOURCE_DIR) + "/assets/tz/zone_grid.bin";
  std::string out_dir = std::string(QV_SOURCE_DIR) + "/assets";
  int year =
      int(date::year_month_day{date::floor<date::days>(std::chrono::system_clock::now())}.year());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--grid")
      grid_file = argv[i + 1];
    else if (flag == "--out")
      out_dir = argv[i + 1];
    else if (flag == "--year")
      year = std::stoi(argv[i + 1]);
    else {
      std::cerr << "usage: zone_tables [--grid FILE] [--out DIR] [--year YYYY]\n";
      return 2;
    }
  }

  const qv::platform::GridZoneLookup grid{std::filesystem::path(grid_file)};
  if (!grid.loaded()) return 1;

  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale arabic("ar");
  std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(arabic, status));
  std::unique_ptr<icu::TimeZoneFormat> format(icu::TimeZoneFormat::createInstance(arabic, status));
  if (U_FAILURE(status)) {
    std::cerr << "ICU has no Arabic zone names: " << u_errorName(status) << "\n";
    return 1;
  }

  std::string table = "zone,offset,offset_dst\n";
  std::string arabic_names;
  int problems = 0;
  for (const std::string& id : grid.zones()) {
    const date::time_zone* zone = nullptr;
    try {
      zone = date::locate_zone(id);
    } catch (const std::exception& e) {
      std::cerr << id << ": not in the system tzdata (" << e.what() << ")\n";
      problems++;
      continue;
    }
    const Offsets o = offsets_in(*zone, year);
    table += id + "," + std::to_string(o.standard) + "," + std::to_string(o.shifted) + "\n";
    if (o.shifted < o.standard) {
      using days = std::chrono::duration<double, std::ratio<86400>>;
      std::cerr << id << ": shifted below standard, " << o.standard << " s for "
                << long(std::chrono::duration_cast<days>(o.standard_time).count() + 0.5)
                << " days, " << o.shifted << " s for "
                << long(std::chrono::duration_cast<days>(o.shifted_time).count() + 0.5)
                << " days\n";
      if (o.shifted_time > o.standard_time)
        std::cerr << id << ": its standard offset is not the one in force most of the year\n";
    }
    const std::string name = arabic_name(*names, *format, id, o.standard);
    // Both tables are split at "," and line breaks with empty pieces dropped: a name with either,
    // or an empty one, would shift every later row.
    if (name.empty() || name.find_first_of(",\n\r") != std::string::npos) {
      std::cerr << id << ": unusable Arabic name \"" << name << "\"\n";
      problems++;
      continue;
    }
    if (!has_arabic_letter(name))
      std::cerr << id << ": Arabic name in Latin letters: " << name << "\n";
    arabic_names += name + "\n";
  }
  if (problems) return 1;

  for (const auto& [file, text] : {std::pair{out_dir + "/timezones.csv", &table},
                                   std::pair{out_dir + "/Arabic_TZ2.txt", &arabic_names}}) {
    std::ofstream out(file, std::ios::binary);
    out << *text;
    if (!out) {
      std::cerr << file << ": cannot be written\n";
      return 1;
    }
  }
  std::cout << grid.zones().size() << " zones, offsets of " << year << ", written to " << out_dir
            << "\n";
  return 0;
}
