#include "sky/astro_main.h"

#include <algorithm>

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

std::vector<GropInfo_M_Phase> AstroMain::GetMoonPhaseEvents(int year) {
  std::vector<QorAA::YearMoonPhasesData> table;
  QorAA::GetMoonPhasesYearData(table, year);
  std::vector<GropInfo_M_Phase> events;
  for (const auto& r : table) {
    if (r.year != year) continue;
    events.push_back(GropInfo_M_Phase::From(r));
  }
  QorAA::FreeAll();
  return events;
}

std::vector<GropInfo_M_Size> AstroMain::GetMoonSizeEvents(int year) {
  std::vector<QorAA::YearMoonPerigeeApogeeData> table;
  QorAA::GetMoonSizesYearData(table, year);
  std::vector<GropInfo_M_Size> events;
  for (const auto& r : table) {
    if (r.year != year) continue;
    events.push_back(GropInfo_M_Size::From(r));
  }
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
