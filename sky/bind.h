// bind: the developer's diagnostics panel. Every frame it runs every kernel function through the
// facade for the current moment plus an added time and prints the results into one text element,
// to compare the kernel with published values. Not one of the user-facing screens.
//
// The text element is a plain text sink for now (a function given the whole text each frame);
// the two buttons and the slider are the operations and the field below.
//
//   auto* panel = object->add_component<bind>();
//   panel->text = [](const std::string& s) { label->set_text(s); };
//   panel->slider = 0.2f;   // time runs 0.2 x 100000 times faster
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "sky/qor_aa.h"

namespace qv {

class bind : public engine::Cloneable<bind> {
 public:
  std::function<void(const std::string&)> text;  // the text element
  float slider = 0;                              // time speed
  std::vector<QorAA::RiseTransSetInfo> rts;
  std::vector<QorAA::YearMoonPhasesData> ymd;
  std::vector<QorAA::YearMoonPerigeeApogeeData> ympad;
  void* PhysicalCbodyData = nullptr;  // 64-byte buffer for the physical records
  float addedtime = 0;                // seconds added to the current UTC time

  bind() = default;
  bind(const bind& other);  // a copy gets a buffer of its own when it starts
  bind& operator=(const bind&) = delete;
  ~bind() override;

  void start() override;
  void update() override;
  void on_destroy() override;

  // The two buttons: release the kernel's blocks; reset the time offset.
  void button();
  void reset();

  // The whole text for the moment t (UTC). The lists are filled on first use and kept;
  // `physical` is a buffer of 64 bytes.
  static std::string Report(const engine::DateTime& t, std::vector<QorAA::RiseTransSetInfo>& rts,
                            std::vector<QorAA::YearMoonPhasesData>& ymd,
                            std::vector<QorAA::YearMoonPerigeeApogeeData>& ympad, void* physical);
};

}  // namespace qv
