/* A plain C program against QorAA.h: the header compiles as C11 and the library links and
 * answers. Exit status 0 when every check holds. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "QorAA.h"

/* Walks one Julian Day through the C interface in a single main. The jd from the calendar check
   gives the Moon's record, the record gives the topocentric place, and that place gives the
   horizontal one, so an early failure can cause later ones. A failed check is printed and counted,
   and the run goes on. */
static int failures = 0;

/* The do/while (0) wrapper makes the macro one statement that takes its own semicolon. */
#define CHECK(cond)                                                            \
  do {                                                                         \
    if (!(cond)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                              \
    }                                                                          \
  } while (0)

int main(void) {
  int32_t y, m, d, h, mi, s;
  double jd = GetJulianFromGregorian(1992, 4, 12, 0, 0, 0);
  CHECK(jd == 2448724.5);
  GetGregorianFromJulian(2451545.0, &y, &m, &d, &h, &mi, &s);
  CHECK(y == 2000 && m == 1 && d == 1 && h == 12 && mi == 0 && s == 0);

  /* The conversions work in place, so the second call starts from the Hijri date the first one
     left. */
  y = 2000, m = 1, d = 1;
  GregorianToHijry(&y, &m, &d);
  CHECK(y == 1420 && m == 9 && d == 24);
  HijryToGregorian(&y, &m, &d);
  CHECK(y == 2000 && m == 1 && d == 1);

  CelestialBodyDetails moon;
  /* Zeroed so that a call that writes nothing fails the TT_JD check instead of reading
     indeterminate values. */
  memset(&moon, 0, sizeof moon);
  GetGeocentricRaDecl(jd, Moon, &moon, 0);
  CHECK(moon.TT_JD > jd);
  /* 58 s after example 47.a (133.162655 at 0h TT), the Moon is 0.01 degree further on */
  CHECK(fabs(moon.ApparentGeocentricLongitude - 133.1727) < 0.001);
  CHECK(moon.ApparentGeocentricRA >= 0 && moon.ApparentGeocentricRA < 24);

  Vec2 topo = {0, 0};
  GetTopocentricRaDecl(&topo, moon, -46.7, 24.6, 194, 0);
  CHECK(fabs(topo.X - moon.ApparentGeocentricRA) < 0.2);
  Vec2 hz = {0, 0};
  Get_Azim_Alt(jd, topo, &hz, -46.7, 24.6, 1010.0f, 10.0f);
  CHECK(hz.X >= 0 && hz.X < 360 && hz.Y >= -90 && hz.Y <= 90);

  double gast = SiderealTime(jd, 1);
  CHECK(gast >= 0 && gast < 24);
  /* Longitude counts positive to the west: 15 degrees is 1 hour, and the right ascension takes off
     another. */
  CHECK(fabs(GetLocalHourAngle(jd, 1.0, 15.0) - (gast - 1.0 - 1.0)) < 1e-12);
  CHECK(fabs(ParallacticAngle(0, 30, 10)) < 1e-12);
  (void)ParallacticAngle_JD(jd, -46.7, 24.6, moon);

  CHECK(strcmp(CbodyToString(Neptune), "Neptune") == 0);
  CHECK(strcmp(CbodyToString(42), "Unknown") == 0);
  CHECK(strcmp(RiseTransitSetTypesToString(TheMidnightSun), "The Midnight Sun") == 0);

  /* The kernel's arrays, read at their strides. */
  RiseTransSetInfo* events = NULL;
  int32_t count = 0;
  GetRiseSetTimes(&events, &count, jd, Sun, -46.7, 24.6);
  CHECK(count == 10 && events != NULL);
  /* CHECK does not stop the run, so the null test must come first to guard the element reads. */
  CHECK(events != NULL && events[0].RiseSetTransit_TYPE == Zenith &&
        events[1].RiseSetTransit_TYPE == Nadir && events[2].RiseSetTransit_TYPE == Rise);
  YearMoonPhasesData* phases = NULL;
  MoonPhasesOfTheYear(2025, &phases, &count);
  CHECK(count == 52 && phases != NULL && phases[1].phase == 0.25f);
  YearMoonPerigeeApogeeData* apsides = NULL;
  MoonPerigeeApogeeOfTheYear(2025, &apsides, &count);
  CHECK(count > 0 && apsides != NULL && apsides[0].distance < apsides[1].distance);
  /* The second call finds the list already emptied; the three array pointers are not read after
     this point. */
  FreeAll();
  FreeAll();

  /* Sizes include padding, so a changed field that alters a record's stride shows here. */
  CHECK(sizeof(CelestialBodyDetails) == 72 && sizeof(RiseTransSetInfo) == 32 &&
        sizeof(YearMoonPhasesData) == 28 && sizeof(YearMoonPerigeeApogeeData) == 28);
  if (failures == 0) printf("QorAA C interface: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
