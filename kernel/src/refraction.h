// Atmospheric refraction from the true altitude, Meeus 16.4 (Saemundsson).
#pragma once

namespace qoraa::refraction {

// Refraction in arcminutes at true altitude h (degrees) for pressure (mbar) and temperature
// (deg C). The altitude is clamped at -1.9006387 degrees, where the formula's tangent turns,
// and 0.0019279' makes the refraction vanish at the zenith.
double arcmin(double h_deg, double pressure_mbar, double temperature_c);

}  // namespace qoraa::refraction
