// A scriptable zone lookup for tests: areas (latitude and longitude boxes) with the zone each
// answers, the last added winning where they overlap, and a fallback for everywhere else (empty:
// no zone). Every question is recorded.
//
//   FakeZoneLookup fake;
//   fake.set_fallback("Etc/GMT");
//   fake.add_area(24, 25, 46, 47, "Asia/Riyadh");
//   const ZoneLookup* before = ZoneLookup::install(&fake);
//   ... code under test ...
//   EXPECT_EQ(fake.calls.size(), 1u);
//   ZoneLookup::install(before);
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/zone_lookup/zone_lookup.h"

namespace qv::platform {

class FakeZoneLookup final : public ZoneLookup {
 public:
  struct Call {
    double latitude;
    double longitude;
  };

  // Places with south <= latitude <= north and west <= longitude <= east answer `zone`.
  void add_area(double south, double north, double west, double east, std::string zone);
  // The answer outside every area.
  void set_fallback(std::string zone);

  std::string_view zone_at(double latitude, double longitude) const override;
  std::span<const std::string> zones() const override { return sorted_; }

  mutable std::vector<Call> calls;

 private:
  struct Area {
    double south, north, west, east;
    const std::string* zone;
  };
  const std::string* keep(std::string zone);

  std::deque<std::string> texts_;  // stable addresses for the views handed out
  std::vector<Area> areas_;
  const std::string* fallback_ = nullptr;
  std::vector<std::string> sorted_;
};

}  // namespace qv::platform
