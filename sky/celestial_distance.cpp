#include "sky/celestial_distance.h"

namespace qv {

// Single-precision values; the digits are their exact values.
const float CelestialDistance::Near_Far[9][2] = {
    {0.002382193924859166f, 0.0027187198866158724f},  // Moon
    {0.2635078728199005f, 1.7365511655807495f},       // Venus
    {0.5477883815765381f, 1.4534907341003418f},       // Mercury
    {0.9824469685554504f, 1.01754629611969f},         // Sun
    {0.3688339591026306f, 2.679015636444092f},        // Mars
    {3.9199249744415283f, 6.484045505523682f},        // Jupiter
    {7.968843460083008f, 11.123339653015137f},        // Saturn
    {17.258636474609375f, 21.11629867553711f},        // Uranus
    {28.790958404541016f, 31.365720748901367f},       // Neptune
};

float CelestialDistance::RateOfSizeChange(CbodyName c) {
  const float* nf = Near_Far[static_cast<int>(c) - 1];
  return 100.0f / nf[1] * (nf[1] - nf[0]);
}

}  // namespace qv
