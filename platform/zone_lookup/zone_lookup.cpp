#include "platform/zone_lookup/zone_lookup.h"

#include "platform/zone_lookup/grid_zone_lookup.h"

namespace qv::platform {
namespace {

const ZoneLookup* installed = nullptr;

}  // namespace

const ZoneLookup& ZoneLookup::current() {
  if (installed) return *installed;
  // Read once, on first use, for the life of the process.
  static const GridZoneLookup grid(GridZoneLookup::default_file());
  return grid;
}

const ZoneLookup* ZoneLookup::install(const ZoneLookup* lookup) {
  const ZoneLookup* before = installed;
  installed = lookup;
  return before;
}

}  // namespace qv::platform
