// InterfaceReachability: the desktop's stand-in for the phone's reachability state. The internet
// counts as reachable while a network interface other than the loopback one is up and running
// with an IPv4 or IPv6 address; asked afresh each time (getifaddrs), so unplugging the cable or
// switching the network off is seen at the next question.
//
//   InterfaceReachability net;
//   bool online = net.internet_reachable();
#pragma once

#include "platform/network/reachability.h"

namespace qv::platform {

class InterfaceReachability final : public Reachability {
 public:
  bool internet_reachable() const override;
};

}  // namespace qv::platform
