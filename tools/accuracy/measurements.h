// One measurement per group of reference files; each returns the section it prints.
// Every kernel value comes through the C interface (QorAA.h), as a program using the library
// would get it.
#pragma once

#include "error_table.h"
#include "reference.h"

namespace accuracy {

Section measure_positions(const Reference& ref);      // positions.json
Section measure_topocentric(const Reference& ref);    // topocentric.json
Section measure_sidereal_time(const Reference& ref);  // sidereal.json
Section measure_time_scales(const Reference& ref);    // deltat.json, positions.json
Section measure_calendars(const Reference& ref);      // calendars.json
Section measure_moon_phases(const Reference& ref);    // moon_phases.json
Section measure_lunar_apsides(const Reference& ref);  // lunar_apsides.json
Section measure_illumination(const Reference& ref);   // illumination.json
Section measure_rotation(const Reference& ref);       // rotation.json
Section measure_rise_set(const Reference& ref);       // rise_set.json

}  // namespace accuracy
