/*
 * Assembles the weather view from world-space quads and text meshes, not canvas widgets.
 * build_weather_view makes the root, hangs the pipeline component on it, then has build_panel
 * point the pipeline's fields at the texts, icon material and loading mark it creates. build_bars
 * then adds the row of bars and collects them in the returned view. The order matters: the root is
 * inactive before the pipeline is added, and the pipeline exists before its fields are filled.
 */
#include "content/scenes/weather_objects.h"

#include <memory>
#include <string>

#include "content/scenes/map_objects.h"
#include "content/windows/interface_kit.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/resources.h"
#include "map/camer_resize.h"
#include "map/zrotation.h"
#include "ui/text/text_mesh_sink.h"
#include "weather/temprature_bars.h"
#include "weather/weather_data_go.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// The icon font of the weather icons; its glyphs also mark humidity, the extremes and loading.
constexpr const char* kIconFont = "material-design-icons-iconfont/MaterialIcons-Regular";
// text() divides by this, so changing it leaves the line height as asked.
constexpr int kFontSize = 48;
// Must stay above 1, because build_bars divides by kBars - 1 to spread the bars from 0 to 1.
constexpr int kBars = 9;
// A bar's mesh spans the fill's range in the bar's own units (see weather_bar.glsl).
constexpr float kBarBottom = -11.1f, kBarTop = 21.65f, kBarHalfWidth = 2.6f;
constexpr float kBarScale = 0.055f;
constexpr Color kBar = Color::rgba(255, 176, 32);
constexpr Color kCard = Color::rgba(16, 22, 40, 200);
constexpr Color kWater = Color::rgba(110, 180, 255);

// Each call makes a separate material, so a change to the weather icon's leaves the cards as they
// are.
std::shared_ptr<Material> unlit(const char* name, Color c) {
  auto m = std::make_shared<Material>(Shader::find("unlit"));
  m->set_name(name);
  m->set_color(c);
  m->set_render_queue(render_queue::kTransparent);
  return m;
}

// Mesh and material come as shared pointers, so several objects can use the same pair, as the bars
// do.
MeshRenderer* mesh_object(Object* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
  o->add_component<MeshFilter>()->mesh = std::move(mesh);
  auto* r = o->add_component<MeshRenderer>();
  r->set_shared_material(std::move(m));
  return r;
}

// A flat card of `w` × `h` behind a group's texts.
void card(Object* parent, const char* name, Vec3 at, float w, float h) {
  // The corners lie half a size from the origin, so `at` is the card's centre: the 7.1 × 3.9 panel
  // card reaches 3.55 to either side and 1.95 up and down.
  mesh_object(make_object(name, parent, at), Mesh::quad(name, {-w / 2, -h / 2}, {w / 2, h / 2}),
              unlit(name, kCard));
}

// A text mesh whose line is `height` world units tall under a parent scaled by `scale`.
TextMesh* text(Object* parent, const char* name, Vec3 at, float height, TextAnchor anchor, Color c,
               const std::string& initial = "", float scale = 1) {
  Object* o = make_object(name, parent, at);
  // Has to leave a TextMesh on the object, as the next line's result is used without a check.
  TextMeshSink::Add(*o);
  auto* t = o->get_component<TextMesh>();
  t->font_size = kFontSize;
  // Dividing by `scale` cancels the parent's shrinking: a 0.27 line under a bar gets 2.7 / (48 ×
  // 0.055), about 1.02, while a 0.34 line on the panel gets 3.4 / 48, about 0.07.
  t->character_size = height * 10 / (kFontSize * scale);
  t->anchor = anchor;
  // An anchor other than the two middle sides falls through to centred lines.
  t->alignment = anchor == TextAnchor::MiddleLeft    ? TextAlignment::Left
                 : anchor == TextAnchor::MiddleRight ? TextAlignment::Right
                                                     : TextAlignment::Center;
  t->color = c;
  t->text = initial;
  return t;
}

// A glyph of the icon font.
TextMesh* glyph(Object* parent, const char* name, Vec3 at, float height, Color c,
                const char* utf8) {
  TextMesh* t = text(parent, name, at, height, TextAnchor::MiddleCenter, c, utf8);
  t->font = Resources::load<Font>(kIconFont);
  return t;
}

// Finds the sink that text() put on the object, which is how the pipeline writes to a text without
// holding the mesh itself.
TextSink* sink(TextMesh* t) {
  return TextSink::find(t->object(), TextSink::Kind::Mesh);
}

// Positions here are relative to the panel's centre. The values are anchored at their left, so a
// longer number grows away from the mark before it.
void build_panel(Object* root, WeatherDataGO* go) {
  Object* panel = make_object("Weather Panel", root, {0, 7.95f, 0});
  card(panel, "Panel Card", {0, 0, 0.3f}, 7.1f, 3.9f);
  go->CountryCityName =
      sink(text(panel, "Place", {0, 1.45f, 0}, 0.34f, TextAnchor::MiddleCenter, kit::kInk));

  Object* icon = make_object("Weather Icon", panel, {-2.05f, 0.05f, 0});
  // The pipeline and the quad hold the same material, so what the pipeline sets on it shows on the
  // icon.
  go->WeathreIcon = unlit("Weather Icon", Color::rgba(255, 214, 120));
  mesh_object(icon, Mesh::quad("Weather Icon", {-0.85f, -0.85f}, {0.85f, 0.85f}), go->WeathreIcon);

  go->CurrentTemp =
      sink(text(panel, "Temperature", {-0.85f, 0.35f, 0}, 0.9f, TextAnchor::MiddleLeft, kit::kInk));
  go->WeatherDec =
      sink(text(panel, "Description", {-0.8f, -0.5f, 0}, 0.34f, TextAnchor::MiddleLeft, kit::kDim));
  glyph(panel, "Humidity Mark", {-0.62f, -1.12f, 0}, 0.36f, kWater, "\xee\x9e\x98");  // U+E798
  go->Humidity =
      sink(text(panel, "Humidity", {-0.38f, -1.12f, 0}, 0.3f, TextAnchor::MiddleLeft, kit::kInk));
  glyph(panel, "Lowest Mark", {1.32f, -1.12f, 0}, 0.36f, kWater, "\xee\x97\x9b");  // U+E5DB
  go->MinTemp_T =
      sink(text(panel, "Lowest", {1.52f, -1.12f, 0}, 0.3f, TextAnchor::MiddleLeft, kit::kInk));
  glyph(panel, "Highest Mark", {2.37f, -1.12f, 0}, 0.36f, kit::kAccent, "\xee\x97\x98");  // E5D8
  go->MaxTemp_T =
      sink(text(panel, "Highest", {2.57f, -1.12f, 0}, 0.3f, TextAnchor::MiddleLeft, kit::kInk));

  TextMesh* loading = glyph(panel, "Loading Symbol", {3.1f, 1.45f, 0}, 0.42f, kit::kDim,
                            "\xee\x97\x95");  // U+E5D5, refresh
  loading->object().add_component<Zrotation>()->RotationSpeed = -300;
  go->LoadingSymbol = &loading->object();
}

// The bars get no position here, only the two end markers and a fraction of the way between them.
void build_bars(Object* root, WeatherView& view) {
  Object* row = make_object("Temperature Bars", root);
  card(row, "Bars Card", {0, -3.3f, 0.3f}, 7.5f, 3.3f);
  Object* start = make_object("Bars Start", row, {-3.62f, -3.55f, 0});
  Object* end = make_object("Bars End", row, {3.62f, -3.55f, 0});
  // One mesh and one material serve the whole row, so a change to either reaches each bar; the
  // colour is therefore given per bar, on its component.
  auto mesh = Mesh::quad("Temperature Bar", {-kBarHalfWidth, kBarBottom}, {kBarHalfWidth, kBarTop});
  auto material = std::make_shared<Material>(Shader::find("weather_bar"));
  material->set_name("Temperature Bar");
  for (int i = 0; i < kBars; ++i) {
    const std::string name = "Bar " + std::to_string(i);
    Object* o = make_object(name.c_str(), row);
    o->transform().set_local_scale({kBarScale, kBarScale, kBarScale});
    mesh_object(o, mesh, material);
    // The temperature above the fill, its minus sign to the left; the hour and AM/PM below.
    TextMesh* label = text(o, "Temperature", {0, 0, 0}, 0.27f, TextAnchor::MiddleCenter, kit::kInk,
                           "", kBarScale);
    // A child of the temperature, so it moves along with it. It still lies under the bar's scale
    // and needs the same kBarScale.
    text(&label->object(), "Minus", {-3.1f, 0.2f, 0}, 0.27f, TextAnchor::MiddleRight, kit::kInk,
         "-", kBarScale);
    // Offsets are in bar units: -15.6 here is about 0.86 world units below the bar's origin.
    Object* time = make_object("Time", o, {0, kBarBottom - 4.5f, 0});
    text(time, "Hour", {0, 0, 0}, 0.24f, TextAnchor::MiddleCenter, kit::kInk, "", kBarScale);
    text(time, "Half", {0, -5.2f, 0}, 0.19f, TextAnchor::MiddleCenter, kit::kDim, "", kBarScale);

    auto* bar = o->add_component<TempratureBars>();
    // Bar 0 gets 0, bar 4 gets 0.5 and bar 8 gets 1, so the end bars fall on the markers'
    // fractions.
    bar->PositionX = static_cast<float>(i) / (kBars - 1);
    bar->Pos1 = start;
    bar->Pos2 = end;
    bar->ChildYpos = 4;
    bar->color = kBar;
    view.bars.push_back(bar);
  }
}

}  // namespace

WeatherView build_weather_view(CamerResize* framing) {
  // Comes first, since build_bars looks up its "weather_bar" shader by name.
  add_content_shaders();
  WeatherView view;
  // Inactive until the view is switched on: enabling the pipeline is what starts a refresh.
  view.root = make_object("Weather View");
  view.root->set_tag("WeatherData");
  view.root->set_active(false);
  // On an active root this would enable the pipeline at once, before build_panel had filled its
  // fields.
  view.pipeline = view.root->add_component<WeatherDataGO>();
  build_panel(view.root, view.pipeline);
  build_bars(view.root, view);
  // `framing` may be null; the view is then built all the same, but nothing here is left holding
  // its root to switch it.
  if (framing) framing->WeatherController = view.root;
  return view;
}

}  // namespace qv::content
