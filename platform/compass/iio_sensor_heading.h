// The compass of a machine that has a magnetometer, read from iio-sensor-proxy on the system bus
// (net.hadess.SensorProxy, object /net/hadess/SensorProxy/Compass, interface
// net.hadess.SensorProxy.Compass).
//
// What it does: open() answers a compass only when the proxy runs and reports HasCompass, asking
// it with a short timeout so a missing or stuck service never holds the start up. start() claims
// the compass (ClaimCompass), after which the proxy sends CompassHeading as it changes; stop()
// releases it. The headings arrive on a thread of its own (its own GLib main loop), so reading
// them is a lock-free load on any thread. heading_deg() is the last heading reduced into
// [0, 360); accuracy_level() is 3 once a heading came and 0 before (the proxy reports none, and
// −1 for "not known yet").
// What it does not do: correct for magnetic declination, smooth, or ask for the permission the
// proxy's policy may want (the system does that).
//
//   std::unique_ptr<IioSensorHeading> compass = IioSensorHeading::open();
//   if (compass) HeadingSource::install(compass.get());   // ... install(nullptr) before it goes
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "platform/compass/heading_source.h"

namespace qv::platform {

class IioSensorHeading final : public HeadingSource {
 public:
  static constexpr int kTimeoutMs = 500;

  // The machine's compass, or none when there is no system bus, no proxy on it or no compass.
  static std::unique_ptr<IioSensorHeading> open();
  ~IioSensorHeading() override;
  IioSensorHeading(const IioSensorHeading&) = delete;
  IioSensorHeading& operator=(const IioSensorHeading&) = delete;

  void start() override;
  void stop() override;
  bool running() const override { return running_; }
  double heading_deg() const override { return heading_deg_.load(); }
  int accuracy_level() const override { return has_heading_.load() ? 3 : 0; }

 private:
  struct Bus;
  IioSensorHeading();
  // A CompassHeading the proxy sent or answered.
  void take(double heading);

  std::unique_ptr<Bus> bus_;
  std::thread loop_;
  bool running_ = false;
  std::atomic<double> heading_deg_{0};
  std::atomic<bool> has_heading_{false};
};

}  // namespace qv::platform
