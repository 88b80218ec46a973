// QorAA: the app's door to the astronomy kernel (libQorAA_DLL).
//
// What it does: declares the kernel's functions under their kernel names with C++ parameter
// types (out parameters as references, flags as bool), nests the kernel's enumerations and
// records, and adds the coordinate, name and angle helpers the map and the windows use.
// What it does not do: validate inputs, or keep any state.
//
//   QorAA::CelestialBodyDetails moon{};
//   QorAA::GetGeocentricRaDecl(jd, static_cast<int>(QorAA::CBODY::Moon), moon, false);
//   double gst = QorAA::SiderealTime(jd, true);
//   QorAA::Vec2 sub_point = QorAA::Equatorial2Geographic(gst, moon.ApparentGeocentricRA,
//                                                        moon.ApparentGeocentricDeclination);
//
// Longitudes handed to the kernel are positive WEST: pass the negation of the app's east-positive
// longitude.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "QorAA.h"

namespace qv {

class QorAA {
 public:
  // The kernel library's name as the declarations name it.
  static constexpr const char* bll_name = "QorAA_DLL";

  using CBODY = ::CBODY;
  using RiseTransitSetDetailsType = ::RiseTransitSetDetailsType;
  using PhysicalCbody = ::PhysicalCbody;
  using CAACalendarDate = ::CAACalendarDate;
  using Vec2 = ::Vec2;
  using Vec3 = ::Vec3;
  using YearMoonPhasesData = ::YearMoonPhasesData;
  using YearMoonPerigeeApogeeData = ::YearMoonPerigeeApogeeData;
  using CelestialBodyDetails = ::CelestialBodyDetails;
  using RiseTransSetInfo = ::RiseTransSetInfo;
  using CAAPhysicalSunDetails = ::CAAPhysicalSunDetails;
  using CAAPhysicalMoonDetails = ::CAAPhysicalMoonDetails;
  using CAASelenographicMoonDetails = ::CAASelenographicMoonDetails;
  using CAAPhysicalMarsDetails = ::CAAPhysicalMarsDetails;
  using CAAPhysicalJupiterDetails = ::CAAPhysicalJupiterDetails;
  using CAASaturnRingDetails = ::CAASaturnRingDetails;
  using SolarObserverProperties = ::SolarObserverProperties;

  // Angle and distance constants, and degree/minute/second conversion.
  class Conversion {
   public:
    static constexpr double _PI = 3.141592653589793;
    static constexpr double DegreesToRadians = 0.017453292519943295;
    static constexpr double RadiansToDegrees = 57.29577951308232;
    static constexpr double RadiansToHours = 3.819718634205488;
    static constexpr double HoursToRadians = 0.26179938779914946;
    static constexpr double HoursToDegrees = 15.0;
    static constexpr double DegreesToHours = 0.06666666666666667;
    static constexpr double AstronomicalUnitToKm = 149597871.0;
    static constexpr double KmToAstronomicalUnit = 6.6845871088633344e-09;

    // Whole degrees carrying the sign (-0 for angles in (-1, 0] and for 0), minutes and seconds
    // truncated and never negative: -0.5 gives -0, 30, 0.
    static void DecimalToDMS(double angle_deci, double& Degree, double& Minut, double& Second);
    // Degrees + Minutes/60 + Seconds/3600, whatever the sign of Degrees.
    static double DMSToDegrees(double Degrees, double Minutes, double Seconds);
  };

  // Kernel declarations.
  static void FreeAll() { ::FreeAll(); }
  static const char* CbodyToString(int Cbodytype) { return ::CbodyToString(Cbodytype); }
  static const char* RiseTransitSetTypesToString(int RiseSetTransitType) {
    return ::RiseTransitSetTypesToString(RiseSetTransitType);
  }
  static void GetGeocentricRaDecl(double JD, int CBODY_TYPE, CelestialBodyDetails& Geocentric,
                                  bool bHighPrecision) {
    ::GetGeocentricRaDecl(JD, CBODY_TYPE, &Geocentric, bHighPrecision ? 1 : 0);
  }
  static void GetTopocentricRaDecl(Vec2& Topocentric, CelestialBodyDetails Geocentric,
                                   double Longitude, double Latitude, double Height,
                                   bool bHighPrecision) {
    ::GetTopocentricRaDecl(&Topocentric, Geocentric, Longitude, Latitude, Height,
                           bHighPrecision ? 1 : 0);
  }
  static double GetJulianFromGregorian(int year, int month, int day, int hour, int minute,
                                       int second) {
    return ::GetJulianFromGregorian(year, month, day, hour, minute, second);
  }
  static void GetGregorianFromJulian(double JD, int& year, int& month, int& day, int& hour,
                                     int& minute, int& second) {
    ::GetGregorianFromJulian(JD, &year, &month, &day, &hour, &minute, &second);
  }
  static void Get_Azim_Alt(double JD, Vec2 topcentric_equatorial, Vec2& Horizontal,
                           double Longitude, double Latitude, float Pressure, float Temperature) {
    ::Get_Azim_Alt(JD, topcentric_equatorial, &Horizontal, Longitude, Latitude, Pressure,
                   Temperature);
  }
  static void GregorianToHijry(int& inG_outH_year, int& inG_outH_month, int& inG_outH_day) {
    ::GregorianToHijry(&inG_outH_year, &inG_outH_month, &inG_outH_day);
  }
  static void HijryToGregorian(int& inH_outG_year, int& inH_outG_month, int& inH_outG_day) {
    ::HijryToGregorian(&inH_outG_year, &inH_outG_month, &inH_outG_day);
  }
  static double GetLocalHourAngle(double JD, double RA, double Longitude) {
    return ::GetLocalHourAngle(JD, RA, Longitude);
  }
  static double SiderealTime(double JD, bool appearent) {
    return ::SiderealTime(JD, appearent ? 1 : 0);
  }
  static double ParallacticAngle(double HourAngle, double Latitude, double delta) {
    return ::ParallacticAngle(HourAngle, Latitude, delta);
  }
  static double ParallacticAngle_JD(double JD, double Longitude, double Latitude,
                                    CelestialBodyDetails targetCbody) {
    return ::ParallacticAngle_JD(JD, Longitude, Latitude, targetCbody);
  }

  // Array functions: the block belongs to the kernel until FreeAll.
  static void GetRiseSetTimes(RiseTransSetInfo*& data, int& Events_count, double JD, int CBODY_TYPE,
                              double Longitude, double Latitude) {
    ::GetRiseSetTimes(&data, &Events_count, JD, CBODY_TYPE, Longitude, Latitude);
  }
  static void MoonPhasesOfTheYear(int year, YearMoonPhasesData*& data, int& Events_count) {
    ::MoonPhasesOfTheYear(year, &data, &Events_count);
  }
  static void MoonPerigeeApogeeOfTheYear(int year, YearMoonPerigeeApogeeData*& data,
                                         int& Events_count) {
    ::MoonPerigeeApogeeOfTheYear(year, &data, &Events_count);
  }
  // Illumination and brightness (the record of the body and the Sun's at the same JD).
  static void GetMoonIllumination(CelestialBodyDetails Sun, CelestialBodyDetails Moon,
                                  double& Magnitude, double& illuminated_fraction,
                                  double& position_angle, double& phase_angle,
                                  bool bHighPrecision) {
    ::GetMoonIllumination(Sun, Moon, &Magnitude, &illuminated_fraction, &position_angle,
                          &phase_angle, bHighPrecision ? 1 : 0);
  }
  static void GetCbodyMagnitude(CelestialBodyDetails SunGeocentric, CelestialBodyDetails geocentric,
                                int CBODY_TYPE, double JD, double& illumenatedFraction,
                                double& PhaseAngle, double& BrightLimbPositionAngle,
                                double& Magnitude, bool bHighPrecision) {
    ::GetCbodyMagnitude(SunGeocentric, geocentric, CBODY_TYPE, JD, &illumenatedFraction,
                        &PhaseAngle, &BrightLimbPositionAngle, &Magnitude, bHighPrecision ? 1 : 0);
  }
  static void GetSubObserverSolarPoints(double JD, int cbody,
                                        SolarObserverProperties& SolarObserverpoints) {
    ::GetSubObserverSolarPoints(JD, cbody, &SolarObserverpoints);
  }
  // The physical-ephemeris record of the selector into the caller's buffer (at least 64 bytes).
  static void GetPhysicalCbodyData(double JD, int PhysicalCbody_type, void* data, double Longitude,
                                   double Latitude) {
    ::GetPhysicalCbodyData(JD, PhysicalCbody_type, data, Longitude, Latitude);
  }

  // Copies of the kernel's arrays: each replaces the caller's list with a new one holding the
  // records in kernel order, read at the kernel's stride. They do not call FreeAll; the caller
  // does once it has the list.
  static void GetMoonPhasesYearData(std::vector<YearMoonPhasesData>& ymd, int year);
  static void GetMoonSizesYearData(std::vector<YearMoonPerigeeApogeeData>& ymd, int year);
  static void GetRiseTransitSetData(std::vector<RiseTransSetInfo>& rts, double jd, int Cbody_Type,
                                    double Longitude, double Latitude);

  // The physical record T of the selector for (Jd, place), read from the caller's buffer pdata
  // (64 bytes or more). T must match the selector: CAAPhysicalSunDetails for PhysicalSun, ...
  template <class T>
  static T GetCbodyPhysicalDescriptions(void*& pdata, int physicalCbody, double Jd, float Longitude,
                                        float Latitude) {
    static_assert(sizeof(T) <= 64, "the physical buffer holds 64 bytes");
    GetPhysicalCbodyData(Jd, physicalCbody, pdata, Longitude, Latitude);
    T out;
    std::memcpy(&out, pdata, sizeof(T));
    return out;
  }

  // Local sidereal time in hours for an east-positive longitude; not reduced to [0, 24).
  static double LocalSiderealTime(double GreenwitchSiderealTime, float Longitude);
  // Sub-point of (ra hours, decl degrees): X = Greenwich hour angle in degrees (the longitude
  // positive WEST), folded only above 180, so X lies in (-360, 180]; Y = decl.
  static Vec2 Equatorial2Geographic(double GreenwitchSiderealTime, double ra, double decl);
  // The (RA hours in [0, 24), Dec) whose sub-point is the map point (west-positive longitude).
  static Vec2 Geographic2Equatorial(double GreenwitchSiderealTime, double longitude,
                                    double latitude);

  static std::string CbodyToSrting(int Cbodytype) { return CbodyToString(Cbodytype); }
  static std::string RiseSetEventsToSrting(int RiseSetType) {
    return RiseTransitSetTypesToString(RiseSetType);
  }
};

}  // namespace qv
