/*
 * Reduces samples of absolute errors to order statistics and writes finished sections as Markdown
 * tables or JSON. The statistics are worked out from the stored samples on each call and nothing
 * is cached, so samples may be added between calls. Both printers read a row through worst, median
 * and p95; an empty row gives NaN there, which turns into a dash in Markdown and null in JSON.
 * Markdown rounds the figures for reading, JSON keeps the doubles. A section's events flag picks
 * the columns or fields its rows get.
 */
#include "error_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace accuracy {

// Sorting a copy keeps the method const and the samples in order of arrival; median and p95 each
// pay for their own sort.
std::vector<double> Errors::sorted() const {
  std::vector<double> v = values_;
  std::sort(v.begin(), v.end());
  return v;
}

double Errors::worst() const {
  if (values_.empty()) return std::numeric_limits<double>::quiet_NaN();
  return *std::max_element(values_.begin(), values_.end());
}

double Errors::median() const {
  if (values_.empty()) return std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> v = sorted();
  const std::size_t n = v.size();
  // An odd count takes the middle value, index 2 of 5; an even one averages the middle pair, so 1,
  // 2, 4, 9 give 3.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Errors::p95() const {
  if (values_.empty()) return std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> v = sorted();
  // The rank counts from 1: 10 values give ceil(9.5) = 10, the largest; 40 values give 38, the
  // third largest.
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(v.size())));
  return v[std::max<std::size_t>(rank, 1) - 1];
}

std::string format_value(double v) {
  // NaN has to be caught first: the comparisons below are false for it, so it would fall through
  // to the last branch.
  if (std::isnan(v)) return "—";
  char buffer[32];
  const double a = std::abs(v);
  if (a == 0) return "0";
  // The range is chosen before rounding, so 9.999 takes the two-decimal format and prints as
  // 10.00.
  if (a < 0.01) {
    std::snprintf(buffer, sizeof buffer, "%.1e", v);
  } else if (a < 1) {
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
  } else if (a < 10) {
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
  } else if (a < 100) {
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  }
  return buffer;
}

namespace {

void print_cells(std::FILE* out, const std::vector<std::string>& cells) {
  std::fputs("|", out);
  for (const std::string& c : cells)
    std::fprintf(out, " %s |", c.c_str());
  std::fputs("\n", out);
}

std::string count_text(int n) {
  return std::to_string(n);
}

}  // namespace

void print_markdown(const std::vector<Section>& sections, std::FILE* out) {
  for (const Section& s : sections) {
    std::fprintf(out, "### %s\n\n%s\n\n", s.title.c_str(), s.how.c_str());
    // One note gives the whole table the column; rows without a note then get an empty cell, which
    // keeps the cell count equal to the header's.
    const bool notes =
        std::any_of(s.rows.begin(), s.rows.end(), [](const Row& r) { return !r.note.empty(); });
    std::vector<std::string> head;
    if (s.events) {
      head = {"Latitude (N or S)", "Event",   "Body", "Compared", "Worst", "Median", "p95", "Unit",
              "Before start",      "Missing", "Extra"};
    } else {
      head = {"Quantity", "Body", "Cases", "Worst", "Median", "p95", "Unit", "Reference"};
    }
    if (notes) head.push_back("Notes");
    print_cells(out, head);
    std::vector<std::string> rule;
    // The index ranges below follow the order of head, so a column added or moved there must be
    // moved here too.
    for (std::size_t i = 0; i < head.size(); ++i) {
      // Numbers align right.
      const bool number = s.events ? (i >= 3 && i <= 6) || (i >= 8 && i <= 10) : i >= 2 && i <= 5;
      rule.push_back(number ? "---:" : "---");
    }
    print_cells(out, rule);
    for (const Row& r : s.rows) {
      const std::size_t n = r.errors.count();
      std::vector<std::string> cells;
      if (s.events) {
        // Compared adds the flags that agreed to the timed errors. A row with 4 agreed flags and
        // no times shows 4, with dashes for the statistics and the unit.
        cells = {r.band,
                 r.quantity,
                 r.body,
                 count_text(static_cast<int>(n) + r.agreed),
                 format_value(r.errors.worst()),
                 format_value(r.errors.median()),
                 format_value(r.errors.p95()),
                 n ? r.unit : "—",
                 count_text(r.before_start),
                 count_text(r.missing),
                 count_text(r.extra)};
      } else {
        cells = {r.quantity,
                 r.body,
                 count_text(static_cast<int>(n)),
                 format_value(r.errors.worst()),
                 format_value(r.errors.median()),
                 format_value(r.errors.p95()),
                 r.unit,
                 r.reference};
      }
      if (notes) cells.push_back(r.note);
      print_cells(out, cells);
    }
    std::fputs("\n", out);
  }
}

void print_json(const std::vector<Section>& sections, std::FILE* out) {
  using nlohmann::json;
  const auto number = [](double v) { return std::isnan(v) ? json(nullptr) : json(v); };
  json doc = json::object();
  doc["sections"] = json::array();
  for (const Section& s : sections) {
    json rows = json::array();
    for (const Row& r : s.rows) {
      // Here cases counts the samples alone; for event rows agreed is a field of its own, not
      // added in as in the Markdown.
      json j = {{"quantity", r.quantity},
                {"body", r.body},
                {"cases", r.errors.count()},
                {"worst", number(r.errors.worst())},
                {"median", number(r.errors.median())},
                {"p95", number(r.errors.p95())},
                {"unit", r.unit},
                {"reference", r.reference}};
      if (!r.note.empty()) j["note"] = r.note;
      if (s.events) {
        j["band"] = r.band;
        j["agreed"] = r.agreed;
        j["before_start"] = r.before_start;
        j["missing"] = r.missing;
        j["extra"] = r.extra;
      }
      rows.push_back(std::move(j));
    }
    doc["sections"].push_back({{"title", s.title}, {"how", s.how}, {"rows", std::move(rows)}});
  }
  std::fprintf(out, "%s\n", doc.dump(1).c_str());
}

}  // namespace accuracy
