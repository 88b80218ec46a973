/*
 * Maps body and event codes to fixed strings, with "Unknown" for a code outside either list.
 */
#include "names.h"

namespace qoraa::names {

const char* body(Body code) {
  static const char* const kNames[] = {"Moon",    "Venus",  "Mercury", "Sun",     "Mars",
                                       "Jupiter", "Saturn", "Uranus",  "Neptune", "Star"};
  if (code < Body::Moon || code > Body::Star) return "Unknown";
  // Subtracting Moon makes the index start at zero whatever value Moon has; the lookup needs the
  // codes to run without gaps in the order of the list.
  return kNames[static_cast<int>(code) - static_cast<int>(Body::Moon)];
}

const char* event(int code) {
  static const char* const kNames[] = {"NotDefined",
                                       "Rise",
                                       "Set",
                                       "Zenith",
                                       "Nadir",
                                       "Civil Dusk",
                                       "Nautical Dusk",
                                       "Astronomical Dusk",
                                       "Astronomical Dawn",
                                       "Nautical Dawn",
                                       "Civil Dawn",
                                       "The Midnight Sun",
                                       "Polar Night"};
  // The 13 names take indices 0 to 12, so a name added to the list needs this bound raised too.
  if (code < 0 || code > 12) return "Unknown";
  return kNames[code];
}

}  // namespace qoraa::names
