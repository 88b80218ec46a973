// qoraa_accuracy: the kernel's error budget. Reads every reference file of testdata/ref, asks
// the kernel (through its C interface only) for the same quantities and prints, per body and per
// quantity, the worst error, the median and the 95th percentile as Markdown tables (the README's
// "Error budget" is this output) or as JSON.
//
//   qoraa_accuracy                 # Markdown, reference files from the configured shared folder
//   qoraa_accuracy --json
//   qoraa_accuracy --ref /path/to/testdata/ref
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "measurements.h"

namespace {

constexpr const char* kUsage =
    "usage: qoraa_accuracy [--json] [--ref FOLDER]\n"
    "Measures the astronomy kernel against the reference files in FOLDER (default: the\n"
    "testdata/ref folder of the shared folder the build was configured with) and prints the\n"
    "error budget as Markdown tables, or as JSON with --json.\n";

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  std::string folder = std::string(QV_SHARED_DIR) + "/testdata/ref";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--json") {
      json = true;
    } else if (arg == "--ref" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      std::fprintf(stderr, "qoraa_accuracy: unexpected argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  try {
    const accuracy::Reference ref(folder);
    using Measure = accuracy::Section (*)(const accuracy::Reference&);
    const Measure measures[] = {
        accuracy::measure_positions,     accuracy::measure_topocentric,
        accuracy::measure_sidereal_time, accuracy::measure_time_scales,
        accuracy::measure_calendars,     accuracy::measure_rise_set,
        accuracy::measure_moon_phases,   accuracy::measure_lunar_apsides,
        accuracy::measure_illumination,  accuracy::measure_rotation,
    };
    std::vector<accuracy::Section> sections;
    for (Measure m : measures)
      sections.push_back(m(ref));
    if (json) {
      accuracy::print_json(sections, stdout);
    } else {
      accuracy::print_markdown(sections, stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qoraa_accuracy: %s\n", e.what());
    return 1;
  }
  return 0;
}
