// The rise, transit, set and twilight search, by latitude band, event kind and body.
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "QorAA.h"
#include "measurements.h"

namespace accuracy {

namespace {

using Type = RiseTransitSetDetailsType;

// A kernel record further than this from the reference event of its kind is not that event:
// it counts as a missing event (and, inside the reference's day, as an extra record). The
// search's errors are minutes; the next day's event is a day away.
constexpr double kMatchWindowDays = 0.25;

constexpr const char* kReference = "Astronomy Engine `crossings` and `extremum`";

const char* const kGroups[] = {"Sun", "Moon", "planets"};
struct Body {
  const char* name;
  CBODY code;
  int group;  // index into kGroups
};
constexpr Body kBodies[] = {{"Sun", CBODY::Sun, 0},
                            {"Moon", CBODY::Moon, 1},
                            {"Venus", CBODY::Venus, 2},
                            {"Mars", CBODY::Mars, 2},
                            {"Jupiter", CBODY::Jupiter, 2}};

// Latitude bands, north or south: the low and middle latitudes, the high ones where the Sun
// grazes the horizon in summer nights, and beyond the polar circles.
const char* const kBands[] = {"< 50°", "50°–66°", "> 66°"};
int band_of(double lat) {
  const double a = std::abs(lat);
  return a < 50 ? 0 : a <= 66 ? 1 : 2;
}

// The kinds in the order the rows are printed.
constexpr Type kKinds[] = {
    Type::Zenith,       Type::Nadir,        Type::TheMidnightSun,   Type::PolarNight,
    Type::Rise,         Type::Set,          Type::CivilDawn,        Type::CivilDusk,
    Type::NauticalDawn, Type::NauticalDusk, Type::AstronomicalDawn, Type::AstronomicalDusk};

bool sun_or_moon(CBODY b) {
  return b == CBODY::Sun || b == CBODY::Moon;
}

// The refracted altitude a crossing event passes and its direction; false for other kinds.
bool crossing_of(Type type, CBODY body, double& h0, bool& rising) {
  switch (type) {
    case Type::Rise:
      h0 = sun_or_moon(body) ? 0.05 : 0.0;
      rising = true;
      return true;
    case Type::Set:
      h0 = sun_or_moon(body) ? -0.583 : 0.0;
      rising = false;
      return true;
    case Type::CivilDawn:
    case Type::CivilDusk:
      h0 = -6;
      break;
    case Type::NauticalDawn:
    case Type::NauticalDusk:
      h0 = -12;
      break;
    case Type::AstronomicalDawn:
    case Type::AstronomicalDusk:
      h0 = -18;
      break;
    default:
      return false;
  }
  rising = type == Type::CivilDawn || type == Type::NauticalDawn || type == Type::AstronomicalDawn;
  return true;
}

bool kind_applies(Type type, CBODY body) {
  double h0;
  bool rising;
  return body == CBODY::Sun || !crossing_of(type, body, h0, rising) || type == Type::Rise ||
         type == Type::Set;
}

// The reference's answer for one kind: the event's time (NaN when the reference has none within
// its day), whether the reference can judge the kind at all, and for the polar flags whether
// the flag is due.
struct Expected {
  bool judged = true;
  double jd = NAN;
  bool flag = false;
};

// The refracted altitude of a culmination: at the extremum where the reference found one
// inside its window, else at the meridian transit.
double culmination_altitude(const Json& transit) {
  const Json& x = transit.at("extremum");
  return (x.is_null() ? transit : x).at("alt_refr_kernel_deg").get<double>();
}

Expected expected_of(Type type, CBODY code, const Json& ref, double start) {
  Expected e;
  switch (type) {
    case Type::Zenith:
    case Type::Nadir: {
      const Json& x =
          ref.at(type == Type::Zenith ? "upper_transit" : "lower_transit").at("extremum");
      // No interior extremum, or one just before the start (the Moon's can precede its transit
      // by minutes): the culmination after the start lies beyond the reference's day.
      e.judged = !x.is_null() && x.at("jd_utc").get<double>() >= start;
      if (e.judged) e.jd = x.at("jd_utc").get<double>();
      return e;
    }
    case Type::TheMidnightSun:
      e.flag = culmination_altitude(ref.at("lower_transit")) > 0;
      return e;
    case Type::PolarNight:
      e.flag = culmination_altitude(ref.at("upper_transit")) < 0;
      return e;
    default:
      break;
  }
  double h0;
  bool rising;
  crossing_of(type, code, h0, rising);
  e.judged = false;
  for (const Json& x : ref.at("crossings")) {
    if (std::abs(x.at("refracted_deg").get<double>() - h0) > 1e-9) continue;
    e.judged = true;
    const Json& r = x.at(rising ? "rising" : "setting");
    if (r.is_object()) e.jd = r.at("jd_utc").get<double>();
  }
  return e;
}

std::vector<RiseTransSetInfo> search(double jd, CBODY body, double lon_west, double lat) {
  RiseTransSetInfo* data = nullptr;
  int32_t count = 0;
  GetRiseSetTimes(&data, &count, jd, static_cast<int32_t>(body), lon_west, lat);
  std::vector<RiseTransSetInfo> out(data, data + count);
  FreeAll();
  return out;
}

}  // namespace

Section measure_rise_set(const Reference& ref) {
  Section s{
      "Rise, transit, set and twilight",
      "`GetRiseSetTimes` from each `rise_set.json` case's start moment, for the Sun, the "
      "Moon and the planets Venus, Mars and Jupiter (grouped), by the latitude of the place. "
      "Rise, set and twilight against the reference's `crossings` of the kernel's refracted "
      "thresholds (rise +0.05° and set −0.583° for the Sun and the Moon, 0° for planets, "
      "twilight −6/−12/−18°), found by Astronomy Engine within a day of the start (PyEphem "
      "agrees within 1.5 s); Zenith and Nadir against the altitude extrema (`extremum`), "
      "not the meridian transits (an extremum before the start, as the Moon's can be while "
      "its transit is after it, is not judged). TheMidnightSun and PolarNight have no time: "
      "Compared counts the cases where the flag is due and given, judged by the "
      "reference's culmination altitudes. Before start: records dated before the search's start "
      "moment (the search answers with the next events, so this should be 0). Missing: a "
      "reference event with no record of its kind within 6 h (or a flag due and not "
      "given); extra: a record within the reference's day that no reference event "
      "matches (a crossing the reference does not have, or a flag not due). Records "
      "later than the reference's day are not judged.",
      true,
      {}};
  // Rows keyed by band, body group and kind, kept in print order.
  std::map<std::tuple<int, int, int>, Row> rows;
  Row total;
  for (const Json& c : ref.file("rise_set.json").at("cases")) {
    const double start = c.at("start_jd_utc").get<double>();
    const double lat = c.at("place").at("lat_deg").get<double>();
    const double lon_west = -c.at("place").at("lon_deg_east").get<double>();
    const int band = band_of(lat);
    for (const Body& b : kBodies) {
      const Json& body_ref = c.at("bodies").at(b.name);
      const std::vector<RiseTransSetInfo> events = search(start, b.code, lon_west, lat);
      for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
        const Type type = kKinds[k];
        if (!kind_applies(type, b.code)) continue;
        Row& row = rows[{band, b.group, k}];
        const Expected want = expected_of(type, b.code, body_ref, start);
        std::vector<const RiseTransSetInfo*> given;
        for (const RiseTransSetInfo& e : events)
          if (e.RiseSetTransit_TYPE == static_cast<int32_t>(type)) given.push_back(&e);
        int before = 0;
        for (const RiseTransSetInfo* e : given)
          before += e->JD_Time < start;
        row.before_start += before;
        total.before_start += before;
        if (type == Type::TheMidnightSun || type == Type::PolarNight) {
          const bool flagged = !given.empty();
          if (want.flag && flagged) ++row.agreed, ++total.agreed;
          if (want.flag && !flagged) ++row.missing, ++total.missing;
          if (!want.flag && flagged) ++row.extra, ++total.extra;
          continue;
        }
        if (!want.judged) continue;
        bool found = false;
        for (const RiseTransSetInfo* e : given) {
          if (e->JD_Time < start) continue;
          const double dt = std::abs(e->JD_Time - want.jd);
          if (!std::isnan(want.jd) && !found && dt <= kMatchWindowDays) {
            found = true;
            row.errors.add(dt * kDaySeconds);
            total.errors.add(dt * kDaySeconds);
          } else if (e->JD_Time <= start + 1.0) {
            ++row.extra, ++total.extra;
          }
        }
        if (!std::isnan(want.jd) && !found) ++row.missing, ++total.missing;
      }
    }
  }
  for (auto& [key, row] : rows) {
    if (!row.events_seen()) continue;
    row.band = kBands[std::get<0>(key)];
    row.body = kGroups[std::get<1>(key)];
    row.quantity = RiseTransitSetTypesToString(static_cast<int32_t>(kKinds[std::get<2>(key)]));
    row.unit = "s";
    row.reference = kReference;
    s.rows.push_back(std::move(row));
  }
  total.band = "all";
  total.quantity = "all";
  total.body = "all";
  total.unit = "s";
  total.reference = kReference;
  s.rows.push_back(std::move(total));
  return s;
}

}  // namespace accuracy
