/*
 * Collects named values and an optional list of records, then writes them as an aligned table, one
 * JSON object or CSV. Values become strings as soon as they are added, one for each output form,
 * and keep the order in which they came. The printers only read what was collected, so the same
 * report can be printed in several forms. Columns must be set before printing for the records to
 * appear, and each record needs a value for every column, because the printers index records by
 * column number.
 */
#include "report.h"

#include <algorithm>
#include <cstdarg>
#include <nlohmann/json.hpp>

namespace qoraa_cli {

namespace {

// A JSON string: quotes, backslashes and control characters escaped, bytes that are not UTF-8
// replaced. The writer below lays the object out itself so that each number keeps the decimals
// its precision warrants (a JSON library prints the shortest round-trip form: 2460463.0, 0.05).
std::string json_string(const std::string& value) {
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A CSV field: quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string csv_field(const std::string& value) {
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string field = "\"";
  for (char c : value) {
    // A quote is written twice, so say "hi" becomes "say ""hi""".
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

}  // namespace

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  char buffer[256];
  // The buffer holds 255 characters and the terminator; longer output is cut there.
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return buffer;
}

void Report::number(const std::string& key, const std::string& label, double value, int json_digits,
                    const std::string& text) {
  // The precision comes from the argument: 2460463 with 6 decimals becomes 2460463.000000.
  const std::string json = format("%.*f", json_digits, value);
  rows_.push_back({key, label, json, text.empty() ? json : text, json});
}

void Report::integer(const std::string& key, const std::string& label, long long value) {
  const std::string s = format("%lld", value);
  rows_.push_back({key, label, s, s, s});
}

void Report::text(const std::string& key, const std::string& label, const std::string& value) {
  // Only the JSON form is encoded here; print_csv quotes the plain form when it writes it.
  rows_.push_back({key, label, json_string(value), value, value});
}

void Report::list(const std::string& key, std::vector<Column> columns) {
  // A second call replaces the columns but keeps the records already added.
  list_key_ = key;
  columns_ = std::move(columns);
}

void Report::row(std::vector<std::string> values) {
  records_.push_back(std::move(values));
}

void Report::print_table(std::FILE* out) const {
  std::size_t width = 0;
  for (const Row& r : rows_)
    width = std::max(width, r.label.size());
  for (const Row& r : rows_) {
    std::fprintf(out, "%-*s  %s\n", static_cast<int>(width), r.label.c_str(), r.text.c_str());
  }
  if (columns_.empty()) return;
  std::vector<std::size_t> widths(columns_.size(), 0);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    // Without headings, a long label must not widen its column.
    if (!bare_) widths[c] = columns_[c].label.size();
    for (const auto& rec : records_)
      widths[c] = std::max(widths[c], rec[c].size() + columns_[c].suffix.size());
  }
  auto line = [&](auto&& cell, bool heading) {
    std::string text;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const std::string v = heading ? cell(c) : cell(c) + columns_[c].suffix;
      // The widths were measured with the suffix included, so this unsigned subtraction cannot
      // wrap.
      const std::string pad(widths[c] - v.size(), ' ');
      // Numbers to the right, words to the left.
      text += columns_[c].numeric ? pad + v : v + pad;
      if (c + 1 < columns_.size()) text += "  ";
    }
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
    std::fprintf(out, "%s\n", text.c_str());
  };
  if (!rows_.empty()) std::fprintf(out, "\n");
  if (!bare_) line([&](std::size_t c) -> const std::string& { return columns_[c].label; }, true);
  for (const auto& rec : records_)
    line([&](std::size_t c) -> const std::string& { return rec[c]; }, false);
}

void Report::print_json(std::FILE* out) const {
  std::fprintf(out, "{");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Keys go out unescaped, so they must be plain names.
    std::fprintf(out, "%s\"%s\": %s", i ? ", " : "", rows_[i].key.c_str(), rows_[i].json.c_str());
  }
  if (!columns_.empty()) {
    std::fprintf(out, "%s\"%s\": [", rows_.empty() ? "" : ", ", list_key_.c_str());
    for (std::size_t r = 0; r < records_.size(); ++r) {
      std::fprintf(out, "%s{", r ? ", " : "");
      for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::string& v = records_[r][c];
        std::fprintf(out, "%s\"%s\": %s", c ? ", " : "", columns_[c].key.c_str(),
                     columns_[c].numeric ? v.c_str() : json_string(v).c_str());
      }
      std::fprintf(out, "}");
    }
    std::fprintf(out, "]");
  }
  std::fprintf(out, "}\n");
}

void Report::print_csv(std::FILE* out) const {
  if (columns_.empty()) {
    std::fprintf(out, "key,value\n");
    for (const Row& r : rows_) {
      std::fprintf(out, "%s,%s\n", r.key.c_str(), csv_field(r.plain).c_str());
    }
    return;
  }
  // With a list, CSV carries the records alone and the single values are left out.
  for (std::size_t c = 0; c < columns_.size(); ++c)
    std::fprintf(out, "%s%s", c ? "," : "", columns_[c].key.c_str());
  std::fprintf(out, "\n");
  for (const auto& rec : records_) {
    for (std::size_t c = 0; c < columns_.size(); ++c)
      std::fprintf(out, "%s%s", c ? "," : "", csv_field(rec[c]).c_str());
    std::fprintf(out, "\n");
  }
}

}  // namespace qoraa_cli
