// A compass for a desktop, which has none: a fixed heading that the command line (--heading) or a
// test sets, always at the highest accuracy.
//
// What it does: holds one heading, normalized into [0, 360) (-90 is 270, 360 is 0), and whether
// it was started. What it does not do: turn by itself or read any sensor.
//
//   SimulatedHeading compass(45);
//   compass.start();
//   compass.set_heading_deg(-90);   // heading_deg() == 270
//   compass.set_heading_deg(NAN);   // false: the heading stays 270
#pragma once

#include "platform/compass/heading_source.h"

namespace qv::platform {

class SimulatedHeading final : public HeadingSource {
 public:
  static constexpr int kAccuracyLevel = 3;

  explicit SimulatedHeading(double heading_deg = 0);

  // False, with the heading unchanged, for a value that is not finite.
  bool set_heading_deg(double heading_deg);

  void start() override { running_ = true; }
  void stop() override { running_ = false; }
  bool running() const override { return running_; }
  double heading_deg() const override { return heading_deg_; }
  int accuracy_level() const override { return kAccuracyLevel; }

 private:
  double heading_deg_ = 0;
  bool running_ = false;
};

}  // namespace qv::platform
