/* QorAA.h: the C interface of the Qorvane astronomy kernel (libQorAA_DLL).
 *
 * What it does: time scales, Julian Day and calendar conversions (Gregorian, Julian, Hijri),
 * sidereal time and hour angle, apparent geocentric positions of the Sun, the Moon and the
 * planets, topocentric and horizontal coordinates, the parallactic angle, names of the codes;
 * rise/transit/set and twilight times, the year's Moon phases, perigees and apogees;
 * illumination and magnitudes, the physical ephemerides of the Sun, the Moon, Mars, Jupiter and
 * Saturn's rings, the sub-observer and sub-solar points of the Sun, the Moon and the planets.
 * What it does not do: report errors. Codes outside the enumerations leave outputs untouched
 * (except TT_JD) or name themselves "Unknown".
 *
 * Conventions: JD arguments are Julian Days on the UTC scale; longitudes are degrees positive
 * WEST of Greenwich (negate an east-positive longitude); right ascension in hours [0, 24),
 * other angles in degrees, distances in au; boolean flags are 32-bit integers, bit 0 read.
 * Records are little-endian with the byte layouts asserted below.
 *
 *   CelestialBodyDetails moon = {0};
 *   double jd = GetJulianFromGregorian(1992, 4, 12, 0, 0, 0);
 *   GetGeocentricRaDecl(jd, 1, &moon, 0);              // 1 = Moon
 *   double gast = SiderealTime(jd, 1);                 // apparent, hours
 *   printf("%s RA %.4f h\n", CbodyToString(1), moon.ApparentGeocentricRA);
 */
#ifndef QORAA_H
#define QORAA_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define QORAA_API __declspec(dllexport)
#else
#define QORAA_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */
/* Scoped 32-bit enumerations in C++, plain enumerations in C: the same values either way. */
#ifdef __cplusplus
#define QORAA_ENUM_BEGIN(name) enum class name : int32_t {
#define QORAA_ENUM_END(name) };
#define QORAA_STATIC_ASSERT static_assert
#else
#define QORAA_ENUM_BEGIN(name) typedef enum name {
#define QORAA_ENUM_END(name) } name;
#define QORAA_STATIC_ASSERT _Static_assert
#endif

/* Body codes of the kernel. */
QORAA_ENUM_BEGIN(CBODY)
  Moon = 1, Venus = 2, Mercury = 3, Sun = 4, Mars = 5,
  Jupiter = 6, Saturn = 7, Uranus = 8, Neptune = 9, Star = 10,
QORAA_ENUM_END(CBODY)

/* Event codes of a rise/transit/set record. */
QORAA_ENUM_BEGIN(RiseTransitSetDetailsType)
  NotDefined = 0, Rise = 1, Set = 2, Zenith = 3, Nadir = 4,
  CivilDusk = 5, NauticalDusk = 6, AstronomicalDusk = 7,
  AstronomicalDawn = 8, NauticalDawn = 9, CivilDawn = 10,
  TheMidnightSun = 11, PolarNight = 12,
QORAA_ENUM_END(RiseTransitSetDetailsType)

/* Selectors of the physical-ephemeris records. */
QORAA_ENUM_BEGIN(PhysicalCbody)
  PhysicalSun = 1, PhysicalMoon = 2, PhysicalMoonTopocentric = 3, PhysicalMars = 4,
  PhysicalJupiter = 5, SelengrophicSun = 6, PhysicalSaturnRings = 7,
QORAA_ENUM_END(PhysicalCbody)

/* Apparent geocentric place of a body. */
typedef struct CelestialBodyDetails {
  double ApparentGeocentricLongitude;   /* degrees, ecliptic of date */
  double ApparentGeocentricLatitude;    /* degrees */
  double ApparentGeocentricDistance;    /* au */
  double ApparentLightTime;             /* days, planets only */
  double ApparentGeocentricRA;          /* hours [0, 24) */
  double ApparentGeocentricDeclination; /* degrees */
  double TT_JD;                         /* TT Julian Day of the position */
  double _DELTA_distance;               /* planets: Earth-planet distance, last light-time pass */
  double _Raw_distance;                 /* planets: heliocentric radius vector r, au */
} CelestialBodyDetails;

typedef struct Vec2 {
  double X, Y;
} Vec2;

typedef struct Vec3 {
  double X, Y, Z;
} Vec3;

typedef struct CAACalendarDate {
  int32_t Year, Month, Day;
} CAACalendarDate;

typedef struct RiseTransSetInfo {
  double JD_Time;              /* UTC Julian Day of the event */
  double altitude;             /* refracted topocentric altitude, degrees */
  double azemith;              /* degrees from north through east */
  int32_t RiseSetTransit_TYPE; /* RiseTransitSetDetailsType */
  int32_t _padding;
} RiseTransSetInfo;

typedef struct YearMoonPhasesData {
  int32_t year, month, day, hour, minute, second; /* UTC */
  float phase;                                    /* 0, 0.25, 0.5, 0.75 */
} YearMoonPhasesData;

typedef struct YearMoonPerigeeApogeeData {
  int32_t year, month, day, hour, minute, second; /* UTC */
  float distance;                                 /* km, Earth-Moon centres */
} YearMoonPerigeeApogeeData;

typedef struct SolarObserverProperties {
  double SubObserverLat, SubObserverLon, SubSolarLat, SubSolarLon, PA;
} SolarObserverProperties;

typedef struct CAAPhysicalSunDetails {
  double P, B0, L0;
} CAAPhysicalSunDetails;

typedef struct CAAPhysicalMoonDetails {
  double ldash, bdash, ldash2, bdash2, l, b, P;
} CAAPhysicalMoonDetails;

typedef struct CAASelenographicMoonDetails {
  double l0, b0, c0;
} CAASelenographicMoonDetails;

typedef struct CAAPhysicalMarsDetails {
  double DE, DS, w, P, X, k, q, d;
} CAAPhysicalMarsDetails;

typedef struct CAAPhysicalJupiterDetails {
  double DE, DS, Geometricw1, Geometricw2, Apparentw1, Apparentw2, P;
} CAAPhysicalJupiterDetails;

typedef struct CAASaturnRingDetails {
  double B, Bdash, P, a, b, DeltaU, U1, U2;
} CAASaturnRingDetails;

/* The layouts are part of the interface: the app reads kernel arrays straight from memory. */
QORAA_STATIC_ASSERT(sizeof(int32_t) == 4 && sizeof(float) == 4 && sizeof(double) == 8, "widths");
QORAA_STATIC_ASSERT(sizeof(CelestialBodyDetails) == 72, "CelestialBodyDetails size");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, ApparentGeocentricLongitude) == 0, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, ApparentGeocentricLatitude) == 8, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, ApparentGeocentricDistance) == 16, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, ApparentLightTime) == 24, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, ApparentGeocentricRA) == 32, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, ApparentGeocentricDeclination) == 40, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, TT_JD) == 48, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, _DELTA_distance) == 56, "layout");
QORAA_STATIC_ASSERT(offsetof(CelestialBodyDetails, _Raw_distance) == 64, "layout");
QORAA_STATIC_ASSERT(sizeof(Vec2) == 16 && offsetof(Vec2, Y) == 8, "Vec2 layout");
QORAA_STATIC_ASSERT(sizeof(Vec3) == 24 && offsetof(Vec3, Z) == 16, "Vec3 layout");
QORAA_STATIC_ASSERT(sizeof(CAACalendarDate) == 12 && offsetof(CAACalendarDate, Month) == 4 &&
                        offsetof(CAACalendarDate, Day) == 8,
                    "CAACalendarDate layout");
QORAA_STATIC_ASSERT(sizeof(RiseTransSetInfo) == 32, "RiseTransSetInfo stride");
QORAA_STATIC_ASSERT(offsetof(RiseTransSetInfo, JD_Time) == 0, "layout");
QORAA_STATIC_ASSERT(offsetof(RiseTransSetInfo, altitude) == 8, "layout");
QORAA_STATIC_ASSERT(offsetof(RiseTransSetInfo, azemith) == 16, "layout");
QORAA_STATIC_ASSERT(offsetof(RiseTransSetInfo, RiseSetTransit_TYPE) == 24, "layout");
QORAA_STATIC_ASSERT(sizeof(YearMoonPhasesData) == 28, "YearMoonPhasesData stride");
QORAA_STATIC_ASSERT(offsetof(YearMoonPhasesData, month) == 4 &&
                        offsetof(YearMoonPhasesData, day) == 8 &&
                        offsetof(YearMoonPhasesData, hour) == 12 &&
                        offsetof(YearMoonPhasesData, minute) == 16 &&
                        offsetof(YearMoonPhasesData, second) == 20 &&
                        offsetof(YearMoonPhasesData, phase) == 24,
                    "YearMoonPhasesData layout");
QORAA_STATIC_ASSERT(sizeof(YearMoonPerigeeApogeeData) == 28, "YearMoonPerigeeApogeeData stride");
QORAA_STATIC_ASSERT(offsetof(YearMoonPerigeeApogeeData, month) == 4 &&
                        offsetof(YearMoonPerigeeApogeeData, day) == 8 &&
                        offsetof(YearMoonPerigeeApogeeData, hour) == 12 &&
                        offsetof(YearMoonPerigeeApogeeData, minute) == 16 &&
                        offsetof(YearMoonPerigeeApogeeData, second) == 20 &&
                        offsetof(YearMoonPerigeeApogeeData, distance) == 24,
                    "YearMoonPerigeeApogeeData layout");
QORAA_STATIC_ASSERT(sizeof(SolarObserverProperties) == 40, "SolarObserverProperties size");
QORAA_STATIC_ASSERT(sizeof(CAAPhysicalSunDetails) == 24, "CAAPhysicalSunDetails size");
QORAA_STATIC_ASSERT(sizeof(CAAPhysicalMoonDetails) == 56, "CAAPhysicalMoonDetails size");
QORAA_STATIC_ASSERT(sizeof(CAASelenographicMoonDetails) == 24, "CAASelenographicMoonDetails size");
QORAA_STATIC_ASSERT(sizeof(CAAPhysicalMarsDetails) == 64, "CAAPhysicalMarsDetails size");
QORAA_STATIC_ASSERT(sizeof(CAAPhysicalJupiterDetails) == 56, "CAAPhysicalJupiterDetails size");
QORAA_STATIC_ASSERT(sizeof(CAASaturnRingDetails) == 64, "CAASaturnRingDetails size");

/* Calendar (Meeus ch. 7). The input is read as a proleptic Gregorian date at any epoch. */
QORAA_API double GetJulianFromGregorian(int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second);
/* Gregorian date from JD 2299160.5 (1582-10-15) on, Julian-calendar date before; the second is
 * truncated, so a JD a hair before a whole second gives the second below. A NaN or infinite JD
 * gives no date (month 0); a year past int32's range, its end (also for the Hijri dates). */
QORAA_API void GetGregorianFromJulian(double JD, int32_t* year, int32_t* month, int32_t* day,
                                      int32_t* hour, int32_t* minute, int32_t* second);
/* Tabular Hijri calendar (Meeus ch. 9), in place. */
QORAA_API void GregorianToHijry(int32_t* inG_outH_year, int32_t* inG_outH_month,
                                int32_t* inG_outH_day);
QORAA_API void HijryToGregorian(int32_t* inH_outG_year, int32_t* inH_outG_month,
                                int32_t* inH_outG_day);

/* Greenwich sidereal time in hours [0, 24): mean, or apparent when bit 0 of appearent is set. */
QORAA_API double SiderealTime(double JD, int32_t appearent);
/* Local hour angle in hours, not reduced: apparent sidereal time - Longitude/15 - RA. */
QORAA_API double GetLocalHourAngle(double JD, double RA, double Longitude);

/* Apparent geocentric place of CBODY_TYPE at the UTC JD; TT_JD is always written. */
QORAA_API void GetGeocentricRaDecl(double JD, int32_t CBODY_TYPE, CelestialBodyDetails* Geocentric,
                                   int32_t bHighPrecision);
/* Topocentric RA (hours) and declination (degrees) for a place at Height metres. */
QORAA_API void GetTopocentricRaDecl(Vec2* Topocentric, CelestialBodyDetails Geocentric,
                                    double Longitude, double Latitude, double Height,
                                    int32_t bHighPrecision);
/* Azimuth (from north through east) and refracted altitude, degrees. */
QORAA_API void Get_Azim_Alt(double JD, Vec2 topcentric_equatorial, Vec2* Horizontal,
                            double Longitude, double Latitude, float Pressure, float Temperature);
/* Parallactic angle in degrees (Meeus 14.1). */
QORAA_API double ParallacticAngle(double HourAngle, double Latitude, double delta);
QORAA_API double ParallacticAngle_JD(double JD, double Longitude, double Latitude,
                                     CelestialBodyDetails targetCbody);

/* Rise, transit, set and twilight search from the UTC JD for a place (longitude positive west),
 * by sampling the refracted topocentric altitude: Zenith and Nadir first (in that order, whatever
 * their order in time), then TheMidnightSun or PolarNight, Rise, Set and, for the Sun, the dawn
 * and dusk of civil, nautical and astronomical twilight. *data is a kernel-owned block of
 * *Events_count records (NULL and 0 for a code without a position model), valid until FreeAll. */
QORAA_API void GetRiseSetTimes(RiseTransSetInfo** data, int32_t* Events_count, double JD,
                               int32_t CBODY_TYPE, double Longitude, double Latitude);
/* The Moon's principal phases (Meeus ch. 49) of the lunations k = floor((year - 2000) 12.3685)
 * up to (year + 1 - 2000) 12.3685, four per k, as UTC dates: a little wider than the year.
 * Kernel-owned block, valid until FreeAll. */
QORAA_API void MoonPhasesOfTheYear(int32_t year, YearMoonPhasesData** data, int32_t* Events_count);
/* Lunar perigees and apogees (Meeus ch. 50), alternating from a perigee, for k =
 * floor((year - 1999.97) 13.2555) up to (year + 1 - 1999.97) 13.2555, as UTC dates with the
 * Earth-Moon distance in km. Kernel-owned block, valid until FreeAll. */
QORAA_API void MoonPerigeeApogeeOfTheYear(int32_t year, YearMoonPerigeeApogeeData** data,
                                          int32_t* Events_count);

/* The Moon's magnitude (a blend by lit fraction and distance), illuminated fraction, position
 * angle of the bright limb and phase angle (degrees), from the Sun's and the Moon's records
 * (Meeus ch. 48). bHighPrecision has no effect. */
QORAA_API void GetMoonIllumination(CelestialBodyDetails Sun, CelestialBodyDetails Moon,
                                   double* Magnitude, double* illuminated_fraction,
                                   double* position_angle, double* phase_angle,
                                   int32_t bHighPrecision);
/* Illuminated fraction, phase angle, bright-limb position angle and visual magnitude of a body
 * from its record and the Sun's at the same JD: the Moon as GetMoonIllumination; the Sun 1, 180,
 * (not written), -26.74 - 5 log10 R; the planets by Meeus ch. 41 (Saturn with its rings at JD). */
QORAA_API void GetCbodyMagnitude(CelestialBodyDetails SunGeocentric,
                                 CelestialBodyDetails geocentric, int32_t CBODY_TYPE, double JD,
                                 double* illumenatedFraction, double* PhaseAngle,
                                 double* BrightLimbPositionAngle, double* Magnitude,
                                 int32_t bHighPrecision);
/* The physical record of the selector (PhysicalCbody) at JD as given, written at data (a caller
 * buffer of 64 bytes or more): PhysicalSun (Meeus ch. 29), PhysicalMoon,
 * PhysicalMoonTopocentric (longitude positive west, latitude) and SelengrophicSun (ch. 53),
 * PhysicalMars (ch. 42), PhysicalJupiter (ch. 43), PhysicalSaturnRings (ch. 45). Other
 * selectors write nothing. */
QORAA_API void GetPhysicalCbodyData(double JD, int32_t PhysicalCbody_type, void* data,
                                    double Longitude, double Latitude);

/* The points under the observer and under the Sun on a body, and the position angle of its axis
 * (degrees): the Sun (B0, L0, P of Meeus ch. 29; the sub-solar fields are not written), the Moon
 * (total librations b, l, the selenographic Sun b0, l0 and P of ch. 53) and the planets Mercury
 * to Neptune (planetographic sub-Earth and sub-solar points, longitudes in [0, 360) counted
 * against the rotation, and the pole's position angle, from Schlyter's low-precision places
 * and the IAU rotation elements, to drawing accuracy). Any other code writes nothing. */
QORAA_API void GetSubObserverSolarPoints(double JD, int32_t cbody,
                                         SolarObserverProperties* SolarObserverpoints);

/* Constant names of the codes; "Unknown" outside the enumerations. Do not free. */
QORAA_API const char* CbodyToString(int32_t Cbodytype);
QORAA_API const char* RiseTransitSetTypesToString(int32_t RiseSetTransitType);

/* Frees every block the kernel has returned and empties its list. Main thread only. */
QORAA_API void FreeAll(void);

#ifdef __cplusplus
}
#endif

/* clang-format on */

#undef QORAA_ENUM_BEGIN
#undef QORAA_ENUM_END
#undef QORAA_STATIC_ASSERT

#endif /* QORAA_H */
