// qoraa observer and physical: what an observer sees of the bodies. observer runs the app's own
// observer records (sky/), so its numbers are the ones the app shows; physical reads the kernel's
// illumination, physical ephemerides and planetographic points directly.
#include <cstring>

#include "QorAA.h"
#include "arguments.h"
#include "commands.h"
#include "engine/core/date_time.h"
#include "sky/astro_main.h"
#include "sky/c_body.h"
#include "sky/clock_reading.h"
#include "sky/shown_sky.h"

namespace qoraa_cli {

// Puts the requested moment and place into the app's static state, then asks AstroMain for one
// body after another and makes a row of each. The options are read and checked before that state
// is touched, so a refused value leaves it as it was. The state is not restored afterwards.
Report observer(const Options& o) {
  allow_only(o, {"at", "lat", "lon"}, "observer");
  const std::string& at = required(o, "at", "observer");
  const Moment m = parse_utc(at);
  check_app_year(m.year, "--at " + at);
  const double lat = degrees_option(o, "lat", 90, "observer");
  const double lon = degrees_option(o, "lon", 180, "observer");

  // The state the app's frame leaves behind for its observer records: the place in AstroMain
  // (single precision, as the markers copy it there), the moment, the clock's reading (its local
  // date-time gives the meridian hour) and the markers' Sun (the magnitudes read it).
  using qv::AstroMain;
  // The 0 is the milliseconds: the moment is passed on in whole seconds.
  const qv::engine::DateTime t(m.year, m.month, m.day, m.hour, m.minute, m.second, 0,
                               qv::engine::DateTimeKind::Utc);
  // A float keeps about seven significant digits: 21.4225 is held as about 21.42250061, a
  // difference that the four decimals printed below do not show.
  AstroMain::Lat = static_cast<float>(lat);
  AstroMain::Lon = static_cast<float>(lon);
  AstroMain::update(t);
  // The local date-time is given the UTC moment too, so the meridian hour comes out in UTC, as the
  // key meridian_utc_hours says.
  qv::ClockReading::LocalDateTime = qv::ClockReading::UniversalDateTime = t;
  // JD is read after update has been given the moment; read earlier it could still belong to
  // another one.
  qv::ClockReading::JulianTime = AstroMain::JD;
  qv::ShownSky::Sun = AstroMain::Sun();

  Report r;
  r.text("utc", "UTC", iso(m));
  r.number("jd_utc", "JD (UTC)", AstroMain::JD, 6);
  // Prints the place back from AstroMain rather than from the options, so the report shows the
  // values the calculation was given.
  r.number("lat_deg", "Latitude", AstroMain::Lat, 4, format("%.4f deg", AstroMain::Lat));
  r.number("lon_deg_east", "Longitude (east)", AstroMain::Lon, 4,
           format("%.4f deg", AstroMain::Lon));
  // The order here must match the order of the strings passed to r.row below, since a value is
  // tied to its column by position only. The columns marked true are written into JSON as bare
  // numbers, so their strings must hold digits alone, with no unit.
  r.list("bodies", {{"body", "Body"},
                    {"azimuth_deg", "Azimuth", true},
                    {"altitude_deg", "Altitude", true},
                    {"meridian_utc_hours", "Meridian UT", true},
                    {"magnitude", "Mag", true},
                    {"parallactic_deg", "Parallactic", true},
                    {"illuminated_fraction", "Lit", true},
                    {"phase_angle_deg", "Phase angle", true},
                    {"bright_limb_deg", "Bright limb", true},
                    {"hour_angle_hours", "Hour angle", true},
                    {"ra_hours", "RA (h)", true},
                    {"dec_deg", "Dec", true}});
  // Walks the kernel's codes from the Moon to Neptune, so the rows follow those codes and not the
  // distance from the Sun. The Moon comes first, and the Sun stands among the planets.
  for (int code = +CBODY::Moon; code <= +CBODY::Neptune; ++code) {
    qv::CBody body = AstroMain::CalculateCbody(static_cast<qv::CbodyName>(code));
    const qv::Observer ob = body.observer_data();
    // The topocentric right ascension is in degrees and is divided by 15 to give hours: 180
    // degrees become 12 h. The hour angle has its own column in hours already and is printed as it
    // is.
    r.row({body.Name, format("%.4f", ob.Azimuth), format("%.4f", ob.Altitude),
           format("%.4f", ob.Southern_Hour), format("%.2f", ob.Magnitude),
           format("%.3f", ob.ParallacticAngle), format("%.4f", ob.IllumenatedFraction),
           format("%.3f", ob.PhaseAngle), format("%.3f", ob.BrightLimbPositionAngle),
           format("%.5f", ob.LocalHourAngle), format("%.6f", ob.Topocentric.x / 15.0),
           format("%.5f", ob.Topocentric.y)});
  }
  return r;
}

namespace {

// Fetches one physical record from the kernel as a typed struct. The kernel is told only the
// selector and fills raw bytes, so the caller must name the Record that belongs to that selector;
// the compiler cannot notice a wrong pair. Longitude counts positive to the west here, unlike the
// --lon option.
template <class Record>
Record physical_record(double jd, PhysicalCbody selector, double lon_west = 0, double lat = 0) {
  // Zeroed first, so that bytes the kernel does not write read as zero.
  unsigned char buffer[64] = {};  // the kernel writes up to 64 bytes
  GetPhysicalCbodyData(jd, static_cast<int32_t>(selector), buffer, lon_west, lat);
  Record record;
  // Stops the build if a record outgrows the buffer, which the copy below would otherwise read
  // past.
  static_assert(sizeof(Record) <= sizeof buffer);
  // Copying the bytes, instead of casting the buffer's address, keeps clear of the alignment and
  // aliasing rules for Record.
  std::memcpy(&record, buffer, sizeof record);
  return record;
}

// Adds an angle with the same six decimals in every output form, the unit in the table only. The
// last decimal is worth 0.0036 arcseconds.
void degrees_row(Report& r, const char* key, const char* label, double value) {
  r.number(key, label, value, 6, format("%.6f deg", value));
}

void arcsec_row(Report& r, const char* key, const char* label, double value) {
  r.number(key, label, value, 3, format("%.3f arcsec", value));
}

}  // namespace

// Builds the report in three parts: the illumination values for the chosen body, the physical
// ephemeris where the body has one, and the points under the Earth and the Sun. The keys must
// differ across the parts, because they all end up in one JSON object.
Report physical(const Options& o) {
  allow_only(o, {"body", "at", "lat", "lon", "any-year"}, "physical");
  // Created before the options are read because moment_option takes the report as an argument.
  Report r;
  const int code = body_code(required(o, "body", "physical"));
  const Moment m = moment_option(o, "at", "physical", r);
  // Either option is enough to ask for a place, and then both are read.
  const bool place = o.count("lat") || o.count("lon");
  if (place && code != +CBODY::Moon)
    throw UsageError("--lat and --lon are for the Moon's topocentric librations only");
  // The zeros are only fillers: lat and lon are used in the Moon's branch under place, and nowhere
  // else.
  const double lat = place ? degrees_option(o, "lat", 90, "physical") : 0;
  const double lon = place ? degrees_option(o, "lon", 180, "physical") : 0;
  const double jd = julian_day(m);
  CelestialBodyDetails sun{}, body{};
  // The Sun, code 4, is computed beside the body because the magnitude call below needs both
  // positions. When the body is the Sun, the two hold the same place.
  GetGeocentricRaDecl(jd, 4, &sun, 0);
  GetGeocentricRaDecl(jd, code, &body, 0);

  r.text("body", "Body", CbodyToString(code));
  r.text("utc", "UTC", iso(m));
  r.number("jd_utc", "JD (UTC)", jd, 6);

  // What the observer records use: lit fraction, phase angle, bright limb, magnitude.
  double fraction = 0, phase_angle = 0, bright_limb = 0, magnitude = 0;
  // The results come back through the four pointers, which start at zero, so a value the kernel
  // leaves unwritten has a defined content.
  GetCbodyMagnitude(sun, body, code, jd, &fraction, &phase_angle, &bright_limb, &magnitude, 0);
  r.number("illuminated_fraction", "Illuminated fraction", fraction, 6);
  degrees_row(r, "phase_angle_deg", "Phase angle", phase_angle);
  if (static_cast<CBODY>(code) !=
      CBODY::Sun)  // the Sun has no bright limb; the kernel leaves it unwritten
    degrees_row(r, "bright_limb_deg", "Bright limb position angle", bright_limb);
  r.number("magnitude", "Magnitude", magnitude, 3);

  // The physical ephemeris of the bodies that have one, evaluated at the UTC Julian Day as the
  // app passes it.
  switch (static_cast<CBODY>(code)) {
    case CBODY::Sun: {
      const auto s = physical_record<CAAPhysicalSunDetails>(jd, PhysicalCbody::PhysicalSun);
      degrees_row(r, "axis_pa_deg", "Position angle of the axis (P)", s.P);
      degrees_row(r, "b0_deg", "Heliographic latitude of the centre (B0)", s.B0);
      degrees_row(r, "l0_deg", "Heliographic longitude of the centre (L0)", s.L0);
      break;
    }
    case CBODY::Moon: {
      // The Moon needs up to three records: its librations seen from the Earth's centre, the Sun's
      // place over the lunar surface and, with a place given, the librations seen from there.
      const auto g = physical_record<CAAPhysicalMoonDetails>(jd, PhysicalCbody::PhysicalMoon);
      degrees_row(r, "optical_libration_lon_deg", "Optical libration in longitude (l')", g.ldash);
      degrees_row(r, "optical_libration_lat_deg", "Optical libration in latitude (b')", g.bdash);
      degrees_row(r, "physical_libration_lon_deg", "Physical libration in longitude (l'')",
                  g.ldash2);
      degrees_row(r, "physical_libration_lat_deg", "Physical libration in latitude (b'')",
                  g.bdash2);
      // The total libration is the sum of the optical part, which comes from the viewing geometry,
      // and the much smaller physical part, the Moon's real wobble.
      degrees_row(r, "libration_lon_deg", "Total libration in longitude (l)", g.l);
      degrees_row(r, "libration_lat_deg", "Total libration in latitude (b)", g.b);
      degrees_row(r, "axis_pa_deg", "Position angle of the axis (P)", g.P);
      const auto s =
          physical_record<CAASelenographicMoonDetails>(jd, PhysicalCbody::SelengrophicSun);
      degrees_row(r, "selenographic_sun_lon_deg", "Selenographic longitude of the Sun (l0)", s.l0);
      degrees_row(r, "selenographic_sun_lat_deg", "Selenographic latitude of the Sun (b0)", s.b0);
      // The colongitude is 90 degrees minus the Sun's selenographic longitude, brought into a full
      // circle: a longitude of 30 gives 60.
      degrees_row(r, "colongitude_deg", "Selenographic colongitude of the Sun (c0)", s.c0);
      if (place) {
        // The option counts east as positive and the kernel west, so the sign is turned: 39.8262
        // east goes in as -39.8262.
        const auto t = physical_record<CAAPhysicalMoonDetails>(
            jd, PhysicalCbody::PhysicalMoonTopocentric, -lon, lat);
        // The place is reported only here, beside the values that depend on it; the values above
        // are geocentric.
        r.number("lat_deg", "Latitude", lat, 4, format("%.4f deg", lat));
        r.number("lon_deg_east", "Longitude (east)", lon, 4, format("%.4f deg", lon));
        degrees_row(r, "topo_libration_lon_deg", "Topocentric libration in longitude", t.l);
        degrees_row(r, "topo_libration_lat_deg", "Topocentric libration in latitude", t.b);
        degrees_row(r, "topo_axis_pa_deg", "Topocentric position angle of the axis", t.P);
      }
      break;
    }
    case CBODY::Mars: {
      const auto a = physical_record<CAAPhysicalMarsDetails>(jd, PhysicalCbody::PhysicalMars);
      degrees_row(r, "earth_dec_deg", "Planetocentric declination of the Earth (DE)", a.DE);
      degrees_row(r, "sun_dec_deg", "Planetocentric declination of the Sun (DS)", a.DS);
      degrees_row(r, "central_meridian_deg", "Longitude of the central meridian (w)", a.w);
      degrees_row(r, "axis_pa_deg", "Position angle of the axis (P)", a.P);
      degrees_row(r, "defect_pa_deg", "Position angle of the greatest defect (X)", a.X);
      // Has a key of its own because illuminated_fraction is already taken by the value from the
      // magnitude call, and a JSON object should not hold one key twice.
      r.number("disc_illuminated_fraction", "Illuminated fraction of the disc (k)", a.k, 6);
      arcsec_row(r, "defect_arcsec", "Greatest defect of illumination (q)", a.q);
      arcsec_row(r, "diameter_arcsec", "Apparent diameter (d)", a.d);
      break;
    }
    case CBODY::Jupiter: {
      const auto j = physical_record<CAAPhysicalJupiterDetails>(jd, PhysicalCbody::PhysicalJupiter);
      degrees_row(r, "earth_dec_deg", "Planetocentric declination of the Earth (DE)", j.DE);
      degrees_row(r, "sun_dec_deg", "Planetocentric declination of the Sun (DS)", j.DS);
      degrees_row(r, "geometric_w1_deg", "Central meridian, system I (geometric)", j.Geometricw1);
      degrees_row(r, "geometric_w2_deg", "Central meridian, system II (geometric)", j.Geometricw2);
      degrees_row(r, "apparent_w1_deg", "Central meridian, system I (apparent)", j.Apparentw1);
      degrees_row(r, "apparent_w2_deg", "Central meridian, system II (apparent)", j.Apparentw2);
      degrees_row(r, "axis_pa_deg", "Position angle of the axis (P)", j.P);
      break;
    }
    case CBODY::Saturn: {
      // Saturn's record describes the rings and not the globe, which is why its keys start with
      // ring_.
      const auto s = physical_record<CAASaturnRingDetails>(jd, PhysicalCbody::PhysicalSaturnRings);
      degrees_row(r, "ring_earth_lat_deg", "Saturnicentric latitude of the Earth (B)", s.B);
      degrees_row(r, "ring_sun_lat_deg", "Saturnicentric latitude of the Sun (B')", s.Bdash);
      degrees_row(r, "ring_axis_pa_deg", "Position angle of the ring's minor axis (P)", s.P);
      arcsec_row(r, "ring_major_axis_arcsec", "Major axis of the outer ring (a)", s.a);
      arcsec_row(r, "ring_minor_axis_arcsec", "Minor axis of the outer ring (b)", s.b);
      degrees_row(r, "ring_delta_u_deg", "Difference of the longitudes U (DeltaU)", s.DeltaU);
      degrees_row(r, "ring_u1_deg", "Longitude of the Sun on the ring plane (U1)", s.U1);
      degrees_row(r, "ring_u2_deg", "Longitude of the Earth on the ring plane (U2)", s.U2);
      break;
    }
    // The other bodies have no record of this kind and go straight on to the points below.
    default:
      break;
  }

  // The points under the Earth and under the Sun, as the body visualiser turns its picture.
  SolarObserverProperties points{};
  // Runs for every body, so those without a physical record still get their orientation here.
  GetSubObserverSolarPoints(jd, code, &points);
  degrees_row(r, "sub_observer_lat_deg", "Sub-observer latitude", points.SubObserverLat);
  degrees_row(r, "sub_observer_lon_deg", "Sub-observer longitude", points.SubObserverLon);
  if (code != +CBODY::Sun) {  // written for the Moon and the planets only
    degrees_row(r, "sub_solar_lat_deg", "Sub-solar latitude", points.SubSolarLat);
    degrees_row(r, "sub_solar_lon_deg", "Sub-solar longitude", points.SubSolarLon);
  }
  // Kept under pole_pa_deg, apart from the axis_pa_deg that some branches above have already
  // added.
  degrees_row(r, "pole_pa_deg", "Position angle of the pole", points.PA);
  return r;
}

}  // namespace qoraa_cli
