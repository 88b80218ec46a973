// Reading the interface back: which elements are listed with which path, kind, rectangle and
// state; finding one by name or path tail; and the JSON that --dump-ui writes.
#include "engine/harness/ui_snapshot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace qv::test {
namespace {

using namespace qv::engine;

// A small window on the 1000×2000-pixel screen (canvas scale 2): a button with a label, a year
// field, two toggles in a group, a scroll view with a row inside and one clipped away, and
// elements a person cannot see or use for different reasons.
class UiSnapshotTest : public UiTest {
 protected:
  UiSnapshotTest() {
    Object* panel = element("Panel", nullptr, {0, 0}, {400, 800});
    Object* ok = element("OK", panel, {0, 300}, {100, 40});
    ok->add_component<Button>();
    label(ok, "Label", "OK");

    Object* year = element("Year", panel, {0, 200}, {300, 40});
    auto* field = year->add_component<InputField>();
    field->content_type = InputField::ContentType::IntegerNumber;
    field->text_component = label(year, "Text", "");
    field->set_text_without_notify("1999");

    Object* toggles = element("Toggles", panel, {0, 100}, {300, 40}, false);
    auto* group = toggles->add_component<ToggleGroup>();
    for (const char* name : {"A", "B"}) {
      auto* t = element(name, toggles, {name[0] == 'A' ? -75.0f : 75.0f, 0}, {140, 40})
                    ->add_component<Toggle>();
      t->group = group;
      t->set_is_on_without_notify(name[0] == 'A');
      label(&t->object(), "Label", name);
    }

    Object* view = element("View", panel, {0, -200}, {300, 200});
    view->add_component<Mask>();
    view->add_component<ScrollRect>();
    element("Near", view, {0, 50}, {280, 40})->add_component<Button>();
    element("Far", view, {0, -300}, {280, 40})->add_component<Button>();

    Object* faded = element("Faded", panel, {0, -350}, {100, 40}, false);
    faded->add_component<CanvasGroup>()->alpha = 0;
    element("Ghost", faded, {0, 0}, {100, 40})->add_component<Button>();
    Object* locked = element("Locked", panel, {100, -350}, {100, 40}, false);
    locked->add_component<CanvasGroup>()->interactable = false;
    element("Inert", locked, {0, 0}, {100, 40})->add_component<Button>();
    element("Clear", panel, {-100, -350}, {50, 40})->get_component<Image>()->colour.a = 0;
    element("Away", nullptr, {2000, 0}, {50, 50})->add_component<Button>();
    element("Hidden", panel, {0, 0}, {50, 50})->set_active(false);
    frame();
  }

  Text* label(Object* parent, const char* name, const char* text) {
    Object* o = element(name, parent, {0, 0}, {0, 0}, false);
    auto* r = o->get_component<RectTransform>();
    r->stretch_to_parent();
    auto* t = o->add_component<Text>();
    t->text = text;
    return t;
  }

  const UiElement* at(const UiSnapshot& ui, const std::string& path) {
    for (const UiElement& e : ui.elements())
      if (e.path == path) return &e;
    ADD_FAILURE() << "no " << path;
    return nullptr;
  }
};

TEST_F(UiSnapshotTest, ListsEveryActiveElementWithItsKindAndWhetherAPersonCanSeeAndUseIt) {
  UiSnapshot ui = UiSnapshot::take();
  struct Row {
    const char* path;
    const char* kind;
    bool visible, interactable;
  };
  // In drawing order.
  const Row rows[] = {
      {"Canvas", "canvas", true, false},
      {"Canvas/Panel", "image", true, false},
      {"Canvas/Panel/OK", "button", true, true},
      {"Canvas/Panel/OK/Label", "text", true, false},
      {"Canvas/Panel/Year", "input_field", true, true},
      {"Canvas/Panel/Year/Text", "text", true, false},
      {"Canvas/Panel/Toggles", "toggle_group", true, false},
      {"Canvas/Panel/Toggles/A", "toggle", true, true},
      {"Canvas/Panel/Toggles/A/Label", "text", true, false},
      {"Canvas/Panel/Toggles/B", "toggle", true, true},
      {"Canvas/Panel/Toggles/B/Label", "text", true, false},
      {"Canvas/Panel/View", "scroll_view", true, true},
      {"Canvas/Panel/View/Near", "button", true, true},
      {"Canvas/Panel/View/Far", "button", false, false},  // clipped by the view's mask
      {"Canvas/Panel/Faded", "element", false, false},    // its group's alpha is 0
      {"Canvas/Panel/Faded/Ghost", "button", false, false},
      {"Canvas/Panel/Locked", "element", true, false},
      {"Canvas/Panel/Locked/Inert", "button", true, false},  // its group is not interactable
      {"Canvas/Panel/Clear", "image", false, false},         // drawn fully transparent
      {"Canvas/Away", "button", false, false},               // beyond the screen's right edge
  };
  ASSERT_EQ(ui.elements().size(), std::size(rows));  // "Hidden" is inactive, so not listed
  for (size_t i = 0; i < std::size(rows); ++i) {
    const UiElement& e = ui.elements()[i];
    EXPECT_EQ(e.path, rows[i].path);
    EXPECT_EQ(e.kind, rows[i].kind) << e.path;
    EXPECT_EQ(e.visible, rows[i].visible) << e.path;
    EXPECT_EQ(e.interactable, rows[i].interactable) << e.path;
  }

  // Window pixels from the top-left: (0, 300) units up from the centre, 100 by 40, at scale 2.
  const UiElement* ok = at(ui, "Canvas/Panel/OK");
  EXPECT_EQ(ok->rect, (Rect{400, 360, 200, 80}));
  EXPECT_EQ(ok->screen_rect, (Rect{400, 1560, 200, 80}));
  EXPECT_EQ(ok->name(), "OK");
  EXPECT_EQ(at(ui, "Canvas/Panel/OK/Label")->text, "OK");
  const UiElement* year = at(ui, "Canvas/Panel/Year");
  EXPECT_EQ(year->text, "1999");
  EXPECT_EQ(year->focused, false);
  EXPECT_EQ(at(ui, "Canvas/Panel/Toggles/A")->on, true);
  EXPECT_EQ(at(ui, "Canvas/Panel/Toggles/B")->on, false);
  EXPECT_FALSE(ok->text || ok->on || ok->focused);

  // A tap on the field focuses it; the next snapshot says so.
  tap(year->screen_rect.center());
  EXPECT_EQ(at(UiSnapshot::take(), "Canvas/Panel/Year")->focused, true);
}

TEST_F(UiSnapshotTest, FindsAnElementByItsNameOrTheTailOfItsPath) {
  UiSnapshot ui = UiSnapshot::take();
  struct Case {
    const char* query;
    const char* path;  // nullptr: not found
    const char* error;
  };
  const Case cases[] = {
      {"OK", "Canvas/Panel/OK", ""},
      {"Panel/OK", "Canvas/Panel/OK", ""},
      {"Canvas/Panel/OK", "Canvas/Panel/OK", ""},
      {"/Canvas/Panel/OK", "Canvas/Panel/OK", ""},
      {"A/Label", "Canvas/Panel/Toggles/A/Label", ""},
      {"Far", "Canvas/Panel/View/Far", ""},  // found even where nobody can see it
      {"/Panel/OK", nullptr, "no element of the interface is named \"/Panel/OK\""},
      {"K", nullptr, "no element of the interface is named \"K\""},
      {"anel/OK", nullptr, "no element of the interface is named \"anel/OK\""},
      {"ok", nullptr, "no element of the interface is named \"ok\""},
      {"Hidden", nullptr, "no element of the interface is named \"Hidden\""},
      {"", nullptr, "an element needs a name"},
      {"Label", nullptr,
       "\"Label\" matches 3 elements: Canvas/Panel/OK/Label, Canvas/Panel/Toggles/A/Label, "
       "Canvas/Panel/Toggles/B/Label; give more of its path"},
  };
  for (const Case& c : cases) {
    UiSnapshot::Found f = ui.find(c.query);
    if (c.path) {
      ASSERT_NE(f.element, nullptr) << c.query << ": " << f.error;
      EXPECT_EQ(f.element->path, c.path) << c.query;
    } else {
      EXPECT_EQ(f.element, nullptr) << c.query;
    }
    EXPECT_EQ(f.error, c.error) << c.query;
  }
}

TEST_F(UiSnapshotTest, TheJsonIsOneEntryALineWithTheStateThatBelongsToItsKind) {
  // A broken byte in a text is shown replaced rather than failing the dump.
  at(UiSnapshot::take(), "Canvas/Panel/OK/Label")->object->get_component<Text>()->text = "O\xffK";
  UiSnapshot ui = UiSnapshot::take();
  std::string text = ui.json();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            static_cast<long>(ui.elements().size()) + 2);
  nlohmann::json list = nlohmann::json::parse(text);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), ui.elements().size());
  auto entry = [&](const std::string& path) {
    for (auto& e : list)
      if (e["path"] == path) return e;
    ADD_FAILURE() << "no " << path;
    return nlohmann::json();
  };
  EXPECT_EQ(entry("Canvas/Panel/OK"), nlohmann::json::parse(R"({"path": "Canvas/Panel/OK",
      "kind": "button", "rect": {"x": 400.0, "y": 360.0, "w": 200.0, "h": 80.0},
      "visible": true, "interactable": true})"));
  EXPECT_EQ(entry("Canvas/Panel/OK/Label")["text"], "O\uFFFDK");
  EXPECT_EQ(entry("Canvas/Panel/Year")["text"], "1999");
  EXPECT_EQ(entry("Canvas/Panel/Year")["focused"], false);
  EXPECT_EQ(entry("Canvas/Panel/Toggles/A")["on"], true);
  EXPECT_EQ(entry("Canvas/Panel/Toggles/B")["on"], false);
  // Keys in a fixed order, so two runs' dumps compare as text.
  EXPECT_EQ(text.find("{\"path\":\"Canvas/Panel/Toggles/B\",\"kind\":\"toggle\",\"on\":false,"
                      "\"rect\":"),
            text.find("{\"path\":\"Canvas/Panel/Toggles/B\""));
}

TEST_F(UiSnapshotTest, TextsInTheWorldFollowInReadingOrderWithWhereTheCameraShowsThem) {
  Object* eye = Object::create("Camera", nullptr);
  eye->set_tag("MainCamera");
  eye->transform().set_position({0, 0, -10});
  eye->add_component<Camera>()->orthographic_size = 10;  // 100 pixels a unit on this screen
  auto text = [](const char* name, Object* parent, Vec3 at, const char* s) {
    Object* o = Object::create(name, parent);
    o->transform().set_local_position(at);
    auto* t = o->add_component<TextMesh>();
    t->text = s;
    t->character_size = 0.1f;
    return t;
  };
  // A row whose pieces were made right to left, as a rebuilt row may be.
  Object* row = Object::create("Clock", nullptr);
  text("Text1", row, {0.5f, 0, 0}, "00");
  text("Text1", row, {0.3f, 0, 0}, ":");
  text("Text1", row, {-0.5f, 0, 0}, "12");
  text("Faded", nullptr, {0, 3, 0}, "gone")->color.a = 0;
  text("Away", nullptr, {40, 0, 0}, "far");
  text("Off", nullptr, {0, -3, 0}, "off")->object().set_active(false);
  text("Blank", nullptr, {0, -5, 0}, "");
  frame();

  std::vector<std::pair<std::string, std::string>> listed;
  const UiElement* twelve = nullptr;
  const UiSnapshot ui = UiSnapshot::take();
  for (const UiElement& e : ui.elements()) {
    if (e.kind != "world_text") continue;
    listed.emplace_back(e.path, *e.text);
    if (*e.text == "12") twelve = &e;
    EXPECT_EQ(e.visible, e.path != "Faded" && e.path != "Away") << e.path;
    EXPECT_FALSE(e.interactable);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {{"Away", "far"},
                                                                     {"Clock/Text1", "12"},
                                                                     {"Clock/Text1", ":"},
                                                                     {"Clock/Text1", "00"},
                                                                     {"Faded", "gone"}};
  EXPECT_EQ(listed, expected);
  // "12" starts half a unit left of the camera's centre (50 pixels left of x = 500) and hangs
  // below its anchor, the centre line (y = 1000 from the window's top).
  ASSERT_NE(twelve, nullptr);
  EXPECT_NEAR(twelve->rect.x, 450, 1);
  EXPECT_GT(twelve->rect.width, 5);
  EXPECT_NEAR(twelve->rect.y, 1000, 5);
  EXPECT_GT(twelve->rect.height, 5);
}

TEST_F(UiSnapshotTest, AnInterfaceWithNoCanvasIsAnEmptyList) {
  canvas->set_enabled(false);
  EXPECT_EQ(UiSnapshot::take().json(), "[]\n");
}

}  // namespace
}  // namespace qv::test
