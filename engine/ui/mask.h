// A rectangular clip: the elements under this object are drawn, and hit, only inside its rectangle.
#pragma once

#include "engine/core/component.h"

namespace qv::engine {

class Mask : public Cloneable<Mask> {};

}  // namespace qv::engine
