#include "sky/icbody.h"

#include <algorithm>
#include <cmath>

#include "sky/astro_main.h"
#include "sky/clock_reading.h"

namespace qv {
namespace {

// The change from a to b folded into (−180, 180], applied with the clamped weight.
float lerp_degrees(float a, float b, float t) {
  float d = b - a;
  d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180) d -= 360;
  return a + d * t;
}

CBody at(double hours_from_now, CbodyName bn) {
  AstroMain::update(ClockReading::UniversalDateTime.add_hours(hours_from_now));
  return AstroMain::CalculateCbody(bn);
}

}  // namespace

double icbody::AngleInterpolation(double a, double b, double t) {
  double e = std::fmod(b - a, 360.0);
  if (e > 180) e -= 360;
  if (e < -180) e += 360;
  return a + e * t;
}

CBody icbody::cbody(float _length, CbodyName bn) {
  const double L = _length;
  const double now = ClockReading::CurrentTotatlHourse;
  const double delta = update_prev_time - now;
  const int32_t side = delta > 0 ? 1 : -1;
  const int32_t old_dir = prev_dir;
  dir = prev_dir = side;
  const bool same_side = (delta > 0 && old_dir >= 0) || (delta <= 0 && old_dir <= 0);

  if (ClockReading::delta_CurrentTotatlHourse > L * 0.5) {
    AstroMain::update(ClockReading::UniversalDateTime);
    return AstroMain::CalculateCbody(bn);
  }
  if (!same_side || std::fabs(delta) > 2 * L) {
    cb2 = at(L, bn);
    cb1 = at(-L, bn);
    update_prev_time = now;
  } else if (delta > L) {
    CBody lower = at(-L, bn);
    update_prev_time -= L;
    cb2 = cb1;
    cb1 = lower;
  } else if (delta < -L) {
    CBody upper = at(L, bn);
    update_prev_time += L;
    cb1 = cb2;
    cb2 = upper;
  }

  const double span = cb2.JD - cb1.JD;
  // Two samples at one moment (a bracket never built) give no direction: stay on the first.
  const double t = span != 0 ? (ClockReading::JulianTime - cb1.JD) / span : 0.0;
  const double tc = std::clamp(t, 0.0, 1.0);
  const auto& d1 = cb1.GeocentricDetails;
  const auto& d2 = cb2.GeocentricDetails;

  CBody out = cb1;
  const float tf = static_cast<float>(tc);
  out.GeocentricEquatorial.x =
      lerp_degrees(cb1.GeocentricEquatorial.x, cb2.GeocentricEquatorial.x, tf);
  out.GeocentricEquatorial.y =
      lerp_degrees(cb1.GeocentricEquatorial.y, cb2.GeocentricEquatorial.y, tf);
  out.JD = cb1.JD + span * tc;
  auto& d = out.GeocentricDetails;
  // The record's TT moment moves with its UTC one: the observer's topocentric place takes the
  // sidereal time at TT_JD, and the first sample's, up to L hours early, turned the Moon's
  // parallax by as much hour angle (0.1 degrees of altitude).
  d.TT_JD = d1.TT_JD + (out.JD - cb1.JD);
  d.ApparentGeocentricRA =
      AngleInterpolation(d1.ApparentGeocentricRA * 15, d2.ApparentGeocentricRA * 15, t) / 15;
  d.ApparentGeocentricDeclination = out.GeocentricEquatorial.y;
  d.ApparentGeocentricLongitude =
      AngleInterpolation(d1.ApparentGeocentricLongitude, d2.ApparentGeocentricLongitude, t);
  d.ApparentGeocentricLatitude =
      AngleInterpolation(d1.ApparentGeocentricLatitude, d2.ApparentGeocentricLatitude, t);
  d.ApparentGeocentricDistance =
      AngleInterpolation(d1.ApparentGeocentricDistance, d2.ApparentGeocentricDistance, t);
  return out;
}

}  // namespace qv
