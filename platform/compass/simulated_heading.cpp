#include "platform/compass/simulated_heading.h"

#include <cmath>

namespace qv::platform {

SimulatedHeading::SimulatedHeading(double heading_deg) {
  set_heading_deg(heading_deg);
}

bool SimulatedHeading::set_heading_deg(double heading_deg) {
  if (!std::isfinite(heading_deg)) return false;
  double h = std::fmod(heading_deg, 360.0);
  if (h < 0) h += 360.0;
  // -0 is 0, and so is a tiny negative value that the addition rounded up to 360.
  heading_deg_ = (h == 0 || h >= 360.0) ? 0.0 : h;
  return true;
}

}  // namespace qv::platform
