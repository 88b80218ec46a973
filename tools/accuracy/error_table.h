// The error budget's tables: samples of absolute errors, summarised per row, printed as Markdown
// (for the README) or JSON (for scripts).
//
// What it does: collects the absolute errors of one quantity for one body (or latitude band),
// reduces them to the count, the worst, the median and the 95th percentile, and prints sections
// of such rows. Event rows also count what the reference and the kernel disagree on
// (events before the search's start, missing, extra). What it does not do: judge the numbers;
// the accuracy goals live in the kernel's tests.
//
//   Section s{"Sidereal time", "SiderealTime against ERFA."};
//   Row& r = s.add("GMST", "Earth", "s of time", "ERFA gmst82");
//   r.errors.add(std::abs(diff_s));
//   print_markdown({s}, stdout);
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace accuracy {

// Absolute errors of one row, kept whole: the summaries are order statistics.
class Errors {
 public:
  void add(double abs_error) { values_.push_back(abs_error); }
  std::size_t count() const { return values_.size(); }
  // The largest, the median (mean of the middle pair for an even count) and the 95th
  // percentile by nearest rank (the largest below 20 values); NaN when empty.
  double worst() const;
  double median() const;
  double p95() const;

 private:
  std::vector<double> sorted() const;
  std::vector<double> values_;
};

struct Row {
  std::string band;  // latitude band of an event row; empty otherwise
  std::string quantity, body, unit, reference, note;
  Errors errors;
  // Event rows: cases where a flag without a time agreed, records before the search's start,
  // reference events the kernel did not give, kernel records with no reference event.
  int agreed = 0, before_start = 0, missing = 0, extra = 0;
  bool events_seen() const { return errors.count() || agreed || before_start || missing || extra; }
};

struct Section {
  std::string title;
  std::string how;       // what was compared with what, one or two sentences
  bool events = false;   // rows carry the event counters and a latitude band
  std::deque<Row> rows;  // a deque: add() hands out references that later rows keep valid

  Row& add(std::string quantity, std::string body, std::string unit, std::string reference) {
    Row r;
    r.quantity = std::move(quantity);
    r.body = std::move(body);
    r.unit = std::move(unit);
    r.reference = std::move(reference);
    rows.push_back(std::move(r));
    return rows.back();
  }
};

// A number as the tables show it: three significant figures or so, exponent below 0.01.
std::string format_value(double v);

void print_markdown(const std::vector<Section>& sections, std::FILE* out);
void print_json(const std::vector<Section>& sections, std::FILE* out);

}  // namespace accuracy
