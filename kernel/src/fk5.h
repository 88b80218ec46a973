// Conversion of VSOP87 places to the FK5 system, Meeus 32.3.
#pragma once

namespace qoraa::fk5 {

struct Correction {
  double dlon_arcsec, dlat_arcsec;
};

// For ecliptic (lon, lat) degrees of date, t Julian centuries of TT from J2000.
Correction correction(double lon_deg, double lat_deg, double t);

}  // namespace qoraa::fk5
