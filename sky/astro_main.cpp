#include "sky/astro_main.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "sky/celestial_distance.h"
#include "sky/qor_aa.h"
#include "sky/shown_sky.h"

namespace qv {

float AstroMain::Lon = 0;
float AstroMain::Lat = 0;
engine::DateTime AstroMain::system_time;
double AstroMain::JD = 0;

void AstroMain::update(const engine::DateTime& utc) {
  system_time = utc;
  JD = QorAA::GetJulianFromGregorian(utc.year(), utc.month(), utc.day(), utc.hour(), utc.minute(),
                                     utc.second());
}

CBody AstroMain::build(CbodyName bn) {
  QorAA::CelestialBodyDetails details{};
  QorAA::GetGeocentricRaDecl(JD, static_cast<int>(bn), details, false);
  const engine::Vec3 equatorial(static_cast<float>(details.ApparentGeocentricRA * 15.0),
                                static_cast<float>(details.ApparentGeocentricDeclination),
                                static_cast<float>(details.ApparentGeocentricDistance));
  return CBody(JD, equatorial, details, bn);
}

CBody AstroMain::Sun() {
  return build(CbodyName::Sun);
}
CBody AstroMain::Moon() {
  return build(CbodyName::Moon);
}
CBody AstroMain::Mercury() {
  return build(CbodyName::Mercury);
}
CBody AstroMain::Venus() {
  return build(CbodyName::Venus);
}
CBody AstroMain::Mars() {
  return build(CbodyName::Mars);
}
CBody AstroMain::Jupiter() {
  return build(CbodyName::Jupiter);
}
CBody AstroMain::Saturn() {
  return build(CbodyName::Saturn);
}
CBody AstroMain::Uranus() {
  return build(CbodyName::Uranus);
}
CBody AstroMain::Neptune() {
  return build(CbodyName::Neptune);
}

CBody AstroMain::CalculateCbody(CbodyName BN) {
  switch (BN) {
    case CbodyName::Moon:
      return Moon();
    case CbodyName::Venus:
      return Venus();
    case CbodyName::Mercury:
      return Mercury();
    case CbodyName::Mars:
      return Mars();
    case CbodyName::Jupiter:
      return Jupiter();
    case CbodyName::Saturn:
      return Saturn();
    case CbodyName::Uranus:
      return Uranus();
    case CbodyName::Neptune:
      return Neptune();
    case CbodyName::Sun:
      break;
  }
  return Sun();
}

std::string AstroMain::GetCbodyName(CbodyName bn) {
  return QorAA::CbodyToSrting(static_cast<int>(bn));
}

namespace {

// The kernel's records of `year` from as many of its year tables as hold them. A table follows
// its lunation range, not the calendar year: at negative lunation numbers neighbouring tables
// share an event, a late-December event can sit only in the next year's table, and the ranges
// drift against the Gregorian year by about 0.0075 day a year, so that far from 2000 a year's own
// table starts weeks into it (or ends weeks before its end). So the table of `year` is read, then
// earlier tables while the earliest one read still starts inside the year or after it, then later
// ones while the latest one read still ends inside it or before. The records come back in time
// order without duplicates.
template <class Record, class Reader>
std::vector<Record> records_of_year(int year, Reader read_table) {
  // Far more tables than any year within reach of the methods needs; the bound only keeps a
  // degenerate table (empty, or out of order far outside the years the methods are meant for)
  // from looping.
  constexpr int kMostTables = 64;
  std::vector<Record> kept;
  std::vector<Record> table;
  auto take = [&](int table_year) {
    read_table(table, table_year);
    for (const Record& r : table)
      if (r.year == year) kept.push_back(r);
  };
  auto in_reach = [&](int step) {  // no table past the ends of int
    const long long y = static_cast<long long>(year) + step;
    return y >= std::numeric_limits<int>::min() && y <= std::numeric_limits<int>::max();
  };
  take(year);
  for (int back = 1; back <= kMostTables && in_reach(-back); ++back) {
    if (table.empty() || table.front().year < year) break;
    take(year - back);
  }
  for (int ahead = 1; ahead <= kMostTables && in_reach(ahead); ++ahead) {
    if (ahead > 1 && (table.empty() || table.back().year > year)) break;
    take(year + ahead);
  }

  // Calendar fields order the records of one year, in the Julian calendar before 1582-10-15 too.
  auto fields = [](const Record& r) {
    return std::tie(r.year, r.month, r.day, r.hour, r.minute, r.second);
  };
  std::sort(kept.begin(), kept.end(),
            [&](const Record& a, const Record& b) { return fields(a) < fields(b); });
  // The same lunation computed in two tables gives the same record, field for field.
  kept.erase(std::unique(kept.begin(), kept.end(),
                         [&](const Record& a, const Record& b) { return fields(a) == fields(b); }),
             kept.end());
  return kept;
}

}  // namespace

std::vector<GropInfo_M_Phase> AstroMain::GetMoonPhaseEvents(int year) {
  std::vector<GropInfo_M_Phase> events;
  for (const auto& r : records_of_year<QorAA::YearMoonPhasesData>(
           year, [](auto&table, int y) { QorAA::GetMoonPhasesYearData(table, y); }))
    events.push_back(GropInfo_M_Phase::From(r));
  QorAA::FreeAll();
  return events;
}

std::vector<GropInfo_M_Size> AstroMain::GetMoonSizeEvents(int year) {
  std::vector<GropInfo_M_Size> events;
  for (const auto& r : records_of_year<QorAA::YearMoonPerigeeApogeeData>(
           year, [](auto&table, int y) { QorAA::GetMoonSizesYearData(table, y); }))
    events.push_back(GropInfo_M_Size::From(r));
  QorAA::FreeAll();
  return events;
}

float AstroMain::LerpSize() {
  const int c = ShownSky::CurrentPhysicalObject;
  const float n = CelestialDistance::Near_Far[c - 1][0];
  const float f = CelestialDistance::Near_Far[c - 1][1];
  if (n == f) return 0.0f;
  const float z = ShownSky::record(c).GeocentricEquatorial.z;
  return std::clamp((z - n) / (f - n), 0.0f, 1.0f);
}

void AstroMain::Reset() {
  Lon = Lat = 0;
  system_time = engine::DateTime();
  JD = 0;
}

}  // namespace qv
