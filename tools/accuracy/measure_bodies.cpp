// What the bodies look like: illumination, magnitudes, pole position angles, the Moon's
// libration.
#include <cmath>
#include <cstring>

#include "QorAA.h"
#include "measurements.h"

namespace accuracy {

namespace {

struct Body {
  const char* name;
  CBODY code;
};
// The names serve both as row labels and as keys into each case's "bodies" object, so they must
// match the reference files' spelling.
constexpr Body kSeen[] = {{"Moon", CBODY::Moon},       {"Mercury", CBODY::Mercury},
                          {"Venus", CBODY::Venus},     {"Mars", CBODY::Mars},
                          {"Jupiter", CBODY::Jupiter}, {"Saturn", CBODY::Saturn},
                          {"Uranus", CBODY::Uranus},   {"Neptune", CBODY::Neptune}};
constexpr Body kPlanets[] = {{"Mercury", CBODY::Mercury}, {"Venus", CBODY::Venus},
                             {"Mars", CBODY::Mars},       {"Jupiter", CBODY::Jupiter},
                             {"Saturn", CBODY::Saturn},   {"Uranus", CBODY::Uranus},
                             {"Neptune", CBODY::Neptune}};

// The kernel's geocentric record of a body at a UTC Julian date. The record starts zeroed, so no
// field is indeterminate before the call.
CelestialBodyDetails place(double jd_utc, CBODY body) {
  CelestialBodyDetails d{};
  GetGeocentricRaDecl(jd_utc, static_cast<int32_t>(body), &d, 0);
  return d;
}

struct Equatorial {
  double ra_deg, dec_deg;
};

// A J2000 direction on the mean equator of date: the IAU 1976 precession angles (Meeus 21.2,
// 21.4), good to far better than the hundredths of a degree measured with it.
Equatorial precess_from_j2000(Equatorial p, double jd_tt) {
  // Julian centuries since J2000. For JD 2460676.5 this is 9131.5 / 36525 ≈ 0.25, and zeta below
  // comes to about 576.6 arcseconds, or 0.16°.
  const double t = (jd_tt - 2451545.0) / 36525.0;
  // The polynomials are in arcseconds: dividing by 3600 gives degrees, and kRad turns those into
  // radians.
  const double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) / 3600 * kRad;
  const double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) / 3600 * kRad;
  const double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) / 3600 * kRad;
  const double a0 = p.ra_deg * kRad, d0 = p.dec_deg * kRad;
  const double a = std::cos(d0) * std::sin(a0 + zeta);
  const double b =
      std::cos(theta) * std::cos(d0) * std::cos(a0 + zeta) - std::sin(theta) * std::sin(d0);
  const double c =
      std::sin(theta) * std::cos(d0) * std::cos(a0 + zeta) + std::cos(theta) * std::sin(d0);
  // The right ascension is not brought into 0 to 360°, since position_angle_deg uses it only
  // inside sines and cosines. With t = 0 all three angles vanish and the input direction comes
  // back.
  return {(std::atan2(a, b) + z) / kRad, std::asin(c) / kRad};
}

// Position angle, from the north through east, of the direction `pole` seen at `body`.
double position_angle_deg(Equatorial pole, Equatorial body) {
  const double ap = pole.ra_deg * kRad, dp = pole.dec_deg * kRad;
  const double a = body.ra_deg * kRad, d = body.dec_deg * kRad;
  return std::atan2(std::cos(dp) * std::sin(ap - a),
                    std::sin(dp) * std::cos(d) - std::cos(dp) * std::sin(d) * std::cos(ap - a)) /
         kRad;
}

}  // namespace

Section measure_illumination(const Reference& ref) {
  Section s{"Illumination and magnitudes",
            "`GetCbodyMagnitude` on the kernel's own Sun and body records at each case's UTC "
            "moment of `illumination.json`. Lit fraction and phase angle against PyEphem (the "
            "kernel's light-time-corrected geometry moves the phase angle by up to ≈0.05° for "
            "Mercury). Magnitudes against `mag_kernel_formula`: the kernel's own formulas on the "
            "reference geometry, so the error is what the kernel's geometry adds; Saturn has no "
            "such value (its ring terms need the ring record).",
            false,
            {}};
  const Json& cases = ref.file("illumination.json").at("cases");
  for (const Body& b : kSeen) {
    // Collected in loose rows first, because whether a magnitude row is needed is known only after
    // all cases have been read. Only their errors are used; the labels come from s.add.
    Row fraction, phase, magnitude;
    for (const Json& c : cases) {
      const double jd = c.at("jd_utc").get<double>();
      // The Sun and the body are taken at the same moment, since the magnitude call combines the
      // two records into one geometry.
      const CelestialBodyDetails sun = place(jd, CBODY::Sun);
      double k = 0, i = 0, limb = 0, mag = 0;
      GetCbodyMagnitude(sun, place(jd, b.code), static_cast<int32_t>(b.code), jd, &k, &i, &limb,
                        &mag, 0);
      const Json& body = c.at("bodies").at(b.name);
      const Json& pe = body.at("pyephem");
      fraction.errors.add(std::abs(k - pe.at("illuminated_fraction").get<double>()));
      // The lit fraction is a plain number and is subtracted directly; the phase angle goes
      // through the angular difference.
      phase.errors.add(std::abs(angle_diff_deg(i, pe.at("phase_angle_deg").get<double>())));
      // The value is optional per case, so a magnitude row may rest on fewer cases than the body's
      // other two rows.
      if (body.contains("mag_kernel_formula"))
        magnitude.errors.add(std::abs(mag - body.at("mag_kernel_formula").get<double>()));
    }
    s.add("illuminated fraction", b.name, "—", "PyEphem").errors = fraction.errors;
    s.add("phase angle", b.name, "deg", "PyEphem").errors = phase.errors;
    // Without this test a body that has no reference magnitude would get a row of dashes.
    if (magnitude.errors.count())
      s.add("magnitude", b.name, "mag", "`mag_kernel_formula`").errors = magnitude.errors;
  }
  return s;
}

Section measure_rotation(const Reference& ref) {
  Section s{"Rotation",
            "`rotation.json` (Astronomy Engine, the IAU/WGCCRE rotation elements; a single "
            "source). Pole position angle: `GetSubObserverSolarPoints` at the case's UTC moment, "
            "against the position angle of the reference's J2000 pole, precessed to the date, "
            "seen at the kernel's apparent place of the planet. The Moon's total libration: "
            "`GetPhysicalCbodyData(PhysicalMoon)` at the case's TT (the function takes its JD as "
            "the chapter's time scale), against the reference's geocentric libration. The prime "
            "meridians W are not compared: the kernel's Jupiter and Neptune count from other "
            "origins by design.",
            false,
            {}};
  const Json& cases = ref.file("rotation.json").at("cases");
  for (const Body& b : kPlanets) {
    Row& r = s.add("pole position angle", b.name, "deg", "Astronomy Engine pole");
    for (const Json& c : cases) {
      const double jd = c.at("jd_utc").get<double>();
      SolarObserverProperties points{};
      // The kernel is asked at the UTC moment, while the reference pole below is precessed with
      // the same case's TT, the scale precess_from_j2000 expects.
      GetSubObserverSolarPoints(jd, static_cast<int32_t>(b.code), &points);
      const CelestialBodyDetails d = place(jd, b.code);
      const Json& pole = c.at("bodies").at(b.name);
      const Equatorial pole_of_date = precess_from_j2000(
          {pole.at("pole_ra_deg").get<double>(), pole.at("pole_dec_deg").get<double>()},
          c.at("jd_tt").get<double>());
      // The kernel gives right ascension in hours, so 6 h becomes 90°; the declination is in
      // degrees already.
      const double expected = position_angle_deg(
          pole_of_date, {d.ApparentGeocentricRA * 15, d.ApparentGeocentricDeclination});
      // Plain subtraction would fail at the wrap: 350° and −10° are the same direction but differ
      // by 360.
      r.errors.add(std::abs(angle_diff_deg(points.PA, expected)));
    }
  }
  Row& lon = s.add("libration in longitude", "Moon", "deg", "Astronomy Engine");
  Row& lat = s.add("libration in latitude", "Moon", "deg", "Astronomy Engine");
  for (const Json& c : cases) {
    // The details arrive as raw bytes in an untyped buffer. Copying them into a real object avoids
    // the alignment and aliasing trouble of casting the pointer. The copy reads sizeof m bytes, so
    // the struct must fit in these 64; check this if it ever grows.
    unsigned char buffer[64];
    GetPhysicalCbodyData(c.at("jd_tt").get<double>(),
                         static_cast<int32_t>(PhysicalCbody::PhysicalMoon), buffer, 0, 0);
    CAAPhysicalMoonDetails m;
    std::memcpy(&m, buffer, sizeof m);
    const Json& lib = c.at("moon_libration");
    lon.errors.add(std::abs(angle_diff_deg(m.l, lib.at("elon_deg").get<double>())));
    // A latitude has no wrap, so plain subtraction does here, unlike for the longitude above.
    lat.errors.add(std::abs(m.b - lib.at("elat_deg").get<double>()));
  }
  return s;
}

}  // namespace accuracy
