#include "rise_transit_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "angles.h"
#include "delta_t.h"
#include "fast_trig.h"
#include "geocentric.h"
#include "horizon.h"
#include "moon.h"
#include "nutation.h"
#include "sidereal_time.h"
#include "sun.h"
#include "time_scales.h"
#include "vsop87.h"

namespace qoraa::rise_transit_set {
namespace {

constexpr double kHeightM = 194.0;
constexpr double kInitialStep = 0.05;      // day
constexpr int kIterations = 100;           // samples per walk
constexpr double kCulminationGap = 0.001;  // day, start of the second culmination walk
constexpr double kNoSample = -10000.0;     // altitude sentinel: no previous sample
// The crossing tolerance as the app has always stored it, a single-precision 0.01.
constexpr double kTolerance = static_cast<double>(0.01f);

struct Sample {
  double azimuth, altitude;
};

// SampleHorizontal: the apparent place at t (low precision), its topocentric correction for the
// place at 194 m with the sidereal time at the place's TT, then azimuth and refracted altitude at
// t with the refraction scale 1 (1010 mbar, 10 degrees C). The sample is a pure function of t, so
// a moment asked for again within one search (the frozen tail of a culmination walk, the shared
// first steps of the crossing walks that start from the same culmination) is looked up.
class Sampler {
 public:
  Sampler(Body body, double lon_west, double lat, Cost* cost)
      : body_(body), site_(horizon::site(lon_west, lat, kHeightM)), cost_(cost), memo_(memo()) {
    if (++memo_.generation == 0) {  // wrapped: no slot may look filled by an earlier search
      for (Slot& slot : memo_.slots)
        slot.generation = 0;
      memo_.generation = 1;
    }
  }

  Sample at(double t) {
    if (cost_) ++cost_->samples;
    const double key = t + 0.0;  // -0 and +0 are one moment
    std::uint64_t bits;
    std::memcpy(&bits, &key, sizeof bits);
    std::size_t i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kMemoBits));
    while (memo_.slots[i].generation == memo_.generation) {
      if (memo_.slots[i].t == key) return memo_.slots[i].sample;
      i = (i + 1) & (kMemoSlots - 1);
    }
    if (cost_) ++cost_->computed;
    const Sample sample = compute(t);
    if (key == key) memo_.slots[i] = {key, memo_.generation, sample};  // a NaN matches nothing
    return sample;
  }

 private:
  // The series of the nutation, the Moon and the Earth are evaluated once per neighbourhood
  // and turned to each nearby moment by angle addition (exact to a few 1e-16): a walk's samples
  // crowd together, and these series are most of a sample's cost.
  Sample compute(double t) {
    if (!year_.contains(t)) year_ = delta_t::year_span(t);
    const double tt = time_scales::utc_to_tt(t, year_);
    if (!nutation_ || !nutation_->covers(tt) || !nutation_->covers(t)) nutation_.emplace(tt);
    nutation::Nutation n, n_utc;
    nutation_->at(tt, t, n, n_utc);
    // The direction as the unit vector of the equator of date: the Moon's straight from its
    // ecliptic place (13.3 and 13.4 are this rotation by the obliquity), the others' from RA and
    // Dec. All the sines and cosines a sample needs before its last two angles, in one pass.
    const double theta_tt = sidereal_time::apparent(tt, n);
    const double theta = sidereal_time::apparent(t, n_utc);
    double x[5], sx[5], cx[5];
    x[0] = horizon::lst_angle(theta_tt, site_);
    x[1] = horizon::turn_angle(theta_tt, theta);
    double u[3], distance_au;
    if (body_ == Body::Moon) {
      if (!moon_ || !moon_->covers(tt)) moon_.emplace(tt);
      const moon::Place m = moon_->at(tt);
      x[2] = m.lon_deg * kDegToRad;
      x[3] = m.lat_deg * kDegToRad;
      x[4] = n.true_eps_deg * kDegToRad;
      trig::sin_cos(x, sx, cx, 5);
      const double sl = sx[2], cl = cx[2], sb = sx[3], cb = cx[3], se = sx[4], ce = cx[4];
      u[0] = cb * cl;
      u[1] = cb * sl * ce - sb * se;
      u[2] = cb * sl * se + sb * ce;
      distance_au = geocentric::from_moon_distance(m);
    } else {
      geocentric::Place p;
      if (body_ == Body::Sun) {
        const double tau = (tt - 2451545.0) / 365250.0;
        if (!earth_ || std::abs(tau - earth_tau0_) * vsop87::kEarth.max_frequency > 0.01) {
          earth_ = std::make_unique<vsop87::Evaluation>(vsop87::kEarth, tau);
          earth_tau0_ = tau;
        }
        p = geocentric::from_sun(sun::from_earth(earth_->at(tau), tt, false, n));
      } else {
        p = geocentric::apparent(body_, tt, false, n);
      }
      x[2] = p.ra_hours * 15.0 * kDegToRad;
      x[3] = p.dec_deg * kDegToRad;
      trig::sin_cos(x, sx, cx, 4);
      u[0] = cx[3] * cx[2];
      u[1] = cx[3] * sx[2];
      u[2] = sx[3];
      distance_au = p.distance_au;
    }
    const horizon::Turns turns{sx[0], cx[0], sx[1], cx[1]};
    const horizon::Horizontal h =
        horizon::horizontal_of_direction(u[0], u[1], u[2], distance_au, turns, site_, 1010.0, 10.0);
    return {h.azimuth_deg, h.altitude_deg};
  }

  // The moments sampled in this search: an open-addressed table per thread, twice the most
  // samples a search can ask for (ten walks of 100 and the start), its slots filled in this search
  // those of the current generation.
  static constexpr int kMemoBits = 11;
  static constexpr std::size_t kMemoSlots = std::size_t{1} << kMemoBits;
  static_assert(kMemoSlots >= 2 * (10 * kIterations + 3));
  struct Slot {
    double t;
    std::uint32_t generation;
    Sample sample;
  };
  struct Memo {
    std::uint32_t generation = 0;
    Slot slots[kMemoSlots] = {};
  };
  static Memo& memo() {
    thread_local Memo m;
    return m;
  }

  Body body_;
  horizon::Site site_;
  Cost* cost_;
  Memo& memo_;
  std::optional<nutation::Evaluation> nutation_;
  std::optional<moon::Evaluation> moon_;
  std::unique_ptr<vsop87::Evaluation> earth_;
  double earth_tau0_ = 0;
  delta_t::YearSpan year_{0, 0, 0, 0, 0};  // contains nothing until the first sample
};

struct Culmination {
  bool found;
  Event event;
};

// Upper culmination: altitude a lies above b; lower: below.
bool beyond(bool upper, double a, double b) {
  return upper ? a > b : a < b;
}

// The altitude one step after t0 already lies short of the one at t0 (alt0): either the sought
// extremum lies inside that first step, or the body has been moving away from it since before
// t0. Samples at equal distances either side of t0, closer each time, tell which: the first
// that lies beyond alt0 is on the side of the extremum. Flat to the last bit either side, the
// extremum is t0 itself.
bool extremum_in_first_step(Sampler& sampler, bool upper, double t0, double alt0) {
  for (double d = kInitialStep / 2; t0 + d > t0 && t0 - d < t0; d *= 0.5) {
    if (beyond(upper, sampler.at(t0 + d).altitude, alt0)) return true;
    if (beyond(upper, sampler.at(t0 - d).altitude, alt0)) return false;
  }
  return true;
}

// FindCulmination: walk from t0 with a 0.05-day step; each time the altitude turns away from
// the sought extremum, halve the step and reverse. Found means the first extremum at or after
// t0, also one inside the first step. Not found (the body has been moving away from it since
// before t0), the event holds the first sample, the best estimate the walk has of an extremum
// it started beside, for the caller that has no other walk to make.
Culmination find_culmination(Sampler& sampler, bool upper, double t0) {
  const int type = upper ? kZenith : kNadir;
  double t = t0;
  double step = kInitialStep;
  bool forward = true;
  double previous = kNoSample;
  Sample first{};
  Sample s{};
  for (int i = 0; i < kIterations; ++i) {
    s = sampler.at(t);
    if (i == 0) first = s;
    if (previous != kNoSample && beyond(upper, previous, s.altitude)) {
      if (i == 1 && !extremum_in_first_step(sampler, upper, t0, first.altitude)) {
        return {false, {t0, first.altitude, first.azimuth, type}};
      }
      step *= 0.5;
      forward = !forward;
    }
    previous = s.altitude;
    t = forward ? t + step : t - step;
  }
  // An extremum within rounding of t0 may converge a hair before it.
  return {true, {std::max(t, t0), s.altitude, s.azimuth, type}};
}

// FindCrossing: the first time after the search's start `jd` at which the altitude passes h0
// going up (rising) or down (setting). A rise walks back from the upper culmination when the
// body is below h0 and climbing toward it, otherwise forward from the lower one; a set
// symmetrically. The step halves and the walk turns at each pass through h0; it stops at a sample
// within the tolerance of h0 that is not before jd. Samples close in on the crossing from both
// sides, so when the crossing lies just after jd a sample after it ends the walk, not one
// within the tolerance a moment before jd. A walk that has not stopped after 100 samples found
// no crossing: there is nothing to report.
std::optional<Event> find_crossing(Sampler& sampler, const Event& z, const Event& n, int type,
                                   bool setting, double jd, double alt0, double h0) {
  const double a = setting ? n.jd : z.jd;
  const double b = setting ? z.jd : n.jd;
  const bool c = setting ? alt0 <= h0 : alt0 >= h0;
  bool forward = a < b ? c : true;
  double t = forward ? b : a;
  double step = kInitialStep;
  double previous = kNoSample;
  // Forward from the earlier culmination b, the crossing lies before the later one, a. A sample
  // past a that has still not passed h0 means the body stayed beyond h0 for less than a step
  // around a (a grazes h0) and the walk stepped over that time: it walks back from a instead.
  bool bounded = a > b;
  for (int i = 0; i < kIterations; ++i) {
    const Sample s = sampler.at(t);
    bool passed = false;
    if (previous != kNoSample) {
      if (t >= jd && std::abs(h0 - s.altitude) < kTolerance) {
        return Event{t, s.altitude, s.azimuth, type};
      }
      const bool went_up = previous < h0 && s.altitude > h0;
      const bool went_down = previous > h0 && s.altitude < h0;
      // Setting: passing down while going forward, or up while going back, means the walk has
      // stepped over h0; rising the other way round.
      passed = setting ? (forward ? went_down : went_up) : (forward ? went_up : went_down);
    }
    if (passed) {
      step *= 0.5;
      forward = !forward;
      bounded = false;
    } else if (bounded && t > a) {
      bounded = false;
      t = a;
      forward = false;
      previous = kNoSample;
      continue;
    }
    t = forward ? t + step : t - step;
    previous = s.altitude;
  }
  return std::nullopt;
}

// x rounded to single precision. Through a volatile float: GCC 12's SLP vectoriser at -O2/-O3
// pairs the two narrowings of the place and drops them (seen on x86-64), which would leave the
// search in double precision.
double to_single(double x) {
  volatile float f = static_cast<float>(x);
  return f;
}

struct Twilight {
  double h0;
  int dawn, dusk;
};
constexpr Twilight kTwilights[] = {
    {-6.0, kCivilDawn, kCivilDusk},
    {-12.0, kNauticalDawn, kNauticalDusk},
    {-18.0, kAstronomicalDawn, kAstronomicalDusk},
};

}  // namespace

std::vector<Event> search(double jd, Body body, double lon_west_deg, double lat_deg, Cost* cost) {
  std::vector<Event> events;
  if (!geocentric::has_model(body)) return events;
  // The place in single precision for the whole search, as the app has always searched.
  const double lon = to_single(lon_west_deg);
  const double lat = to_single(lat_deg);
  Sampler sampler(body, lon, lat, cost);

  // The first upper and the first lower culmination after jd, whichever comes first.
  Event z{}, n{};
  const Culmination upper = find_culmination(sampler, true, jd);
  if (upper.found) {
    z = upper.event;
    // Climbing at jd may still follow a lower culmination inside the first step; the walk from
    // jd finds it (usually it turns at once and places the lower culmination before jd).
    const Culmination lower = find_culmination(sampler, false, jd);
    n = lower.found && lower.event.jd < z.jd
            ? lower.event
            : find_culmination(sampler, false, z.jd + kCulminationGap).event;
  } else {  // descending at jd: the lower culmination comes first
    n = find_culmination(sampler, false, jd).event;
    z = find_culmination(sampler, true, n.jd + kCulminationGap).event;
  }
  events.push_back(z);
  events.push_back(n);

  const Sample now = sampler.at(jd);
  if (n.altitude_deg > 0) events.push_back({jd, now.altitude, now.azimuth, kTheMidnightSun});
  if (z.altitude_deg < 0) events.push_back({jd, now.altitude, now.azimuth, kPolarNight});

  // A crossing exists only where the altitude passes h0 between the culminations, and is
  // reported only where its walk stopped at h0.
  const auto add_crossing = [&](int type, bool setting, double h0) {
    if (!(z.altitude_deg > h0 && n.altitude_deg < h0)) return;
    if (const std::optional<Event> e =
            find_crossing(sampler, z, n, type, setting, jd, now.altitude, h0)) {
      events.push_back(*e);
    }
  };
  const bool sun_or_moon = body == Body::Sun || body == Body::Moon;
  add_crossing(kRise, false, sun_or_moon ? 0.05 : 0.0);
  add_crossing(kSet, true, sun_or_moon ? -0.583 : 0.0);
  if (body == Body::Sun) {
    for (const Twilight& tw : kTwilights) {
      add_crossing(tw.dawn, false, tw.h0);
      add_crossing(tw.dusk, true, tw.h0);
    }
  }
  return events;
}

}  // namespace qoraa::rise_transit_set
