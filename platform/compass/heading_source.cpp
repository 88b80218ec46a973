/*
 * Holds the process-wide choice of compass: current() returns the installed source, or else a
 * SimulatedHeading created on first use.
 */
#include "platform/compass/heading_source.h"

#include "platform/compass/simulated_heading.h"

namespace qv::platform {
namespace {

HeadingSource* installed = nullptr;

}  // namespace

HeadingSource& HeadingSource::current() {
  if (installed) return *installed;
  static SimulatedHeading simulated;
  return simulated;
}

HeadingSource* HeadingSource::install(HeadingSource* source) {
  HeadingSource* before = installed;
  installed = source;
  return before;
}

}  // namespace qv::platform
