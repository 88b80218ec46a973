// WeatherState: the weather layer's static state back to what a new process starts with, after
// the location layer's (see docs/layers.md, "Resetting the static state in tests"): the time line
// and its place, the forecast's structure, the flags and documents of the download, the service
// settings (read again on next use), the icons and Arabic descriptions (loaded again), the bars'
// shared values. Background tasks still running are not waited for: a test runs them itself.
//
//   WeatherState::Reset();
#pragma once

namespace qv {

class WeatherState {
 public:
  static void Reset();
};

}  // namespace qv
