// The parallactic angle, Meeus 14.1.
#pragma once

namespace qoraa::parallactic_angle {

// q in degrees for the hour angle H (hours), latitude and declination (degrees).
double angle(double hour_angle_hours, double lat_deg, double dec_deg);

}  // namespace qoraa::parallactic_angle
