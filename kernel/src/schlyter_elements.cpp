// P. Schlyter, "How to compute planetary positions" (stjarnhimlen.se): orbital elements and the
// perturbation terms of Jupiter, Saturn and Uranus.
#include "schlyter_orbits.h"

namespace qoraa::schlyter_orbits {

// Rows are indexed by Orbit, so their order must follow the enum. Each pair is the value at d = 0
// and its change per day: the mean anomaly of Mars at d = 100 is 18.6021 + 52.4021 = 71.0042. The
// first row is the Sun's orbit around the Earth, which of_date turns by 180 degrees.
const Elements kElements[kOrbitCount] = {
    // N, i, w, a, e, M
    {{0, 0},
     {0, 0},
     {282.9404, 4.70935e-5},
     {1.0, 0},
     {0.016709, -1.151e-9},
     {356.0470, 0.9856002585}},
    {{48.3313, 3.24587e-5},
     {7.0047, 5.00e-8},
     {29.1241, 1.01444e-5},
     {0.387098, 0},
     {0.205635, 5.59e-10},
     {168.6562, 4.0923344368}},
    {{76.6799, 2.46590e-5},
     {3.3946, 2.75e-8},
     {54.8910, 1.38374e-5},
     {0.723330, 0},
     {0.006773, -1.302e-9},
     {48.0052, 1.6021302244}},
    {{49.5574, 2.11081e-5},
     {1.8497, -1.78e-8},
     {286.5016, 2.92961e-5},
     {1.523688, 0},
     {0.093405, 2.516e-9},
     {18.6021, 0.5240207766}},
    {{100.4542, 2.76854e-5},
     {1.3030, -1.557e-7},
     {273.8777, 1.64505e-5},
     {5.20256, 0},
     {0.048498, 4.469e-9},
     {19.8950, 0.0830853001}},
    {{113.6634, 2.38980e-5},
     {2.4886, -1.081e-7},
     {339.3939, 2.97661e-5},
     {9.55475, 0},
     {0.055546, -9.499e-9},
     {316.9670, 0.0334442282}},
    {{74.0005, 1.3978e-5},
     {0.7733, 1.9e-8},
     {96.6612, 3.0565e-5},
     {19.18171, -1.55e-8},
     {0.047318, 7.45e-9},
     {142.5905, 0.011725806}},
    {{131.7806, 3.0173e-5},
     {1.7700, -2.55e-7},
     {272.8461, -6.027e-6},
     {30.05826, 3.313e-8},
     {0.008606, 2.15e-9},
     {260.2471, 0.005995147}},
};

namespace {

// Mj, Ms, Mu: the mean anomalies of Jupiter, Saturn and Uranus.
const Perturbation kJupiterLongitude[] = {
    {-0.332, false, 2, -5, 0, -67.6}, {-0.056, false, 2, -2, 0, 21.0},
    {0.042, false, 3, -5, 0, 21.0},   {-0.036, false, 1, -2, 0, 0.0},
    {0.022, true, 1, -1, 0, 0.0},     {0.023, false, 2, -3, 0, 52.0},
    {-0.016, false, 1, -5, 0, -69.0},
};
// The first row means 0.812 sin(2 Mj - 5 Ms - 67.6). At d = 0 the argument is -1612.645, the same
// as 187.355, which adds about -0.104 degrees.
const Perturbation kSaturnLongitude[] = {
    {0.812, false, 2, -5, 0, -67.6}, {-0.229, true, 2, -4, 0, -2.0}, {0.119, false, 1, -2, 0, -3.0},
    {0.046, false, 2, -6, 0, -69.0}, {0.014, false, 1, -3, 0, 32.0},
};
// The first row is a cosine term: at d = 0 it adds -0.020 cos(209.922), about +0.017 degrees.
const Perturbation kSaturnLatitude[] = {
    {-0.020, true, 2, -4, 0, -2.0},
    {0.018, false, 2, -6, 0, -49.0},
};
// The negative u factors bring in the mean anomaly of Uranus itself, as in Ms - 2 Mu + 6.
const Perturbation kUranusLongitude[] = {
    {0.040, false, 0, 1, -2, 6.0},
    {0.035, false, 0, 1, -3, 33.0},
    {-0.015, false, 1, 0, -1, 20.0},
};

}  // namespace

// Indexed by Orbit like kElements. Each count must equal its array's length, since the summing
// loop trusts it; a zero count means the null pointer beside it is never read.
const PerturbationSet kPerturbations[kOrbitCount] = {
    {},
    {},
    {},
    {},
    {kJupiterLongitude, 7, nullptr, 0},
    {kSaturnLongitude, 5, kSaturnLatitude, 2},
    {kUranusLongitude, 3, nullptr, 0},
    {},
};

}  // namespace qoraa::schlyter_orbits
