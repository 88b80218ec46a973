/*
 * Builds the record of a body and derives from it what an observer at AstroMain's place sees. The
 * observer step picks a right ascension and declination, gets direction, brightness and hour angle
 * from the kernel, and works out the meridian crossing from the clock's reading. The result is
 * cached by engine frame, so the place, the shown Sun and ClockReading must be set before a
 * frame's first call.
 */
#include "sky/c_body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "sky/astro_main.h"
#include "sky/clock_reading.h"
#include "sky/shown_sky.h"

namespace qv {

CBody::CBody(double jd, engine::Vec3 ocord, const QorAA::CelestialBodyDetails& celestialBodyDetails,
             CbodyName bn)
    : body_name(bn),
      GeocentricEquatorial(ocord),
      JD(jd),
      GeocentricDetails(celestialBodyDetails),
      Name(QorAA::CbodyToSrting(static_cast<int>(bn))),
      fc(-1),
      Cashed_Observer() {}

int64_t CBody::observer_computations = 0;

namespace {

// The stored Sun is taken as it is, without comparing its JD with jd; the kernel is asked only
// when none is stored.
QorAA::CelestialBodyDetails current_sun(double jd) {
  if (ShownSky::HasSun()) return ShownSky::Sun.GeocentricDetails;
  QorAA::CelestialBodyDetails sun{};
  QorAA::GetGeocentricRaDecl(jd, static_cast<int>(QorAA::CBODY::Sun), sun, false);
  return sun;
}

}  // namespace

QorAA::Vec2 CBody::Topocentric() const {
  QorAA::Vec2 result{};
  QorAA::GetTopocentricRaDecl(result, GeocentricDetails, -AstroMain::Lon, AstroMain::Lat, 194.0,
                              false);
  return result;
}

Observer CBody::observer_data() {
  // The frame number is the whole cache key: changing JD, the details or the place within a frame
  // still returns the earlier result.
  const auto frame = static_cast<int32_t>(engine::Time::frame_count());
  if (fc == frame) return Cashed_Observer;
  fc = frame;
  ++observer_computations;

  // The Moon is seen from the observer's place; every other body's parallax is left out.
  double alpha, delta;
  engine::Vec2 topocentric;
  if (body_name == CbodyName::Moon) {
    const QorAA::Vec2 t = Topocentric();
    alpha = t.X;
    delta = t.Y;
    topocentric = engine::Vec2(static_cast<float>(alpha * 15.0), static_cast<float>(delta));
  } else {
    alpha = GeocentricDetails.ApparentGeocentricRA;
    delta = GeocentricDetails.ApparentGeocentricDeclination;
    topocentric = engine::Vec2(GeocentricEquatorial.x, GeocentricEquatorial.y);
  }
  const double lon_west = -AstroMain::Lon;
  QorAA::Vec2 horizontal{};
  QorAA::Get_Azim_Alt(JD, QorAA::Vec2{alpha, delta}, horizontal, lon_west, AstroMain::Lat, 1010.0f,
                      10.0f);
  double k = 0, i = 0, chi = 0, m = 0;
  QorAA::GetCbodyMagnitude(current_sun(JD), GeocentricDetails, static_cast<int>(body_name), JD, k,
                           i, chi, m, false);
  const double h = QorAA::GetLocalHourAngle(JD, alpha, lon_west);
  const double q = QorAA::ParallacticAngle(h, AstroMain::Lat, delta);

  // Today's meridian crossing, UTC hours: the time of day less the hour angle, folded into a day.
  const engine::DateTime ut = ClockReading::LocalDateTime.to_universal_time();
  const double u = static_cast<double>(ut.ticks() % engine::TimeSpan::kTicksPerDay) /
                   static_cast<double>(engine::TimeSpan::kTicksPerHour);
  // With u = 3 and h = 5 the difference is -2; floor(-2 / 24) is -1, so 24 is added and s becomes
  // 22.
  float s = static_cast<float>(u - h);
  s = s - std::floor(s / 24.0f) * 24.0f;
  // A tiny negative difference can round to exactly 24 in single precision, so the upper bound is
  // inclusive.
  s = std::clamp(s, 0.0f, 24.0f);

  Cashed_Observer =
      Observer(topocentric, static_cast<float>(horizontal.X), static_cast<float>(horizontal.Y), s,
               static_cast<float>(m), static_cast<float>(q), static_cast<float>(k),
               static_cast<float>(i), static_cast<float>(chi), static_cast<float>(h));
  return Cashed_Observer;
}

}  // namespace qv
