/*
 * Builds the settings panel as one long scrolling column and wires it to a SettingPanel
 * controller. A Column carries the running height: a part is placed at its `top`, which is then
 * moved down by the part's height and a gap, so the order of the calls is the order on screen.
 * Toggles land in the controller's vector at their SettingPanel index, and other widgets go into
 * named fields. The content's height is set at the very end, when the column's length is known.
 */
#include "content/windows/settings_window.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/windows/interface_kit.h"
#include "engine/ui/mask.h"
#include "shell/lifecycle/setting_panel.h"
#include "ui/text/arabic_text.h"
#include "ui/text/ui_text_sink.h"

namespace qv::content {
namespace {

using namespace qv::engine;

constexpr const char* kFlipTag = "FlipUI";
constexpr float kPanelWidth = 900, kPanelHeight = 1500;
// The view ends at 150 + 1320 = 1470, leaving 30 of the panel's 1500 below it.
constexpr float kViewTop = 150, kViewHeight = 1320;
constexpr float kCaptionHeight = 60, kOptionHeight = 100, kSectionGap = 20;
constexpr Color kFieldBackground = Color::rgba(78, 94, 134);

// Builds the content top to bottom; `top` is where the next part goes.
struct Column {
  Object* content = nullptr;
  float top = 20;
};

// The Arabic-looking text of a label shown as it is in both layouts.
std::string shaped(const std::string& arabic) {
  return ArabicText::arabn(arabic);
}

// Moves the column down by its own height with no gap, so what follows sits directly under the
// caption.
void caption(Column& c, const std::string& name, const std::string& english,
             const std::string& arabic) {
  kit::bilingual_label(kit::row(name + " Caption", c.content, c.top, kCaptionHeight), "Label",
                       english, arabic, 38, TextAnchor::MiddleLeft, kit::kDim);
  c.top += kCaptionHeight;
}

// An option: one toggle per choice, side by side in one group, each mirrored for Arabic; the
// choices' toggles go into `toggles` at their indices.
struct Choice {
  std::string english, arabic;
  int index;
  // The label reads as `arabic` in both layouts (the language's own name).
  bool arabic_in_both = false;
};
// `toggles` must already be long enough for the indices in `choices`, as they are written without
// a check, and two choices must not share an index or the later one would replace the earlier. A
// whole option takes 60 + 100 + 20 = 180 of the column.
void option(Column& c, const std::string& name, const std::string& english,
            const std::string& arabic, const std::vector<Choice>& choices,
            std::vector<Toggle*>& toggles) {
  caption(c, name, english, arabic);
  std::vector<std::string> labels;
  for (const Choice& ch : choices)
    labels.push_back(ch.english);
  kit::ToggleRow row = kit::toggle_row(c.content, name, c.top, labels, -1);
  const float n = static_cast<float>(choices.size());
  // The choices share 840 units, centred on the row. Three choices get 280 each, at -280, 0 and
  // 280, and are 264 wide after the gap of 16; two get 420 each, at -210 and 210.
  const float width = 840 / n;
  for (size_t i = 0; i < choices.size(); ++i) {
    Toggle* t = row.toggles[i];
    Object* o = &t->object();
    kit::place_at(o, (static_cast<float>(i) - (n - 1) / 2) * width, 0, {width - 16, kOptionHeight});
    o->set_tag(kFlipTag);
    Object* text = &o->transform().find("Label")->object();
    // A label ends in one of three ways. With arabic_in_both the shaped text replaces the English
    // one for good, with no ArabicText to switch it. With differing texts it gets an ArabicText,
    // disabled for the English layout. With equal texts, as for "English", it stays as the toggle
    // row made it.
    if (choices[i].arabic_in_both) {
      text->get_component<Text>()->text = shaped(choices[i].arabic);
    } else if (choices[i].arabic != choices[i].english) {
      text->add_component<UiTextSink>();
      auto* a = text->add_component<ArabicText>();
      a->text = choices[i].arabic;
      a->Align = false;
      a->set_enabled(false);
    }
    toggles[choices[i].index] = t;
  }
  c.top += kOptionHeight + kSectionGap;
}

// Leaves the flip tag to the caller, unlike wide_button and clock_field. The glyph is a plain
// label, as a plus or minus sign needs no Arabic version.
Button* step_button(Object* parent, const std::string& name, const std::string& glyph, float x,
                    float width) {
  Object* o = Object::create(name, parent);
  kit::place_at(o, x, 0, {width, kOptionHeight});
  auto* b = o->add_component<Button>();
  b->target_graphic = kit::fill(o, kit::kField);
  kit::label(o, "Glyph", glyph, 56, TextAnchor::MiddleCenter, kit::kAccent);
  return b;
}

Text* text_at(Object* parent, const std::string& name, float x, float width, float size,
              Color colour) {
  Object* o = Object::create(name, parent);
  kit::place_at(o, x, 0, {width, kOptionHeight});
  auto* t = o->add_component<Text>();
  t->font_size = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->colour = colour;
  // No wrapping, so the text keeps to one line in its 100 high row.
  t->wrap = false;
  return t;
}

// A clock field: a button named by its unit, its highlight (child 0) and its number (child 1).
Object* clock_field(Object* parent, int unit, float x) {
  // The object's name is the unit's number in decimal, so the field can be told by name as well as
  // by its place in SetTimeB.
  Object* f = Object::create(std::to_string(unit), parent);
  kit::place_at(f, x, 0, {150, 110});
  f->set_tag(kFlipTag);
  auto* b = f->add_component<Button>();
  b->target_graphic = kit::fill(f, kFieldBackground);
  // Must be made before the number to be child 0, which also draws it beneath the digits. It
  // starts fully transparent and takes no touches, so a tap reaches the button behind it.
  Object* mark = Object::create("Highlight", f);
  mark->add_component<RectTransform>()->stretch_to_parent();
  kit::fill(mark, Color(0, 0, 0, 0))->raycast_target = false;
  Text* number = kit::label(f, "Number", "", 46, TextAnchor::MiddleCenter, kit::kInk);
  number->wrap = false;
  number->object().add_component<UiTextSink>();
  auto* a = number->object().add_component<ArabicText>();
  a->Align = false;
  a->set_enabled(false);
  return f;
}

// Does not move the column down, so two buttons can share a row; the caller adds the height after
// the last one in it.
Button* wide_button(Column& c, const std::string& name, float x, float width,
                    const std::string& english, const std::string& arabic) {
  Button* b = kit::text_button(c.content, name, x, c.top, {width, kOptionHeight}, english, arabic);
  b->object().set_tag(kFlipTag);
  return b;
}

}  // namespace

Object* build_settings_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Settings", {kPanelWidth, kPanelHeight});
  Object* panel = w.panel;
  auto* controller = w.root->add_component<SettingPanel>();
  // Sized before the first option is built, because option() writes toggles by index rather than
  // appending them.
  controller->toggles.assign(SettingPanel::kToggleCount, nullptr);

  kit::bilingual_label(kit::row("Title", panel, 30, 110), "Label", "Settings", "الإعدادات", 60,
                       TextAnchor::MiddleCenter, kit::kAccent);
  Button* close = kit::icon_button(panel, "Close", "\u2715", {0, 0}, 90);
  // Replaces the position icon_button was given. With its middle at 375 and a width of 90, the
  // button ends at 420, which is 30 inside the panel's right edge at 450.
  kit::place_at(&close->object(), 375, 40, {90, 90});
  close->object().set_tag(kFlipTag);
  controller->CloseButton = close;

  // The scroll view: its first child is the clip; both are switched on as the panel opens.
  Object* view = kit::row("Scroll View", panel, kViewTop, kViewHeight);
  auto* scroll = view->add_component<ScrollRect>();
  scroll->set_enabled(false);
  Object* viewport = Object::create("Viewport", view);
  scroll->viewport = viewport->add_component<RectTransform>();
  scroll->viewport->stretch_to_parent();
  kit::fill(viewport, kit::kWindow);
  viewport->add_component<Mask>()->set_enabled(false);
  Object* content = Object::create("Content", viewport);
  // Anchored across the top of the clip with its pivot at the top, so a larger height extends it
  // downwards. The height is 0 until the column is finished.
  scroll->content = kit::place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  controller->ScrollView = scroll;

  Column c{content};
  // A reference, so the options below fill the controller's own vector.
  std::vector<Toggle*>& t = controller->toggles;
  option(c, "Time Format", "Time format", "صيغة الوقت",
         {{"24-hour", "٢٤ ساعة", SettingPanel::k24Hour},
          {"12-hour", "١٢ ساعة", SettingPanel::k12Hour}},
         t);
  option(
      c, "Calendar", "Calendar", "التقويم",
      {{"Gregorian", "ميلادي", SettingPanel::kGregorian}, {"Hijri", "هجري", SettingPanel::kHijri}},
      t);
  option(c, "Date Order", "Date order", "ترتيب التاريخ",
         {{"Month first", "الشهر أولا", SettingPanel::kMonthFirst},
          {"Day first", "اليوم أولا", SettingPanel::kDayFirst}},
         t);
  option(c, "Time Zone", "Time zone", "المنطقة الزمنية",
         {{"Local", "محلي", SettingPanel::kZoneLocal},
          {"UTC", "عالمي", SettingPanel::kZoneUtc},
          {"Pinned place", "المكان المحدد", SettingPanel::kZonePinned}},
         t);

  // The custom zone: quarter hours either way, the offset it makes and whether it is the device's.
  Object* zone = kit::row("Zone", c.content, c.top, kOptionHeight);
  controller->ZoneMinus = step_button(zone, "Zone Minus", "\u2212", -370, 100);
  controller->TimeX_B = text_at(zone, "TimeX_B", -130, 300, 44, kit::kInk);
  controller->LocalTimeZ = text_at(zone, "LocalTimeZ", 150, 240, 40, kit::kAccent);
  controller->ZonePlus = step_button(zone, "Zone Plus", "+", 370, 100);
  // step_button and text_at set no tag, so the four parts of the row are tagged here to be
  // mirrored together.
  for (Object* o : {&controller->ZoneMinus->object(), &controller->TimeX_B->object(),
                    &controller->LocalTimeZ->object(), &controller->ZonePlus->object()})
    o->set_tag(kFlipTag);
  // No gap is added, which keeps the pinned zone's line directly under the row it belongs to; the
  // gap follows after that line.
  c.top += kOptionHeight;
  Object* pinned = kit::row("Pinned Zone", c.content, c.top, 70);
  controller->TimeZonText =
      kit::label(pinned, "TimeZonText", "", 36, TextAnchor::MiddleCenter, kit::kDim);
  c.top += 70 + kSectionGap;

  // The clock correction: the fields day, month, year, hour, minute, then the steps.
  caption(c, "Clock", "Clock correction", "تصحيح الساعة");
  Object* units = kit::row("Clock Units", c.content, c.top, 50);
  // The order of this table is the order on screen and in SetTimeB: day is entry 0 and minute
  // entry 4. The unit's number is kept apart from that place and goes into the field's name.
  const struct {
    int unit;
    const char* english;
    const char* arabic;
  } fields[] = {{SettingPanel::kDay, "Day", "يوم"},
                {SettingPanel::kMonth, "Month", "شهر"},
                {SettingPanel::kYear, "Year", "سنة"},
                {SettingPanel::kHour, "Hour", "ساعة"},
                {SettingPanel::kMinute, "Minute", "دقيقة"}};
  // Placed 50 below the column's top, right under the unit names. `top` itself stays put until
  // both rows are filled, then moves by 50 + 110 + 20 = 180.
  Object* clock = kit::row("Clock", c.content, c.top + 50, 110);
  for (int i = 0; i < 5; ++i) {
    // Five columns 168 apart around the middle, from -336 to 336. Fields 150 wide leave 18 between
    // them, and the outermost edge at 411 stays inside the panel's half width of 450.
    const float x = (static_cast<float>(i) - 2) * 168;
    Object* u = Object::create(fields[i].english, units);
    kit::place_at(u, x, 0, {160, 50});
    u->set_tag(kFlipTag);
    kit::bilingual_label(u, "Label", fields[i].english, fields[i].arabic, 32,
                         TextAnchor::MiddleCenter, kit::kDim);
    controller->SetTimeB.push_back(clock_field(clock, fields[i].unit, x));
  }
  c.top += 50 + 110 + kSectionGap;
  Object* steps = kit::row("Clock Steps", c.content, c.top, kOptionHeight);
  // Two buttons 240 wide at -130 and 130 leave 20 between them.
  controller->StepMinus = step_button(steps, "-", "\u2212", -130, 240);
  controller->StepPlus = step_button(steps, "+", "+", 130, 240);
  controller->StepMinus->object().set_tag(kFlipTag);
  controller->StepPlus->object().set_tag(kFlipTag);
  c.top += kOptionHeight + kSectionGap;

  option(c, "Language", "Language", "اللغة",
         {{"English", "English", SettingPanel::kEnglish},
          {"Arabic", "العربية", SettingPanel::kArabic, true}},
         t);
  option(c, "Map", "Map picture", "صورة الخريطة",
         {{"Map 1", "خريطة ١", SettingPanel::kMapFirst},
          {"Map 2", "خريطة ٢", SettingPanel::kMapSecond}},
         t);
  option(c, "Moon Resolution", "Moon resolution", "دقة القمر",
         {{"Standard", "عادية", SettingPanel::kMoonResStandard},
          {"High", "عالية", SettingPanel::kMoonResHigh}},
         t);
  option(c, "Screen", "Screen", "الشاشة",
         {{"Safe area", "المنطقة الآمنة", SettingPanel::kSafeArea},
          {"Whole screen", "كامل الشاشة", SettingPanel::kWholeScreen}},
         t);

  // The buttons: defaults, the tutorial, the store, the sister app and the maker's pages.
  c.top += kSectionGap;
  controller->DefaultButton = wide_button(c, "Restore defaults", 0, 840, "Restore defaults",
                                          "استعادة الإعدادات الافتراضية");
  c.top += kOptionHeight + kSectionGap;
  // Each entry points at a controller field, so the loop stores the new button straight into it. A
  // new link needs just a line here, as the rows and the column's height follow from the table's
  // length.
  const struct {
    Button** button;
    const char* name;
    const char* arabic;
  } links[] = {{&controller->TutorialButton, "Tutorial", "الشرح"},
               {&controller->RateButton, "Rate the app", "قيّم التطبيق"},
               {&controller->SisterAppButton, "Try Lumetra", "جرّب لوميترا"},
               {&controller->WebsiteButton, "Website", "الموقع"},
               {&controller->TwitterButton, "Twitter", "تويتر"},
               {&controller->ContactButton, "Contact", "تواصل معنا"},
               {&controller->PrivacyButton, "Privacy policy", "سياسة الخصوصية"}};
  for (size_t i = 0; i < std::size(links); ++i) {
    // Two a row; the last one alone in the middle.
    const float x = i + 1 == std::size(links) && i % 2 == 0 ? 0 : i % 2 == 0 ? -212 : 212;
    *links[i].button = wide_button(c, links[i].name, x, 412, links[i].name, links[i].arabic);
    // The column moves down when a row is complete: after its second button, or after the last
    // link when that stands alone. Seven links move it after entries 1, 3, 5 and 6, making four
    // rows of 120.
    if (i % 2 == 1 || i + 1 == std::size(links)) c.top += kOptionHeight + kSectionGap;
  }
  // This has to come after the last part, since it turns the column's final `top` into the
  // scrolling height. With the parts above, `top` ends at 2630 and the content is 2650 high, twice
  // the view's 1320 and a little more. Parts added below this line would fall outside that height.
  scroll->content->size_delta.y = c.top + kSectionGap;
  return w.root;
}

}  // namespace qv::content
