#include "planet_rotation.h"

#include <cassert>
#include <cmath>

#include "angles.h"

namespace qoraa::planet_rotation {
namespace {

// The light time of one au, days.
constexpr double kLightDaysPerAu = 0.005775518331089535;

int row_of(Body body) {
  switch (body) {
    case Body::Venus:
      return kVenus;
    case Body::Mercury:
      return kMercury;
    case Body::Mars:
      return kMars;
    case Body::Jupiter:
      return kJupiter;
    case Body::Saturn:
      return kSaturn;
    case Body::Uranus:
      return kUranus;
    case Body::Neptune:
      return kNeptune;
    default:
      return -1;
  }
}

double periodic_sum(const PeriodicTerm* terms, int count, double t, bool cosine) {
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    const double arg = (terms[k].phase + terms[k].rate * t) * kDegToRad;
    sum += terms[k].amplitude * (cosine ? std::cos(arg) : std::sin(arg));
  }
  return sum;
}

// The ecliptic longitude of the table's pole (without its rates) on the J2000 ecliptic, in
// single precision, [0, 360).
double pole_ecliptic_longitude(const Elements& el) {
  constexpr float kCosEps = 0.9174821370869626f, kSinEps = 0.3977769829016507f;
  constexpr float kToRad = 3.14159265358979f / 180.0f;
  const float a = static_cast<float>(el.alpha0) * kToRad;
  const float d = static_cast<float>(el.delta0) * kToRad;
  const float x = std::cos(d) * std::cos(a);
  const float y = std::cos(d) * std::sin(a) * kCosEps + std::sin(d) * kSinEps;
  return reduce_degrees(static_cast<double>(std::atan2(y, x) / kToRad));
}

}  // namespace

const Elements* elements(Body body) {
  const int row = row_of(body);
  return row < 0 ? nullptr : &kTable[row];
}

Pole pole(Body body, double t) {
  const int row = row_of(body);
  assert(row >= 0 && "a planet's code");
  const Elements& el = kTable[row];
  const PeriodicTerms& p = kPeriodicTerms[row];
  return {el.alpha0 + el.alpha0_rate * t + periodic_sum(p.alpha, p.alpha_count, t, false),
          el.delta0 + el.delta0_rate * t + periodic_sum(p.delta, p.delta_count, t, true)};
}

double prime_meridian(Body body, double jde, double delta_au) {
  assert(elements(body) && "a planet's code");
  const Elements& el = *elements(body);
  const double days = jde - 2451545.0;
  if (body == Body::Jupiter)
    return el.w0 + std::remainder((days - kLightDaysPerAu * delta_au) * el.w_rate, 360.0);
  const double period_days = el.w_rate != 0 ? 360.0 / el.w_rate : el.period_hours / 24.0;
  const double origin = el.w0 > 0 ? el.w0 + pole_ecliptic_longitude(el) : el.meridian_offset;
  return origin + 360.0 * std::remainder(days / period_days, 1.0);
}

// The meridian at W from the equator's node Q (right ascension α0 + 90°) towards p × Q: the
// direction at declination asin(cos δ0 sin W) and right ascension
// α0 + 90° + atan2(sin δ0 sin W, cos W).
Vector3 prime_meridian_direction(const Pole& pole, double w_deg) {
  const Vector3 p = unit_vector_deg(pole.alpha_deg, pole.delta_deg);
  const Vector3 node{-sin_deg(pole.alpha_deg), cos_deg(pole.alpha_deg), 0};
  const Vector3 ahead = cross(p, node);
  const double c = cos_deg(w_deg), s = sin_deg(w_deg);
  return {c * node.x + s * ahead.x, c * node.y + s * ahead.y, c * node.z + s * ahead.z};
}

}  // namespace qoraa::planet_rotation
