// MoonEventsPanleCont: the controller of the Moon events panel, a scrolling list of one year's
// Moon events in two tabs. The phases tab lists every new moon, first quarter, full moon and last
// quarter of the year with its picture; the distance tab lists every perigee and apogee with a
// near (big) or far (small) Moon, marks "F" those at full moon (illuminated fraction above 0.9)
// and grades those close to the extreme distances "x1" (within 7 % of the span between 356 447
// and 406 710 km) or "x2" (within 2 %). Dates and times are the events' universal time shown in
// the clock's display zone, in the date order and the 12/24-hour form of the settings.
//
// What it does: the year is typed or stepped with the arrows and loaded with the find button (a
// tab change reloads too); an empty field, one that is not a number, or a year outside 1–9999
// keeps the list shown and says why in the note line. A tap on a row selects it (the highlight
// moves into the row) and enables the go-to button, which jumps the clock to the event's minute
// in universal time and closes the panel through the window queue. While it shows, the map takes
// no touches and the side buttons are hidden; each list switches the Moon's eye tracking off.
// What it does not do: open itself (the window queue shows a copy of its template), or build
// objects other than the copies of its row template.
//
// Builder contract: `Rows` is the first row of the list, a button whose children are 0 the date
// text, 1 the time text, 2 the mark text (its first child the Moon picture, an image) and 3 the
// grade text; `ClickedImage` is the first child of the list's content, `Rows` the second; the
// copies go `Spaceing` apart below it. Every widget is handed over as a field.
//
//   auto* panel = window->add_component<MoonEventsPanleCont>();
//   panel->Rows = first_row; panel->ClickedImage = highlight; panel->YearField = year;
//   panel->MPT = phases_tab; panel->MST = distance_tab; panel->eventTB = go_button; ...
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "sky/grop_info_m_phase.h"
#include "sky/grop_info_m_size.h"

namespace qv::engine {
class Button;
class InputField;
class RectTransform;
class Sprite;
class Text;
class Toggle;
}  // namespace qv::engine

namespace qv {

class MoonEventsPanleCont : public engine::Cloneable<MoonEventsPanleCont> {
 public:
  // The years the panel lists: those of the calendar the clock can show.
  static constexpr int kFirstYear = 1;
  static constexpr int kLastYear = 9999;

  // The panel last created.
  static inline MoonEventsPanleCont* Instance = nullptr;
  // The scrolling content holding the highlight and the rows.
  static inline engine::RectTransform* Content = nullptr;
  // The selected event's index in the current list; meaningful once a row was tapped.
  static inline int32_t CurrentDateInd = 0;
  static inline std::vector<GropInfo_M_Phase> currentL;
  static inline std::vector<GropInfo_M_Size> currentL2;
  static inline int32_t RowSize = 0;
  // The year shown.
  static inline int32_t Year = 0;

  // The year a copy opens on, set before it shows; 0: the clock's local year.
  int32_t OpeningYear = 0;
  engine::Object* Rows = nullptr;
  float Spaceing = 60;
  engine::Object* ClickedImage = nullptr;
  engine::Vec2 oripos{};              // the highlight's first place in the content
  int32_t counting = 0;               // row taps since the list was built
  std::vector<engine::Object*> elms;  // the copies of `Rows`, in list order
  engine::InputField* YearField = nullptr;
  engine::Toggle* MPT = nullptr;  // the phases tab
  engine::Toggle* MST = nullptr;  // the distance tab
  engine::Button* eventTB = nullptr;
  engine::Button* AeeowL = nullptr;
  engine::Button* ArrowR = nullptr;
  engine::Button* FindButton = nullptr;
  engine::Button* CloseButton = nullptr;
  engine::Text* Note = nullptr;  // why a year was not taken; empty otherwise
  std::shared_ptr<engine::Sprite> NewM, FullM, halfM, BigM, SmallM;

  // The list of the year typed in the field (the find button, every tab change, each arrow step).
  void FindButtonFunc();
  // 0: the next year; any other value: the previous one.
  void ArrowHandler(int v);
  // A row was tapped: the current selection of the interface.
  void EventClick();
  // The go-to button: the clock jumps to the selected event, then the panel closes.
  void MoveToSelectedEvent();
  // Closes the panel; the argument is not used.
  void Exsit(int c);
  // The year field lost its focus: `Year` takes the typed year when it is one the panel lists.
  void OnDeselect();

  // The picture of a phase (0, 0.25, 0.5, 0.75); none for any other value.
  const engine::Sprite* GetMoonSprite(float phase) const;

  // What a perigee or apogee row shows besides its date, time and picture.
  struct Marks {
    std::string mark;   // "F" at full moon
    std::string grade;  // "x1" or "x2" near an extreme distance
  };
  // The marks of an event at `HC_Distance` km with the Moon lit to `illuminated_fraction`, in the
  // interface's language (Arabic: "ك", "x١", "x٢").
  static Marks MarksOf(int32_t HC_Distance, double illuminated_fraction);
  // The note for a year field holding `text`; none when it holds a year the panel lists.
  static std::optional<std::string> YearRefusal(const std::string& text);

  // The static state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void start() override;
  void on_destroy() override;
  void remap(const engine::CloneMap& map) override;

 private:
  // The building steps: the lists of `Year`, the rows and their texts.
  void Build();
  void SpawnStuff();
  void FillBlankTexts(int year);
  void ExtractMoonPhaseInfoOfAYear(int year);
  void ExtractMoonSizeInfoOfAYear(int year);
  void toggle();
  // This panel's list content (`Content` is the last built panel's): the rows' parent.
  engine::RectTransform* OwnContent() const;
  // Row j of the list: `Rows` for 0, else a copy.
  engine::Object* RowAt(int j) const;
  void ShowNote(const std::string& text);
};

}  // namespace qv
