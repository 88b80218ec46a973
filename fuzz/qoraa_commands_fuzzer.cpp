// qoraa's commands with any options: the words of a command line, split from the input at NUL
// bytes and line breaks, read into options as the program reads them, run, and printed in all
// three formats.
//
// A bad word must end as the program's usage error (UsageError, exit status 2); any other
// exception would end the program with an abort, and counts as a crash here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/qoraa/commands.h"

namespace qoraa_cli {
// main.cpp, which is not linked here, holds these texts.
const char* const kUsage = "usage\n";
const char* const kAccuracy = "accuracy\n";
}  // namespace qoraa_cli

using namespace qoraa_cli;

namespace {

bool is_flag(const std::string& key) {
  return key == "json" || key == "csv" || key == "any-year" || key == "raw";
}

// The options of words[1...] as the program's main() reads them; false for a line it refuses.
bool read_options(const std::vector<std::string>& words, Options& options) {
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& arg = words[i];
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
      if (options.count(kPositional) || arg.size() == 2) return false;
      options[kPositional] = arg;
      continue;
    }
    std::string key = arg.substr(2), value;
    const auto eq = key.find('=');
    if (eq != std::string::npos) {
      value = key.substr(eq + 1);
      key = key.substr(0, eq);
      if (is_flag(key)) return false;
    } else if (!is_flag(key)) {
      if (i + 1 >= words.size()) return false;
      value = words[++i];
    }
    if (options.count(key)) return false;
    options[key] = value;
  }
  return true;
}

std::FILE* sink() {
  static std::FILE* f = std::fopen("/dev/null", "w");
  if (f == nullptr) std::abort();
  return f;
}

void run(const std::string& command, const Options& o) {
  if (command == "diagnostics") {
    std::fputs(diagnostics(o).c_str(), sink());
    return;
  }
  Report report;
  if (command == "position") {
    report = position(o);
  } else if (command == "observer") {
    report = observer(o);
  } else if (command == "physical") {
    report = physical(o);
  } else if (command == "sidereal") {
    report = sidereal(o);
  } else if (command == "calendar") {
    report = calendar(o);
  } else if (command == "zone") {
    report = zone(o);
  } else if (command == "riseset") {
    report = riseset(o);
  } else if (command == "phases") {
    report = phases(o);
  } else if (command == "apsides") {
    report = apsides(o);
  } else {
    return;
  }
  for (const std::string& w : report.warnings())
    std::fputs(w.c_str(), sink());
  report.print_table(sink());
  report.print_json(sink());
  report.print_csv(sink());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n')
      words.emplace_back();
    else
      words.back() += c;
  }
  Options options;
  if (!read_options(words, options)) return 0;
  try {
    run(words[0], options);
  } catch (const UsageError&) {
  }
  return 0;
}
