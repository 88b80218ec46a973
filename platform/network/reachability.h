// The device's internet reachability: whether the device has a network connection to reach the
// internet through at all.
//
// What it does: answers, cheaply and at once, whether a connection exists now. As on a phone,
// "reachable" means there is a way out, not that any server will answer: a request can still
// fail, and callers still handle that.
// What it does not do: send anything, wait, or tell one kind of connection from another.
//
// The app reaches it through Reachability::current(), which is the network interfaces' answer
// unless a test has installed another one:
//
//   if (!Reachability::current().internet_reachable()) toast("Network Error: No Internet");
//   FakeReachability offline(false);
//   const Reachability* before = Reachability::install(&offline);  // ... install(before);
#pragma once

namespace qv::platform {

class Reachability {
 public:
  virtual ~Reachability() = default;

  virtual bool internet_reachable() const = 0;

  // The answer in use.
  static const Reachability& current();
  // Installs `reachability` (not owned; nullptr restores the interfaces' one) and returns the
  // one installed before (nullptr when that was the default).
  static const Reachability* install(const Reachability* reachability);
};

}  // namespace qv::platform
