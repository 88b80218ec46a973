// Geocentric and topocentric places, and the horizontal transform.
#include <cmath>
#include <map>

#include "QorAA.h"
#include "measurements.h"

namespace accuracy {

namespace {

struct Body {
  const char* name;
  CBODY code;
};
// The names are also the keys into each case's "bodies" object, so they must match the reference
// files' spelling. Their order is the order of the printed rows.
constexpr Body kBodies[] = {
    {"Sun", CBODY::Sun},       {"Moon", CBODY::Moon},     {"Mercury", CBODY::Mercury},
    {"Venus", CBODY::Venus},   {"Mars", CBODY::Mars},     {"Jupiter", CBODY::Jupiter},
    {"Saturn", CBODY::Saturn}, {"Uranus", CBODY::Uranus}, {"Neptune", CBODY::Neptune}};

// The kernel's geocentric record at a UTC Julian date, used directly for the geocentric rows and
// as the input of the topocentric step. The record starts zeroed, so no field is indeterminate
// before the call.
CelestialBodyDetails place(double jd_utc, CBODY body) {
  CelestialBodyDetails d{};
  GetGeocentricRaDecl(jd_utc, static_cast<int32_t>(body), &d, 0);
  return d;
}

}  // namespace

Section measure_positions(const Reference& ref) {
  Section s{"Apparent geocentric places",
            "`GetGeocentricRaDecl` (`bHighPrecision` 0; it changes only the Sun's aberration, by "
            "under 0.1″) at each case's UTC moment of `positions.json`, against its `ref` block: "
            "DE405 where it covers the date (1960–2059), PyEphem otherwise. Place: the "
            "great-circle separation of the apparent RA/Dec of date. The Moon is compared with "
            "`kernel_mean_equinox_variant`, the true place with its longitude referred to the "
            "mean equinox of date as the kernel refers it (it lies 12–18″ from the true apparent "
            "place by construction). Distances: the Sun's is the Earth's radius vector, a "
            "planet's the light-time Δ, the Moon's the geometric centre distance; planets and the "
            "Sun only where DE405 gives them (elsewhere the reference distance is Astronomy "
            "Engine's, which misses the outer planets by up to 1e-3 au).",
            false,
            {}};
  const Json& cases = ref.file("positions.json").at("cases");
  for (const Body& b : kBodies) {
    const bool moon = b.code == CBODY::Moon;
    Row inside, outside, distance;
    // The distances keep their own source counts, because they may cover fewer cases than the
    // places do.
    std::map<std::string, int> inside_src, outside_src, dist_src;
    for (const Json& c : cases) {
      const double jd = c.at("jd_utc").get<double>();
      const CelestialBodyDetails d = place(jd, b.code);
      const Json& body = c.at("bodies").at(b.name);
      const Json& best = body.at("ref");
      // Only the Moon's angles come from the variant; its distance and source name are still read
      // from the "ref" block.
      const Json& angles = moon ? body.at("kernel_mean_equinox_variant") : best;
      // Right ascensions go in as hours and declinations as degrees. The separation comes back in
      // degrees, so 0.001° is recorded as 3.6 arcseconds.
      const double sep_arcsec =
          separation_deg(d.ApparentGeocentricRA, d.ApparentGeocentricDeclination,
                         angles.at("ra_hours").get<double>(), angles.at("dec_deg").get<double>()) *
          3600;
      const int year = year_of(c.at("utc").get<std::string>());
      const std::string src = source_name(best.at("source").get<std::string>());
      // Both end years belong to the inner range, and each case goes to exactly one of the two
      // place rows.
      if (year >= 1900 && year <= 2100) {
        inside.errors.add(sep_arcsec);
        ++inside_src[src];
      } else {
        outside.errors.add(sep_arcsec);
        ++outside_src[src];
      }
      // The Moon's error is an absolute difference in kilometres. The others are relative, in
      // parts per million, so that near and far bodies compare: 5.20001 au against 5.2 au is about
      // 1.9 ppm.
      if (moon) {
        distance.errors.add(
            std::abs(d.ApparentGeocentricDistance - best.at("dist_au").get<double>()) * kAuKm);
        ++dist_src[src];
      } else if (src == "DE405") {
        distance.errors.add(
            std::abs(d.ApparentGeocentricDistance / best.at("dist_au").get<double>() - 1) * 1e6);
        ++dist_src[src];
      }
    }
    // The Moon's angles come from the variant, not from the block that src names, so the collected
    // sources would mislabel its place rows.
    const std::string moon_ref = "`kernel_mean_equinox_variant` (Astronomy Engine)";
    Row& a =
        s.add("place, 1900–2100", b.name, "arcsec", moon ? moon_ref : sources_text(inside_src));
    a.errors = inside.errors;
    // Added even when no case falls outside the range; the row then shows 0 cases and dashes.
    Row& o = s.add("place, outside 1900–2100", b.name, "arcsec",
                   moon ? moon_ref : sources_text(outside_src));
    o.errors = outside.errors;
    Row& r = s.add("distance", b.name, moon ? "km" : "ppm", sources_text(dist_src));
    r.errors = distance.errors;
  }
  return s;
}

Section measure_topocentric(const Reference& ref) {
  Section s{"Topocentric and horizontal places",
            "Places for observers at 194 m (`topocentric.json`). Topocentric place: "
            "`GetGeocentricRaDecl` then `GetTopocentricRaDecl`, against PyEphem's topocentric "
            "apparent place (PyEphem uses its own ΔT, within 1 s of the kernel's before 2030, up "
            "to 14 s after). Horizontal: `Get_Azim_Alt` (1010 mbar, 10 °C) fed the reference's own "
            "RA/Dec, against Astronomy Engine's azimuth and `alt_refr_kernel_formula_deg` (the "
            "kernel's refraction formula on the reference's geometric altitude): the transform "
            "and the refraction alone.",
            false,
            {}};
  const Json& cases = ref.file("topocentric.json").at("cases");
  const Body bodies[] = {{"Sun", CBODY::Sun}, {"Moon", CBODY::Moon}, {"Venus", CBODY::Venus}};
  // Shared by all three bodies, so each case adds three samples. Their rows can be added only
  // after the body loop has finished.
  Row az, alt;
  for (const Body& b : bodies) {
    Row& r = s.add("topocentric place", b.name, "arcsec", "PyEphem");
    if (b.code == CBODY::Moon) {
      r.note =
          "includes the kernel's mean-equinox longitude (≤ 17″) and parallax hour angle taken "
          "from the sidereal time at TT (≤ 20″)";
    }
    for (const Json& c : cases) {
      const Json& p = c.at("place");
      const double jd = c.at("jd_utc").get<double>();
      // The kernel counts longitude positive to the west and the file to the east, so 30° east
      // becomes −30. The same value must go to both kernel calls below.
      const double lon_west = -p.at("lon_deg_east").get<double>(),
                   lat = p.at("lat_deg").get<double>();
      const CelestialBodyDetails geo = place(jd, b.code);
      Vec2 topo{};
      // Works on the kernel's own geocentric record, so errors of that place carry over into this
      // row.
      GetTopocentricRaDecl(&topo, geo, lon_west, lat, p.at("height_m").get<double>(), 0);
      const Json& body = c.at("bodies").at(b.name);
      const Json& pe = body.at("pyephem");
      // In topo, X is the right ascension in hours and Y the declination in degrees; in hz below,
      // X is the azimuth and Y the altitude, both in degrees.
      r.errors.add(separation_deg(topo.X, topo.Y, pe.at("ra_hours").get<double>(),
                                  pe.at("dec_deg").get<double>()) *
                   3600);
      Vec2 hz{};
      // Fed with the reference's coordinates instead of geo or topo, so the kernel's errors of
      // place stay out of the azimuth and altitude rows.
      Get_Azim_Alt(jd, Vec2{body.at("ra_hours").get<double>(), body.at("dec_deg").get<double>()},
                   &hz, lon_west, lat, 1010.0f, 10.0f);
      const double ref_alt = body.at("alt_deg").get<double>();
      // The cosine turns a difference in azimuth into an arc on the sky. At 60° altitude 0.01° of
      // azimuth is 36 arcseconds but counts as 18; without it, bodies near the zenith would
      // dominate the worst value.
      az.errors.add(std::abs(angle_diff_deg(hz.X, body.at("az_deg").get<double>())) *
                    std::cos(ref_alt * kRad) * 3600);
      // Altitudes do not wrap, so they are subtracted directly and only scaled to arcseconds.
      alt.errors.add(std::abs(hz.Y - body.at("alt_refr_kernel_formula_deg").get<double>()) * 3600);
    }
  }
  Row& a = s.add("azimuth × cos(altitude)", "Sun, Moon, Venus", "arcsec", "Astronomy Engine");
  a.errors = az.errors;
  Row& h =
      s.add("refracted altitude", "Sun, Moon, Venus", "arcsec", "`alt_refr_kernel_formula_deg`");
  h.errors = alt.errors;
  return s;
}

}  // namespace accuracy
