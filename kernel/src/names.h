// Name strings of the body and event codes.
#pragma once

namespace qoraa::names {

// "Moon" ... "Star" for 1..10, "Unknown" otherwise.
const char* body(int code);

// "NotDefined" ... "Polar Night" for 0..12, "Unknown" otherwise.
const char* event(int code);

}  // namespace qoraa::names
