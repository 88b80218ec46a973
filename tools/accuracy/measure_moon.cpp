// The year tables of the Moon's phases and of its perigees and apogees.
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "QorAA.h"
#include "measurements.h"

namespace accuracy {

namespace {

// Takes the kernel's records into a vector and then lets the kernel free its memory. The copy must
// come first, as data is not to be read after FreeAll. A null pointer with a zero count gives an
// empty vector.
template <class Record>
std::vector<Record> copy_block(Record* data, int32_t count) {
  std::vector<Record> out(data, data + count);
  FreeAll();
  return out;
}

std::vector<YearMoonPhasesData> phases_of(int year) {
  // Null and zero are the starting values, so a call that sets neither yields an empty table, and
  // each reference event of that year then counts as missing.
  YearMoonPhasesData* data = nullptr;
  int32_t count = 0;
  MoonPhasesOfTheYear(year, &data, &count);
  return copy_block(data, count);
}

std::vector<YearMoonPerigeeApogeeData> apsides_of(int year) {
  YearMoonPerigeeApogeeData* data = nullptr;
  int32_t count = 0;
  MoonPerigeeApogeeOfTheYear(year, &data, &count);
  return copy_block(data, count);
}

// A template because the phase and apsis records are different types with the same calendar field
// names.
template <class Record>
double jd_of(const Record& r) {
  return GetJulianFromGregorian(r.year, r.month, r.day, r.hour, r.minute, r.second);
}

std::string missing_extra(int missing, int extra) {
  return std::to_string(missing) + " missing, " + std::to_string(extra) + " extra";
}

}  // namespace

Section measure_moon_phases(const Reference& ref) {
  Section s{"Moon phases",
            "`MoonPhasesOfTheYear` for each year of `moon_phases.json`; every reference phase "
            "against the table's nearest record of the same phase. The best reference time: "
            "DE405 (`de405_minus_ae_s`, 1960–2059), otherwise PyEphem (`pyephem_minus_ae_s`, "
            "0.5 s precision). The records hold whole seconds, truncated, which adds up to 1 s. "
            "Missing: a reference phase with no record of that phase within a day; extra: a "
            "record dated in the year that no reference phase matched.",
            false,
            {}};
  // Indexed by phase × 4: 0 is new Moon, 0.25 gives 1, 0.5 gives 2 and 0.75 gives 3.
  const char* names[] = {"new Moon", "first quarter", "full Moon", "last quarter"};
  // Grouping by year means one kernel call per year. The pointers refer into the loaded document,
  // which must stay in place until the loop below is done.
  std::map<int, std::vector<const Json*>> by_year;
  for (const Json& e : ref.file("moon_phases.json").at("events"))
    by_year[year_of(e.at("utc").get<std::string>())].push_back(&e);
  Row rows[4];
  std::map<std::string, int> sources[4];
  int missing[4] = {}, extra[4] = {};
  for (const auto& [year, events] : by_year) {
    const auto table = phases_of(year);
    std::set<std::size_t> matched;
    for (const Json* e : events) {
      const double phase = e->at("phase").get<double>();
      // Rounding absorbs small errors in the stored fraction, and the remainder folds a phase of 1
      // back to index 0.
      const int k = static_cast<int>(std::lround(phase * 4)) % 4;
      double ref_jd = e->at("jd_utc").get<double>();
      // DE405 goes first, so an event carrying both corrections uses that one. The corrections are
      // seconds relative to the event's own jd_utc, hence the division to days.
      if (e->contains("de405_minus_ae_s")) {
        ref_jd += e->at("de405_minus_ae_s").get<double>() / kDaySeconds;
        ++sources[k]["DE405"];
      } else if (e->contains("pyephem_minus_ae_s")) {
        ref_jd += e->at("pyephem_minus_ae_s").get<double>() / kDaySeconds;
        ++sources[k]["PyEphem"];
      } else {
        ++sources[k]["Astronomy Engine"];
      }
      // The table's size stands for "nothing found yet", and stays so if no record has this phase.
      std::size_t best = table.size();
      for (std::size_t i = 0; i < table.size(); ++i) {
        // Exact comparison of floats works here because quarters have exact binary values.
        if (table[i].phase != static_cast<float>(phase)) continue;
        if (best == table.size() ||
            std::abs(jd_of(table[i]) - ref_jd) < std::abs(jd_of(table[best]) - ref_jd))
          best = i;
      }
      // A nearest record more than a day off is not marked as matched, so if it is dated in this
      // year it also counts as extra: one stray record then adds one to each counter.
      if (best == table.size() || std::abs(jd_of(table[best]) - ref_jd) > 1.0) {
        ++missing[k];
        continue;
      }
      matched.insert(best);
      rows[k].errors.add(std::abs(jd_of(table[best]) - ref_jd) * kDaySeconds);
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
      // Records dated in a neighbouring year may be matched above, but are not held against the
      // kernel when they are not.
      if (table[i].year == year && !matched.count(i))
        ++extra[static_cast<int>(std::lround(table[i].phase * 4)) % 4];
    }
  }
  for (int k = 0; k < 4; ++k) {
    Row& r = s.add("time", names[k], "s", sources_text(sources[k]));
    r.errors = rows[k].errors;
    r.note = missing_extra(missing[k], extra[k]);
  }
  return s;
}

Section measure_lunar_apsides(const Reference& ref) {
  Section s{"Lunar perigees and apogees",
            "`MoonPerigeeApogeeOfTheYear` for each year of `lunar_apsides.json`; every reference "
            "apsis against the table's nearest record of the same kind (perigees at even "
            "indices, apogees at odd), against the `ref` block: DE405 where it covers the date, "
            "PyEphem otherwise. Meeus's method itself is good to about 31 min (perigee) and "
            "3 min (apogee). Missing/extra as for the phases, within two days.",
            false,
            {}};
  std::map<int, std::vector<const Json*>> by_year;
  for (const Json& e : ref.file("lunar_apsides.json").at("events"))
    by_year[year_of(e.at("utc").get<std::string>())].push_back(&e);
  Row time[2], dist[2];
  std::map<std::string, int> sources[2];
  int missing[2] = {}, extra[2] = {};
  for (const auto& [year, events] : by_year) {
    const auto table = apsides_of(year);
    std::set<std::size_t> matched;
    for (const Json* e : events) {
      const int k = e->at("kind").get<std::string>() == "perigee" ? 0 : 1;
      const Json& best_ref = e->at("ref");
      const double ref_jd = best_ref.at("jd_utc").get<double>();
      // Counted before the search, so the source of a missing event is listed too.
      ++sources[k][source_name(best_ref.at("source").get<std::string>())];
      std::size_t best = table.size();
      // Starting at k and stepping by 2 visits only records of the wanted kind: 0, 2, 4 for
      // perigees and 1, 3, 5 for apogees.
      for (std::size_t i = static_cast<std::size_t>(k); i < table.size(); i += 2) {
        if (best == table.size() ||
            std::abs(jd_of(table[i]) - ref_jd) < std::abs(jd_of(table[best]) - ref_jd))
          best = i;
      }
      if (best == table.size() || std::abs(jd_of(table[best]) - ref_jd) > 2.0) {
        ++missing[k];
        continue;
      }
      matched.insert(best);
      // Days to minutes: 0.01 day is 14.4 min.
      time[k].errors.add(std::abs(jd_of(table[best]) - ref_jd) * 1440.0);
      // The distance is judged on the record chosen by time, even if another record lies nearer in
      // distance.
      dist[k].errors.add(std::abs(table[best].distance - best_ref.at("dist_km").get<double>()));
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i].year == year && !matched.count(i)) ++extra[i % 2];
    }
  }
  const char* names[] = {"perigee", "apogee"};
  for (int k = 0; k < 2; ++k) {
    Row& t = s.add("time", names[k], "min", sources_text(sources[k]));
    t.errors = time[k].errors;
    // Time and distance come from the same matches, so the counts are noted once, on the time row.
    t.note = missing_extra(missing[k], extra[k]);
    Row& d = s.add("distance", names[k], "km", sources_text(sources[k]));
    d.errors = dist[k].errors;
  }
  return s;
}

}  // namespace accuracy
