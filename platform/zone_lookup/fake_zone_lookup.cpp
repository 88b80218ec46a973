/*
 * Answers from boxes searched newest first, then the fallback. Zone names live once each in a
 * deque, and areas point into it.
 */
#include "platform/zone_lookup/fake_zone_lookup.h"

#include <algorithm>

namespace qv::platform {

const std::string* FakeZoneLookup::keep(std::string zone) {
  for (const std::string& t : texts_)
    if (t == zone) return &t;
  // An empty name is kept as the "no zone" answer but left out of zones().
  if (!zone.empty()) {
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), zone), zone);
  }
  // Adding at a deque's end moves no element, so pointers and views handed out earlier stay valid.
  return &texts_.emplace_back(std::move(zone));
}

void FakeZoneLookup::add_area(double south, double north, double west, double east,
                              std::string zone) {
  areas_.push_back({south, north, west, east, keep(std::move(zone))});
}

void FakeZoneLookup::set_fallback(std::string zone) {
  fallback_ = keep(std::move(zone));
}

std::string_view FakeZoneLookup::zone_at(double latitude, double longitude) const {
  calls.push_back({latitude, longitude});
  for (auto a = areas_.rbegin(); a != areas_.rend(); ++a) {
    if (latitude >= a->south && latitude <= a->north && longitude >= a->west &&
        longitude <= a->east)
      return *a->zone;
  }
  return fallback_ ? std::string_view(*fallback_) : std::string_view();
}

}  // namespace qv::platform
