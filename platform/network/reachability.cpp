/*
 * An atomic pointer selects the answer, so any thread may ask; without one installed, a shared
 * interface check is built on first use.
 */
#include "platform/network/reachability.h"

#include <atomic>

#include "platform/network/interface_reachability.h"

namespace qv::platform {
namespace {

std::atomic<const Reachability*> installed{nullptr};

}  // namespace

const Reachability& Reachability::current() {
  if (const Reachability* r = installed.load(std::memory_order_acquire)) return *r;
  static const InterfaceReachability interfaces;
  return interfaces;
}

const Reachability* Reachability::install(const Reachability* reachability) {
  // The release half pairs with current()'s acquire: a thread that sees the pointer also sees the
  // object constructed.
  return installed.exchange(reachability, std::memory_order_acq_rel);
}

}  // namespace qv::platform
