#include "sky/qor_aa.h"

#include <cmath>

namespace qv {

void QorAA::Conversion::DecimalToDMS(double angle_deci, double& Degree, double& Minut,
                                     double& Second) {
  const double a = std::abs(angle_deci);
  const double whole = std::floor(a);
  Degree = angle_deci > 0 ? whole : -whole;
  const double m = (a - whole) * 60.0;
  Minut = std::floor(m);
  Second = std::floor((m - std::floor(m)) * 60.0);
}

double QorAA::Conversion::DMSToDegrees(double Degrees, double Minutes, double Seconds) {
  return Minutes / 60.0 + Degrees + Seconds / 3600.0;
}

double QorAA::LocalSiderealTime(double GreenwitchSiderealTime, float Longitude) {
  // The division in single precision, as the map has always done it.
  return GreenwitchSiderealTime + static_cast<double>(Longitude / 15.0f);
}

QorAA::Vec2 QorAA::Equatorial2Geographic(double GreenwitchSiderealTime, double ra, double decl) {
  double x = 15.0 * (GreenwitchSiderealTime - ra);
  if (x > 180.0) x -= 360.0;
  return Vec2{x, decl};
}

QorAA::Vec2 QorAA::Geographic2Equatorial(double GreenwitchSiderealTime, double longitude,
                                         double latitude) {
  const double l = longitude < 0 ? longitude + 360.0 : longitude;
  double ra = GreenwitchSiderealTime - l / 15.0;
  if (ra < 0) ra += 24.0;
  return Vec2{ra, latitude};
}

}  // namespace qv
