// Name strings of the body and event codes.
#pragma once

#include "body.h"

namespace qoraa::names {

// "Moon" ... "Star", "Unknown" for a code outside the list.
const char* body(Body code);

// "NotDefined" ... "Polar Night" for 0..12, "Unknown" otherwise.
const char* event(int code);

}  // namespace qoraa::names
