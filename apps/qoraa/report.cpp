#include "report.h"

#include <algorithm>
#include <cstdarg>

namespace qoraa_cli {

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  char buffer[256];
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return buffer;
}

void Report::number(const std::string& key, const std::string& label, double value, int json_digits,
                    const std::string& text) {
  const std::string json = format("%.*f", json_digits, value);
  rows_.push_back({key, label, json, text.empty() ? json : text});
}

void Report::integer(const std::string& key, const std::string& label, long long value) {
  const std::string s = format("%lld", value);
  rows_.push_back({key, label, s, s});
}

void Report::text(const std::string& key, const std::string& label, const std::string& value) {
  std::string json = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  json += '"';
  rows_.push_back({key, label, json, value});
}

void Report::print_table(std::FILE* out) const {
  std::size_t width = 0;
  for (const Row& r : rows_)
    width = std::max(width, r.label.size());
  for (const Row& r : rows_) {
    std::fprintf(out, "%-*s  %s\n", static_cast<int>(width), r.label.c_str(), r.text.c_str());
  }
}

void Report::print_json(std::FILE* out) const {
  std::fprintf(out, "{");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    std::fprintf(out, "%s\"%s\": %s", i ? ", " : "", rows_[i].key.c_str(), rows_[i].json.c_str());
  }
  std::fprintf(out, "}\n");
}

}  // namespace qoraa_cli
