// A report of named values, printed as an aligned two-column table or as one JSON object, with
// an optional list of records (events, table rows): aligned columns after the values, an array
// in the JSON object, and the CSV form of the list. The table shows each value in its readable
// form (12h 34m 56.789s beside the hours); JSON and CSV carry the plain number, in the unit its
// key names (ra_hours, dec_deg).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace qoraa_cli {

class Report {
 public:
  // A number: JSON and CSV get `json_digits` decimals, the table `text` (or the same number).
  void number(const std::string& key, const std::string& label, double value, int json_digits,
              const std::string& text = "");
  void integer(const std::string& key, const std::string& label, long long value);
  void text(const std::string& key, const std::string& label, const std::string& value);

  // The list: one key and one table heading per column; numeric columns go into JSON unquoted.
  struct Column {
    std::string key, label;
    bool numeric = false;
    std::string suffix = "";  // appended in the table only (" km")
  };
  void list(const std::string& key, std::vector<Column> columns);
  // One record of the list, one value per column.
  void row(std::vector<std::string> values);
  // Table without the column headings: one line per record, nothing else.
  void bare_lines() { bare_ = true; }

  // A line for the user beside the output (printed on stderr, so that JSON and CSV stay clean).
  void warn(const std::string& message) { warnings_.push_back(message); }
  const std::vector<std::string>& warnings() const { return warnings_; }

  void print_table(std::FILE* out) const;
  void print_json(std::FILE* out) const;
  // The list as CSV (a heading line of keys, then one line per record); without a list, the
  // values as key,value lines. Fields are quoted as RFC 4180 has it: those holding a comma, a
  // quote or a line break, their quotes doubled.
  void print_csv(std::FILE* out) const;

 private:
  struct Row {
    std::string key, label, json, text, plain;  // plain: the CSV field
  };
  std::vector<Row> rows_;
  std::string list_key_;
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> records_;
  bool bare_ = false;
  std::vector<std::string> warnings_;
};

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qoraa_cli
