// A scriptable location service for tests: start() leads through a set number of polls in
// Initializing to the outcome the test chose, a fix (Running) or none (Failed). The user's switch
// is a flag, and start() and stop() are counted.
//
// What it does not do: time (only poll() moves the script on), or fixes that change while it runs
// other than through set_running().
//
//   FakeLocationService fake;
//   fake.initialising_polls = 3;                      // polls 1-3 leave it Initializing
//   fake.outcome = LocationFix{24.7136, 46.6753, 20};  // the 4th brings Running with this fix
//   LocationService* before = LocationService::install(&fake);
//   ... code under test ...
//   EXPECT_EQ(fake.starts, 1);
//   LocationService::install(before);
#pragma once

#include "platform/location/location_service.h"

namespace qv::platform {

class FakeLocationService final : public LocationService {
 public:
  // The script of the next start(): this many polls leave it Initializing, the one after brings
  // the outcome (0: the first poll does).
  int initialising_polls = 0;
  // The outcome: Running with this fix; none: Failed.
  std::optional<LocationFix> outcome;
  // What enabled_by_user() answers.
  bool enabled = true;

  // Calls so far.
  int starts = 0;
  int stops = 0;

  // Running with `fix` at once, as a service started earlier would be.
  void set_running(LocationFix fix);

  void start() override;
  void stop() override;
  LocationStatus status() const override { return status_; }
  bool enabled_by_user() const override { return enabled; }
  std::optional<LocationFix> last_fix() const override { return last_fix_; }
  void poll() override;

 private:
  LocationStatus status_ = LocationStatus::Stopped;
  int polls_left_ = 0;
  std::optional<LocationFix> last_fix_;
};

}  // namespace qv::platform
