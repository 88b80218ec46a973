#include "sky/shown_sky.h"

namespace qv {

CBody& ShownSky::record(int a) {
  // By body code: 1 Moon, 2 Venus, 3 Mercury, 4 Sun, 5 Mars, 6 Jupiter, 7 Saturn.
  static CBody* const by_code[] = {&Sun, &Moon, &Venus, &Mercury, &Sun, &Mars, &Jupiter, &Saturn};
  return a >= +CbodyName::Moon && a <= +CbodyName::Saturn ? *by_code[a] : Sun;
}

void ShownSky::Reset() {
  Sun = Moon = Venus = Mars = Jupiter = Mercury = Saturn = CBody();
  Longitude = Latitude = 0.00001f;
  CurrentPhysicalObject = 1;
  CurruntObserver = Observer();
}

}  // namespace qv
