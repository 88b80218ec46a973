// A report of named values, printed as an aligned two-column table or as one JSON object.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qoraa_cli {

class Report {
 public:
  // A number: JSON gets `json_digits` decimals, the table `text` (or the same number).
  void number(const std::string& key, const std::string& label, double value, int json_digits,
              const std::string& text = "");
  void integer(const std::string& key, const std::string& label, long long value);
  void text(const std::string& key, const std::string& label, const std::string& value);

  void print_table(std::FILE* out) const;
  void print_json(std::FILE* out) const;

 private:
  struct Row {
    std::string key, label, json, text;
  };
  std::vector<Row> rows_;
};

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qoraa_cli
