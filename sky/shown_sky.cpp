#include "sky/shown_sky.h"

namespace qv {

CBody& ShownSky::record(int a) {
  switch (static_cast<CbodyName>(a)) {
    case CbodyName::Moon:
      return Moon;
    case CbodyName::Venus:
      return Venus;
    case CbodyName::Mercury:
      return Mercury;
    case CbodyName::Mars:
      return Mars;
    case CbodyName::Jupiter:
      return Jupiter;
    case CbodyName::Saturn:
      return Saturn;
    default:
      return Sun;
  }
}

void ShownSky::Reset() {
  Sun = Moon = Venus = Mars = Jupiter = Mercury = Saturn = CBody();
  Longitude = Latitude = 0.00001f;
  CurrentPhysicalObject = 1;
  CurruntObserver = Observer();
}

}  // namespace qv
