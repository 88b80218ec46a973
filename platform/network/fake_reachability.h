// A reachability for tests: answers what `reachable` says, and counts the questions.
//
//   FakeReachability net(false);           // no internet
//   const Reachability* before = Reachability::install(&net);
//   net.reachable = true;                  // back online
//   Reachability::install(before);
#pragma once

#include <atomic>

#include "platform/network/reachability.h"

namespace qv::platform {

class FakeReachability final : public Reachability {
 public:
  explicit FakeReachability(bool reachable_now = true) : reachable(reachable_now) {}

  bool internet_reachable() const override {
    ++questions;
    return reachable;
  }

  std::atomic<bool> reachable;
  mutable std::atomic<int> questions{0};
};

}  // namespace qv::platform
