// The C interface: the only file that knows QorAA.h. Each function converts its arguments and
// delegates to the chapter modules.
#include "QorAA.h"

#include "angles.h"
#include "calendar.h"
#include "coordinate_transform.h"
#include "elliptical.h"
#include "islamic_calendar.h"
#include "kernel_blocks.h"
#include "moon.h"
#include "names.h"
#include "nutation.h"
#include "parallactic_angle.h"
#include "parallax.h"
#include "refraction.h"
#include "sidereal_time.h"
#include "sun.h"
#include "time_scales.h"

using namespace qoraa;

namespace {

constexpr double kKmToAu = 6.6845871088633344e-09;  // 1 / 149597871 km

const vsop87::Planet* planet_series(int32_t code) {
  switch (static_cast<CBODY>(code)) {
    case CBODY::Mercury:
      return &vsop87::kMercury;
    case CBODY::Venus:
      return &vsop87::kVenus;
    case CBODY::Mars:
      return &vsop87::kMars;
    case CBODY::Jupiter:
      return &vsop87::kJupiter;
    case CBODY::Saturn:
      return &vsop87::kSaturn;
    case CBODY::Uranus:
      return &vsop87::kUranus;
    case CBODY::Neptune:
      return &vsop87::kNeptune;
    default:
      return nullptr;
  }
}

// Local hour angle in hours (longitude positive west), not reduced.
double local_hour_angle(double jd, double ra_hours, double lon_west_deg) {
  return sidereal_time::apparent(jd) - lon_west_deg / 15.0 - ra_hours;
}

}  // namespace

extern "C" {

double GetJulianFromGregorian(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second) {
  const double fraction = hour / 24.0 + minute / 1440.0 + second / 86400.0;
  return calendar::date_to_jd(year, month, day + fraction, true);
}

void GetGregorianFromJulian(double JD, int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                            int32_t* minute, int32_t* second) {
  const calendar::DateTime d = calendar::split(JD);
  *year = d.year;
  *month = d.month;
  *day = d.day;
  *hour = d.hour;
  *minute = d.minute;
  *second = d.second;
}

// Gregorian date -> Julian Day -> Julian-calendar date -> tabular Hijri (Meeus ch. 9).
void GregorianToHijry(int32_t* inG_outH_year, int32_t* inG_outH_month, int32_t* inG_outH_day) {
  const double jd = calendar::date_to_jd(*inG_outH_year, *inG_outH_month, *inG_outH_day, true);
  const calendar::Date julian = calendar::jd_to_date(jd, false);
  const auto h = islamic_calendar::from_julian_calendar(julian.year, julian.month,
                                                        static_cast<int>(int_part(julian.day)));
  *inG_outH_year = h.year;
  *inG_outH_month = h.month;
  *inG_outH_day = h.day;
}

// Tabular Hijri -> Julian-calendar date -> the date of that day in the calendar in force:
// Gregorian from 1582-10-15 on, Julian before.
void HijryToGregorian(int32_t* inH_outG_year, int32_t* inH_outG_month, int32_t* inH_outG_day) {
  const auto j =
      islamic_calendar::to_julian_calendar(*inH_outG_year, *inH_outG_month, *inH_outG_day);
  const double jd = calendar::date_to_jd(j.year, j.month, j.day, false);
  if (calendar::is_gregorian(jd)) {
    const calendar::Date g = calendar::jd_to_date(jd, true);
    *inH_outG_year = g.year;
    *inH_outG_month = g.month;
    *inH_outG_day = static_cast<int32_t>(int_part(g.day));
  } else {
    *inH_outG_year = j.year;
    *inH_outG_month = j.month;
    *inH_outG_day = j.day;
  }
}

double SiderealTime(double JD, int32_t appearent) {
  return (appearent & 1) ? sidereal_time::apparent(JD) : sidereal_time::mean(JD);
}

double GetLocalHourAngle(double JD, double RA, double Longitude) {
  return local_hour_angle(JD, RA, Longitude);
}

void GetGeocentricRaDecl(double JD, int32_t CBODY_TYPE, CelestialBodyDetails* Geocentric,
                         int32_t bHighPrecision) {
  const double tt = time_scales::utc_to_tt(JD);
  Geocentric->TT_JD = tt;
  if (CBODY_TYPE == static_cast<int32_t>(CBODY::Moon)) {
    // The longitude stays on the mean equinox of date; the true obliquity turns it to RA/Dec.
    const moon::Place m = moon::geocentric(tt);
    const nutation::Nutation n = nutation::at(tt);
    const auto eq =
        coordinate_transform::ecliptic_to_equatorial(m.lon_deg, m.lat_deg, n.true_eps_deg);
    Geocentric->ApparentGeocentricLongitude = m.lon_deg;
    Geocentric->ApparentGeocentricLatitude = m.lat_deg;
    Geocentric->ApparentGeocentricDistance = m.distance_km * kKmToAu;
    Geocentric->ApparentGeocentricRA = eq.ra_hours;
    Geocentric->ApparentGeocentricDeclination = eq.dec_deg;
  } else if (CBODY_TYPE == static_cast<int32_t>(CBODY::Sun)) {
    const sun::Place s = sun::apparent(tt, (bHighPrecision & 1) != 0);
    Geocentric->ApparentGeocentricLongitude = s.lon_deg;
    Geocentric->ApparentGeocentricLatitude = s.lat_deg;
    Geocentric->ApparentGeocentricDistance = s.r_au;
    Geocentric->ApparentGeocentricRA = s.ra_hours;
    Geocentric->ApparentGeocentricDeclination = s.dec_deg;
  } else if (const vsop87::Planet* series = planet_series(CBODY_TYPE)) {
    const elliptical::Place p = elliptical::apparent(*series, tt);
    Geocentric->ApparentGeocentricLongitude = p.lon_deg;
    Geocentric->ApparentGeocentricLatitude = p.lat_deg;
    Geocentric->ApparentGeocentricDistance = p.delta_au;
    Geocentric->ApparentLightTime = p.light_time_days;
    Geocentric->ApparentGeocentricRA = p.ra_hours;
    Geocentric->ApparentGeocentricDeclination = p.dec_deg;
    Geocentric->_DELTA_distance = p.last_delta_au;
    Geocentric->_Raw_distance = p.r_au;
  }
}

// Meeus 40.2/40.3. The hour angle comes from the sidereal time at the record's TT_JD, not at
// the UTC moment: the record is all this function is given, and the app's readings have always
// been made this way (it moves the Moon's place by up to ~20").
void GetTopocentricRaDecl(Vec2* Topocentric, CelestialBodyDetails Geocentric, double Longitude,
                          double Latitude, double Height, int32_t /*bHighPrecision*/) {
  const double theta = sidereal_time::apparent(Geocentric.TT_JD);
  const double hour_angle = (theta - Longitude / 15.0 - Geocentric.ApparentGeocentricRA) * 15.0;
  const parallax::Topocentric t = parallax::topocentric(
      Geocentric.ApparentGeocentricRA, Geocentric.ApparentGeocentricDeclination,
      Geocentric.ApparentGeocentricDistance, hour_angle, Latitude, Height);
  Topocentric->X = t.ra_hours;
  Topocentric->Y = t.dec_deg;
}

void Get_Azim_Alt(double JD, Vec2 topcentric_equatorial, Vec2* Horizontal, double Longitude,
                  double Latitude, float Pressure, float Temperature) {
  const double h = local_hour_angle(JD, topcentric_equatorial.X, Longitude);
  const auto hz =
      coordinate_transform::equatorial_to_horizontal(h * 15.0, topcentric_equatorial.Y, Latitude);
  Horizontal->X = reduce_degrees(hz.azimuth_south_deg + 180.0);
  Horizontal->Y =
      hz.altitude_deg + refraction::arcmin(hz.altitude_deg, Pressure, Temperature) / 60.0;
}

double ParallacticAngle(double HourAngle, double Latitude, double delta) {
  return parallactic_angle::angle(HourAngle, Latitude, delta);
}

double ParallacticAngle_JD(double JD, double Longitude, double Latitude,
                           CelestialBodyDetails targetCbody) {
  const double h = local_hour_angle(JD, targetCbody.ApparentGeocentricRA, Longitude);
  return parallactic_angle::angle(h, Latitude, targetCbody.ApparentGeocentricDeclination);
}

const char* CbodyToString(int32_t Cbodytype) {
  return names::body(Cbodytype);
}

const char* RiseTransitSetTypesToString(int32_t RiseSetTransitType) {
  return names::event(RiseSetTransitType);
}

void FreeAll(void) {
  kernel_blocks::free_all();
}

}  // extern "C"
