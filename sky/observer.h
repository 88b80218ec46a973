// What an observer sees of a body at one moment (filled by the observer computation, cached per
// frame in its CBody). All single precision, as the displays use them.
#pragma once

#include "engine/core/vec.h"

namespace qv {

struct Observer {
  float Azimuth = 0;        // degrees [0, 360) from north through east
  float Altitude = 0;       // degrees, refraction included
  float Southern_Hour = 0;  // UTC hour of today's meridian crossing [0, 24]
  float Magnitude = 0;
  float ParallacticAngle = 0;         // degrees
  float IllumenatedFraction = 0;      // 0..1
  float PhaseAngle = 0;               // degrees
  float BrightLimbPositionAngle = 0;  // degrees [0, 360)
  float LocalHourAngle = 0;           // hours, not reduced
  engine::Vec2 Topocentric;           // (RA degrees, Dec degrees) used for this observer

  Observer() = default;
  Observer(engine::Vec2 topocentric, float azimuth, float altitude, float southern_hour,
           float magnitude, float parallacticAngle, float illumenatedFraction, float phaseAngle,
           float brightLimbPositionAngle, float localHourAngle);
};

}  // namespace qv
