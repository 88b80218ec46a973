/*
 * Does the angle and map coordinate arithmetic and copies the kernel's event arrays into the
 * caller's lists. Each list function empties the list, lets the kernel hand out a block and its
 * count, and copies the records through one template, so the list stays valid after FreeAll
 * releases the block.
 */
#include "sky/qor_aa.h"

#include <cmath>
#include <cstring>

namespace qv {

// Works on the absolute value and puts the sign back on the degrees alone: -2.5078125 gives -2,
// 30, 28.
void QorAA::Conversion::DecimalToDMS(double angle_deci, double& Degree, double& Minut,
                                     double& Second) {
  const double a = std::abs(angle_deci);
  const double whole = std::floor(a);
  Degree = angle_deci > 0 ? whole : -whole;
  const double m = (a - whole) * 60.0;
  Minut = std::floor(m);
  Second = std::floor((m - std::floor(m)) * 60.0);
}

// Minutes and seconds are added as given, so -2, 30, 0 gives -1.5; for -2.5 the minutes must be
// negative too.
double QorAA::Conversion::DMSToDegrees(double Degrees, double Minutes, double Seconds) {
  return Minutes / 60.0 + Degrees + Seconds / 3600.0;
}

double QorAA::LocalSiderealTime(double GreenwitchSiderealTime, float Longitude) {
  // The division in single precision, as the map has always done it.
  return GreenwitchSiderealTime + static_cast<double>(Longitude / 15.0f);
}

QorAA::Vec2 QorAA::Equatorial2Geographic(double GreenwitchSiderealTime, double ra, double decl) {
  // Sidereal time 20 and ra 2 give 270, folded to -90, which is 90 degrees east.
  double x = 15.0 * (GreenwitchSiderealTime - ra);
  if (x > 180.0) x -= 360.0;
  return Vec2{x, decl};
}

QorAA::Vec2 QorAA::Geographic2Equatorial(double GreenwitchSiderealTime, double longitude,
                                         double latitude) {
  // Undoes that fold: -90 becomes 270, or 18 hours, and 20 - 18 gives back ra 2.
  const double l = longitude < 0 ? longitude + 360.0 : longitude;
  double ra = GreenwitchSiderealTime - l / 15.0;
  if (ra < 0) ra += 24.0;
  return Vec2{ra, latitude};
}

namespace {

// A new list with the `count` records of the kernel block at `data`, read at the kernel's stride
// (the record's size: 28 bytes for the year tables, 32 for the events).
template <class Record>
std::vector<Record> copy_block(const void* data, int count) {
  std::vector<Record> list;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // A count of 0 skips the loop and returns an empty list, so data may then be null.
  for (int i = 0; i < count; ++i) {
    Record r;
    std::memcpy(&r, bytes + static_cast<std::size_t>(i) * sizeof(Record), sizeof(Record));
    list.push_back(r);
  }
  return list;
}

}  // namespace

void QorAA::GetMoonPhasesYearData(std::vector<YearMoonPhasesData>& ymd, int year) {
  ymd = std::vector<YearMoonPhasesData>();
  YearMoonPhasesData* data = nullptr;
  int count = 0;
  MoonPhasesOfTheYear(year, data, count);
  ymd = copy_block<YearMoonPhasesData>(data, count);
}

void QorAA::GetMoonSizesYearData(std::vector<YearMoonPerigeeApogeeData>& ymd, int year) {
  ymd = std::vector<YearMoonPerigeeApogeeData>();
  YearMoonPerigeeApogeeData* data = nullptr;
  int count = 0;
  MoonPerigeeApogeeOfTheYear(year, data, count);
  ymd = copy_block<YearMoonPerigeeApogeeData>(data, count);
}

void QorAA::GetRiseTransitSetData(std::vector<RiseTransSetInfo>& rts, double jd, int Cbody_Type,
                                  double Longitude, double Latitude) {
  rts = std::vector<RiseTransSetInfo>();
  RiseTransSetInfo* data = nullptr;
  int count = 0;
  GetRiseSetTimes(data, count, jd, Cbody_Type, Longitude, Latitude);
  rts = copy_block<RiseTransSetInfo>(data, count);
}

}  // namespace qv
