// The C interface: the only file that knows QorAA.h. Each function converts its arguments and
// delegates to the chapter modules.
#include "QorAA.h"

#include <cstring>
#include <vector>

#include "angles.h"
#include "body.h"
#include "calendar.h"
#include "geocentric.h"
#include "horizon.h"
#include "illumination.h"
#include "islamic_calendar.h"
#include "kernel_blocks.h"
#include "magnitudes.h"
#include "moon_phases.h"
#include "names.h"
#include "nutation.h"
#include "parallactic_angle.h"
#include "perigee_apogee.h"
#include "physical_jupiter.h"
#include "physical_mars.h"
#include "physical_moon.h"
#include "physical_sun.h"
#include "rise_transit_set.h"
#include "saturn_rings.h"
#include "sidereal_time.h"
#include "sub_observer_points.h"
#include "time_scales.h"

using namespace qoraa;

namespace {

// Local hour angle in hours (longitude positive west), not reduced.
double local_hour_angle(double jd, double ra_hours, double lon_west_deg) {
  // Fifteen degrees make one hour. With a sidereal time of 10 h, a longitude of 30 degrees west
  // and an RA of 5 h this gives 10 - 2 - 5 = 3 h; with an RA of 12 h it gives -4 h, not 20 h.
  return sidereal_time::apparent(jd) - lon_west_deg / 15.0 - ra_hours;
}

// Passes a list to the C caller as a pointer and a count. An empty list becomes a null pointer
// with count 0 and publishes no block, so callers can loop on the count alone.
template <class Record>
void hand_out(const std::vector<Record>& records, Record** data, int32_t* count) {
  *data = records.empty() ? nullptr : kernel_blocks::publish(records);
  *count = static_cast<int32_t>(records.size());
}

// Works for any record that has these six members, which lets the two year tables share it. The
// member that differs, phase or distance, is left to the caller.
template <class Record>
void set_utc(Record& r, const calendar::DateTime& utc) {
  r.year = utc.year;
  r.month = utc.month;
  r.day = utc.day;
  r.hour = utc.hour;
  r.minute = utc.minute;
  r.second = utc.second;
}

// A body code as the C caller passed it, as the modules take it. Any 32-bit value converts; one
// outside the list matches no body and leaves the outputs as they were.
Body body_of(int32_t code) {
  return static_cast<Body>(code);
}

// The two enums are different types, so they are compared through int32_t. It is constexpr because
// the static_asserts below evaluate it at compile time.
constexpr bool same_code(Body b, CBODY c) {
  return static_cast<int32_t>(b) == static_cast<int32_t>(c);
}
// The kernel's body codes are those of the C interface, one for one.
static_assert(same_code(Body::Moon, CBODY::Moon));
static_assert(same_code(Body::Venus, CBODY::Venus));
static_assert(same_code(Body::Mercury, CBODY::Mercury));
static_assert(same_code(Body::Sun, CBODY::Sun));
static_assert(same_code(Body::Mars, CBODY::Mars));
static_assert(same_code(Body::Jupiter, CBODY::Jupiter));
static_assert(same_code(Body::Saturn, CBODY::Saturn));
static_assert(same_code(Body::Uranus, CBODY::Uranus));
static_assert(same_code(Body::Neptune, CBODY::Neptune));
static_assert(same_code(Body::Star, CBODY::Star));

// GetRiseSetTimes copies event codes into its records untranslated, so the kernel's numbering has
// to match the enum of the C interface. Three of the codes are pinned here.
static_assert(rise_transit_set::kZenith == static_cast<int>(RiseTransitSetDetailsType::Zenith) &&
                  rise_transit_set::kCivilDawn ==
                      static_cast<int>(RiseTransitSetDetailsType::CivilDawn) &&
                  rise_transit_set::kPolarNight ==
                      static_cast<int>(RiseTransitSetDetailsType::PolarNight),
              "event codes");

}  // namespace

extern "C" {

// The time of day travels as a fraction of the day: day 1 at 18:36:00 becomes 1 + 0.75 + 0.025 =
// 1.775. The divisors are floating point because integer division would drop the fraction. Nothing
// is range-checked here, so hour 24 simply adds a whole day. The final true selects the Gregorian
// calendar.
double GetJulianFromGregorian(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second) {
  const double fraction = hour / 24.0 + minute / 1440.0 + second / 86400.0;
  return calendar::date_to_jd(year, month, day + fraction, true);
}

// All six outputs are written unconditionally, so each pointer must be valid.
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
  // The three arguments are both input and output, so all are read here before the first is
  // overwritten below. The flag true reads the date as Gregorian; false on the next call asks for
  // the same day in the Julian calendar, which is what the Hijri conversion takes.
  const double jd = calendar::date_to_jd(*inG_outH_year, *inG_outH_month, *inG_outH_day, true);
  const calendar::Date julian = calendar::jd_to_date(jd, false);
  // The day comes back as a double that can carry a fraction of a day, so its whole part is taken
  // before the conversion.
  const auto h = islamic_calendar::from_julian_calendar(julian.year, julian.month,
                                                        to_int(int_part(julian.day)));
  *inG_outH_year = h.year;
  *inG_outH_month = h.month;
  *inG_outH_day = h.day;
}

// Tabular Hijri -> Julian-calendar date -> the date of that day in the calendar in force:
// Gregorian from 1582-10-15 on, Julian before.
void HijryToGregorian(int32_t* inH_outG_year, int32_t* inH_outG_month, int32_t* inH_outG_day) {
  // The result is held in j because the arguments it is read from are also the outputs.
  const auto j =
      islamic_calendar::to_julian_calendar(*inH_outG_year, *inH_outG_month, *inH_outG_day);
  const double jd = calendar::date_to_jd(j.year, j.month, j.day, false);
  // The test uses the day number, not the calendar date, because the two calendars name the same
  // day differently. Julian 1582-10-05 is the day called 1582-10-15 in the Gregorian calendar and
  // is returned as such, while Julian 1582-10-04, one day earlier, is returned unchanged.
  if (calendar::is_gregorian(jd)) {
    const calendar::Date g = calendar::jd_to_date(jd, true);
    *inH_outG_year = g.year;
    *inH_outG_month = g.month;
    *inH_outG_day = to_int(int_part(g.day));
  } else {
    *inH_outG_year = j.year;
    *inH_outG_month = j.month;
    *inH_outG_day = j.day;
  }
}

double SiderealTime(double JD, int32_t appearent) {
  // Bit 0 alone decides: 1 or 3 gives apparent sidereal time, 0 or 2 gives mean.
  return (appearent & 1) ? sidereal_time::apparent(JD) : sidereal_time::mean(JD);
}

// RA is in hours and Longitude in degrees, positive west. ParallacticAngle_JD goes through the
// same helper, so the two agree on sign and units.
double GetLocalHourAngle(double JD, double RA, double Longitude) {
  return local_hour_angle(JD, RA, Longitude);
}

void GetGeocentricRaDecl(double JD, int32_t CBODY_TYPE, CelestialBodyDetails* Geocentric,
                         int32_t bHighPrecision) {
  // The place is computed in Terrestrial Time, and the converted instant is stored in the record
  // because GetTopocentricRaDecl later reads it from there. It is stored even when the body code
  // matches nothing and the other fields stay as they were.
  const double tt = time_scales::utc_to_tt(JD);
  Geocentric->TT_JD = tt;
  const geocentric::Place p =
      geocentric::apparent(body_of(CBODY_TYPE), tt, (bHighPrecision & 1) != 0);
  if (p.model == geocentric::Model::None) return;
  Geocentric->ApparentGeocentricLongitude = p.lon_deg;
  Geocentric->ApparentGeocentricLatitude = p.lat_deg;
  Geocentric->ApparentGeocentricDistance = p.distance_au;
  Geocentric->ApparentGeocentricRA = p.ra_hours;
  Geocentric->ApparentGeocentricDeclination = p.dec_deg;
  // These three fields are written for planets alone; for the Sun and the Moon they keep the
  // caller's values. GetCbodyMagnitude takes its planet distances from the last two, so a planet's
  // record has to pass through here first.
  if (p.model == geocentric::Model::Planet) {
    Geocentric->ApparentLightTime = p.light_time_days;
    Geocentric->_DELTA_distance = p.last_delta_au;
    Geocentric->_Raw_distance = p.r_au;
  }
}

// Meeus 40.2/40.3 with the hour angle from the sidereal time at the record's TT_JD.
void GetTopocentricRaDecl(Vec2* Topocentric, CelestialBodyDetails Geocentric, double Longitude,
                          double Latitude, double Height, int32_t /*bHighPrecision*/) {
  // The record must already hold a place and its TT_JD, as filled by GetGeocentricRaDecl. Nutation
  // is evaluated at that same instant, so the sidereal time and the coordinates belong together.
  const parallax::Topocentric t = horizon::topocentric(
      Geocentric.ApparentGeocentricRA, Geocentric.ApparentGeocentricDeclination,
      Geocentric.ApparentGeocentricDistance, Geocentric.TT_JD, nutation::at(Geocentric.TT_JD),
      Longitude, Latitude, Height);
  Topocentric->X = t.ra_hours;
  Topocentric->Y = t.dec_deg;
}

void Get_Azim_Alt(double JD, Vec2 topcentric_equatorial, Vec2* Horizontal, double Longitude,
                  double Latitude, float Pressure, float Temperature) {
  // Vec2 mixes units: the input holds RA in hours and declination in degrees, as
  // GetTopocentricRaDecl writes them, and the output holds azimuth and altitude, both in degrees.
  // JD is handed on without the conversion to TT that GetGeocentricRaDecl makes.
  const horizon::Horizontal h =
      horizon::horizontal(JD, topcentric_equatorial.X, topcentric_equatorial.Y, Longitude, Latitude,
                          Pressure, Temperature);
  Horizontal->X = h.azimuth_deg;
  Horizontal->Y = h.altitude_deg;
}

// HourAngle is in hours, the unit in which ParallacticAngle_JD supplies it to the same function;
// Latitude and delta are in degrees.
double ParallacticAngle(double HourAngle, double Latitude, double delta) {
  return parallactic_angle::angle(HourAngle, Latitude, delta);
}

double ParallacticAngle_JD(double JD, double Longitude, double Latitude,
                           CelestialBodyDetails targetCbody) {
  // The record's RA and declination are used as they stand, so it should have been computed for
  // the same moment as JD.
  const double h = local_hour_angle(JD, targetCbody.ApparentGeocentricRA, Longitude);
  return parallactic_angle::angle(h, Latitude, targetCbody.ApparentGeocentricDeclination);
}

const char* CbodyToString(int32_t Cbodytype) {
  return names::body(body_of(Cbodytype));
}

const char* RiseTransitSetTypesToString(int32_t RiseSetTransitType) {
  return names::event(RiseSetTransitType);
}

// Copies each event found into a C record and publishes the array. When the search finds nothing,
// the caller gets a null pointer and a count of 0.
void GetRiseSetTimes(RiseTransSetInfo** data, int32_t* Events_count, double JD, int32_t CBODY_TYPE,
                     double Longitude, double Latitude) {
  const auto events = rise_transit_set::search(JD, body_of(CBODY_TYPE), Longitude, Latitude);
  std::vector<RiseTransSetInfo> records;
  records.reserve(events.size());
  for (const auto& e : events) {
    // The braces zero the record, so a member not assigned below goes out as 0 and not as leftover
    // memory.
    RiseTransSetInfo r{};
    r.JD_Time = e.jd;
    r.altitude = e.altitude_deg;
    r.azemith = e.azimuth_deg;
    r.RiseSetTransit_TYPE = e.type;
    records.push_back(r);
  }
  hand_out(records, data, Events_count);
}

void MoonPhasesOfTheYear(int32_t year, YearMoonPhasesData** data, int32_t* Events_count) {
  const auto table = moon_phases::year_table(year);
  // The records are created zeroed and at full length, so entry i of the table fills record i and
  // the table's order is kept.
  std::vector<YearMoonPhasesData> records(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    set_utc(records[i], table[i].utc);
    records[i].phase = table[i].phase;
  }
  hand_out(records, data, Events_count);
}

void MoonPerigeeApogeeOfTheYear(int32_t year, YearMoonPerigeeApogeeData** data,
                                int32_t* Events_count) {
  const auto table = perigee_apogee::year_table(year);
  std::vector<YearMoonPerigeeApogeeData> records(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    set_utc(records[i], table[i].utc);
    records[i].distance = table[i].distance_km;
  }
  hand_out(records, data, Events_count);
}

// Both records need RA, declination and distance filled in by GetGeocentricRaDecl. That function
// gives the Moon's distance in au too, so the two distances share one unit here.
void GetMoonIllumination(CelestialBodyDetails Sun, CelestialBodyDetails Moon, double* Magnitude,
                         double* illuminated_fraction, double* position_angle, double* phase_angle,
                         int32_t /*bHighPrecision*/) {
  const illumination::Moon m =
      illumination::moon(Sun.ApparentGeocentricRA, Sun.ApparentGeocentricDeclination,
                         Sun.ApparentGeocentricDistance, Moon.ApparentGeocentricRA,
                         Moon.ApparentGeocentricDeclination, Moon.ApparentGeocentricDistance);
  *Magnitude = m.magnitude;
  *illuminated_fraction = m.fraction;
  *position_angle = m.position_angle_deg;
  *phase_angle = m.phase_angle_deg;
}

// Takes one of three routes by body: the Moon goes to GetMoonIllumination, the Sun gets fixed
// values beside its magnitude, and the rest use the planet formulas. The two records and JD should
// describe the same moment, because Saturn's rings are computed from JD while the distances come
// from the records.
void GetCbodyMagnitude(CelestialBodyDetails SunGeocentric, CelestialBodyDetails geocentric,
                       int32_t CBODY_TYPE, double JD, double* illumenatedFraction,
                       double* PhaseAngle, double* BrightLimbPositionAngle, double* Magnitude,
                       int32_t bHighPrecision) {
  const Body body = body_of(CBODY_TYPE);
  if (body == Body::Moon) {
    // The position angle goes before the phase angle here, the reverse of this function's own
    // parameter order. All the outputs are double pointers, so a swap would compile without
    // complaint.
    GetMoonIllumination(SunGeocentric, geocentric, Magnitude, illumenatedFraction,
                        BrightLimbPositionAngle, PhaseAngle, bHighPrecision);
    return;
  }
  // BrightLimbPositionAngle is not written for the Sun and keeps the caller's value.
  if (body == Body::Sun) {
    *Magnitude = magnitudes::sun(SunGeocentric.ApparentGeocentricDistance);
    *PhaseAngle = 180.0;
    *illumenatedFraction = 1.0;
    return;
  }
  // r is the planet's distance from the Sun and delta its distance from the Earth, both from the
  // light-time passes. delta is the one that set the last light time, not the final
  // ApparentGeocentricDistance.
  const double r = geocentric._Raw_distance, delta = geocentric._DELTA_distance;
  const illumination::Planet p = illumination::planet(
      r, delta, SunGeocentric.ApparentGeocentricDistance, geocentric.ApparentGeocentricLongitude,
      geocentric.ApparentGeocentricLatitude, SunGeocentric.ApparentGeocentricLongitude,
      SunGeocentric.ApparentGeocentricLatitude);
  *BrightLimbPositionAngle = p.bright_limb_deg;
  *PhaseAngle = p.phase_angle_deg;
  *illumenatedFraction = p.fraction;
  // The ring tilt and longitude difference matter for Saturn's brightness; other bodies pass
  // zeros.
  double b = 0, du = 0;
  if (body == Body::Saturn) {
    const saturn_rings::Details rings = saturn_rings::at(JD);
    b = rings.b_deg;
    du = rings.delta_u_deg;
  }
  magnitudes::planet(body, r, delta, p.phase_angle_deg, b, du, *Magnitude);
}

// The selector decides which record type is written, so data must point to at least that many
// bytes. Longitude and Latitude are used by the topocentric Moon alone.
void GetPhysicalCbodyData(double JD, int32_t PhysicalCbody_type, void* data, double Longitude,
                          double Latitude) {
  auto write_moon = [data](const physical_moon::Details& d) {
    // Both Moon selectors share this record. The values are matched to members by position, so
    // their order must follow the struct's declaration; exchanging two doubles would still
    // compile. The same holds for each record below.
    const CAAPhysicalMoonDetails r{d.l_dash, d.b_dash, d.l_dash2, d.b_dash2, d.l, d.b, d.p};
    // memcpy writes the bytes without needing data to be typed or aligned as the record.
    std::memcpy(data, &r, sizeof r);
  };
  switch (static_cast<PhysicalCbody>(PhysicalCbody_type)) {
    case PhysicalCbody::PhysicalMoon:
      write_moon(physical_moon::geocentric(JD));
      break;
    case PhysicalCbody::PhysicalMoonTopocentric:
      write_moon(physical_moon::topocentric(JD, Longitude, Latitude));
      break;
    case PhysicalCbody::PhysicalMars: {
      const physical_mars::Details d = physical_mars::at(JD);
      const CAAPhysicalMarsDetails r{d.de, d.ds, d.w, d.p, d.x, d.k, d.q, d.d};
      std::memcpy(data, &r, sizeof r);
      break;
    }
    case PhysicalCbody::PhysicalJupiter: {
      const physical_jupiter::Details d = physical_jupiter::at(JD);
      // The two geometric central meridians come before the two apparent ones.
      const CAAPhysicalJupiterDetails r{
          d.de, d.ds, d.geometric_w1, d.geometric_w2, d.apparent_w1, d.apparent_w2, d.p};
      std::memcpy(data, &r, sizeof r);
      break;
    }
    case PhysicalCbody::SelengrophicSun: {
      const physical_moon::Sun d = physical_moon::selenographic_sun(JD);
      const CAASelenographicMoonDetails r{d.l0, d.b0, d.c0};
      std::memcpy(data, &r, sizeof r);
      break;
    }
    case PhysicalCbody::PhysicalSun: {
      const physical_sun::Details d = physical_sun::at(JD);
      const CAAPhysicalSunDetails r{d.p_deg, d.b0_deg, d.l0_deg};
      std::memcpy(data, &r, sizeof r);
      break;
    }
    case PhysicalCbody::PhysicalSaturnRings: {
      const saturn_rings::Details d = saturn_rings::at(JD);
      // b_deg and b_arcsec are different quantities, an angle in degrees and a size in arcseconds,
      // and their places in the list must not be exchanged.
      const CAASaturnRingDetails r{d.b_deg,    d.b_dash_deg,  d.p_deg,  d.a_arcsec,
                                   d.b_arcsec, d.delta_u_deg, d.u1_deg, d.u2_deg};
      std::memcpy(data, &r, sizeof r);
      break;
    }
    default:  // not a selector: nothing is written
      break;
  }
}

// The Sun from ch. 29, the Moon from ch. 53, the planets from their planetographic points; any
// other code leaves the record as passed.
void GetSubObserverSolarPoints(double JD, int32_t cbody,
                               SolarObserverProperties* SolarObserverpoints) {
  const Body body = body_of(cbody);
  if (body == Body::Sun) {
    const physical_sun::Details d = physical_sun::at(JD);
    // The sub-solar members are not written for the Sun and keep what the caller passed.
    SolarObserverpoints->SubObserverLat = d.b0_deg;
    SolarObserverpoints->SubObserverLon = d.l0_deg;
    SolarObserverpoints->PA = d.p_deg;
  } else if (body == Body::Moon) {
    const physical_moon::Details d = physical_moon::geocentric(JD);
    // The Moon needs two calculations: the first gives the point facing the Earth and the position
    // angle, the second the point facing the Sun.
    const physical_moon::Sun s = physical_moon::selenographic_sun(JD);
    SolarObserverpoints->SubObserverLat = d.b;
    SolarObserverpoints->SubObserverLon = d.l;
    SolarObserverpoints->SubSolarLat = s.b0;
    SolarObserverpoints->SubSolarLon = s.l0;
    SolarObserverpoints->PA = d.p;
  } else {
    sub_observer_points::Points p;
    // p is read only after a true return; on false the function leaves before touching the
    // caller's record.
    if (!sub_observer_points::planet(JD, body, p)) return;
    *SolarObserverpoints = {p.sub_observer_lat, p.sub_observer_lon, p.sub_solar_lat,
                            p.sub_solar_lon, p.pa};
  }
}

// Takes no pointer, as it releases the published blocks together. Arrays obtained from
// GetRiseSetTimes and the two year tables must not be read after this call.
void FreeAll(void) {
  kernel_blocks::free_all();
}

}  // extern "C"
