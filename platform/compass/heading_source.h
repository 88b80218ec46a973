// The compass heading: which way the device points, and how far to trust it.
//
// What it does: an interface for the device's compass, started and stopped by whoever shows a
// compass (the app's native side when compass mode opens and closes). heading_deg() is degrees
// clockwise from north in [0, 360); accuracy_level() is 0 (unreliable) to 3 (high), the levels
// the app's accuracy indicator shows.
// What it does not do: smooth, filter or correct for magnetic declination.
//
// The app reaches the compass through HeadingSource::current(), which is a SimulatedHeading
// pointing north unless the app or a test has installed another one:
//
//   HeadingSource& compass = HeadingSource::current();
//   compass.start();
//   float azimuth = static_cast<float>(compass.heading_deg());
//   SimulatedHeading east(90);
//   HeadingSource* before = HeadingSource::install(&east);   // ... HeadingSource::install(before);
#pragma once

namespace qv::platform {

class HeadingSource {
 public:
  virtual ~HeadingSource() = default;

  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // Degrees clockwise from north, [0, 360).
  virtual double heading_deg() const = 0;
  // 0 (unreliable) to 3 (high).
  virtual int accuracy_level() const = 0;

  // The compass in use.
  static HeadingSource& current();
  // Installs `source` (not owned; nullptr restores the simulated one) and returns the one
  // installed before (nullptr when that was the simulated default).
  static HeadingSource* install(HeadingSource* source);
};

}  // namespace qv::platform
