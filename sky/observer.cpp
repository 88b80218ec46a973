/*
 * Fills an observer record from values already computed, with no conversion or range check.
 */
#include "sky/observer.h"

namespace qv {

// Nine floats stand side by side, so two swapped arguments still compile; topocentric comes first
// here although its field is last.
Observer::Observer(engine::Vec2 topocentric, float azimuth, float altitude, float southern_hour,
                   float magnitude, float parallacticAngle, float illumenatedFraction,
                   float phaseAngle, float brightLimbPositionAngle, float localHourAngle)
    : Azimuth(azimuth),
      Altitude(altitude),
      Southern_Hour(southern_hour),
      Magnitude(magnitude),
      ParallacticAngle(parallacticAngle),
      IllumenatedFraction(illumenatedFraction),
      PhaseAngle(phaseAngle),
      BrightLimbPositionAngle(brightLimbPositionAngle),
      LocalHourAngle(localHourAngle),
      Topocentric(topocentric) {}

}  // namespace qv
