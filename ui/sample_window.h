// SampleWindow: the controller of the interface toolkit's sample window (`qorvane --demo-ui`), and
// the model for every window's controller: its builder (content/windows/) gives it its widgets as
// fields, it wires their events when it starts, and it talks to the rest of the app only through
// the sky model, AppData, AppEvents and the services.
//
// What it does: the list shows the principal Moon phases of the year typed into Year (the device
// clock's year until one is typed, and again when the field is emptied or cleared), one row each
// ("2024/01/25  17:54 UTC   Full Moon"), cloned from the builder's row template; the status
// line names the year, the number of phases and the toggle that is on. A year outside 1–9999
// keeps the list and says so.
//
//   auto* w = window->add_component<SampleWindow>();
//   w->Year = year_field; w->List = list; w->RowTemplate = template_row; w->Status = status;
//   w->Bodies = toggles; w->Clear = clear_button;
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sky/grop_info_m_phase.h"

namespace qv::engine {
class Button;
class InputField;
class ScrollRect;
class Text;
class Toggle;
}  // namespace qv::engine

namespace qv {

class SampleWindow : public engine::Cloneable<SampleWindow> {
 public:
  engine::InputField* Year = nullptr;
  std::vector<engine::Toggle*> Bodies;
  engine::ScrollRect* List = nullptr;
  // An inactive row (a button with a "Label" text child) under the list's content, at the first
  // row's place; rows are its copies, RowPitch canvas units apart.
  engine::Object* RowTemplate = nullptr;
  float RowPitch = 100;
  engine::Text* Status = nullptr;
  engine::Button* Clear = nullptr;

  // The year the list shows; 0 before the window started.
  int ShownYear() const { return year_; }
  // Fills the list with the year's phases; false (the list kept) for a year outside 1–9999.
  bool ShowYear(int year);
  // One row's text.
  static std::string PhaseRow(const GropInfo_M_Phase& phase);

 protected:
  void start() override;
  void remap(const engine::CloneMap& map) override;

 private:
  void YearTyped(const std::string& text);
  void ShowStatus(const std::string& note = {});

  std::vector<engine::Object*> rows_;
  int year_ = 0;
  int phases_ = 0;
};

}  // namespace qv
