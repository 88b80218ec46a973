/*
 * Steps a status by hand: start() loads a countdown, and poll() spends it before it settles on the
 * outcome.
 */
#include "platform/location/fake_location_service.h"

namespace qv::platform {

void FakeLocationService::set_running(LocationFix fix) {
  status_ = LocationStatus::Running;
  last_fix_ = fix;
}

void FakeLocationService::start() {
  ++starts;
  if (status_ == LocationStatus::Running || status_ == LocationStatus::Initializing) return;
  status_ = LocationStatus::Initializing;
  polls_left_ = initialising_polls;
}

void FakeLocationService::stop() {
  ++stops;
  status_ = LocationStatus::Stopped;
}

void FakeLocationService::poll() {
  if (status_ != LocationStatus::Initializing) return;
  if (polls_left_ > 0) {
    --polls_left_;
    return;
  }
  // Read only now, so a test may still change it after start(); a failure leaves last_fix_ as it
  // was.
  if (outcome) {
    set_running(*outcome);
  } else {
    status_ = LocationStatus::Failed;
  }
}

}  // namespace qv::platform
