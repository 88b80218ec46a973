// LoadingState: the loading screen's progress and its end, kept in the shell because the shell
// component below the loader adds its own step (at the end of its first frame) and waits for the
// end, while the loader itself (ScenesLoader, in shell/lifecycle) sits above the windows. The
// loader's static names are references to these fields.
//
// What it does not do: count or fade anything; that is the loader's.
//
//   LoadingState::Factorpool += 1;                          // one step of six done
//   co_await engine::until([] { return LoadingState::LoadingDone; });
#pragma once

#include <cstdint>

namespace qv {

class LoadingState {
 public:
  // Steps done; six in all.
  static inline float Factorpool = 0;
  // Set once the loading screen has faded out (or the safety stop fired); stays set.
  static inline bool LoadingDone = false;

  static void Reset() {
    Factorpool = 0;
    LoadingDone = false;
  }
};

}  // namespace qv
