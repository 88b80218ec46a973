/*
 * Keeps a pool of line objects matched to the registry by position, not by body. Time and layout
 * events redraw at once through UpdateDeclPath(). A change in the set of bodies adjusts the number
 * of lines immediately but leaves the drawing to late_update(). The listeners exist only between
 * on_enable() and on_disable().
 */
#include "map/latitude_path_line_render.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_mesh.h"
#include "map/celestial_bodies.h"
#include "map/coordinate_conversion.h"
#include "map/earth_sript.h"
#include "shell/app_events.h"
#include "shell/commons.h"
#include "sky/qor_aa.h"
#include "ui/text/arabic_text.h"
#include "ui/text/number_format.h"

namespace qv {
namespace {

using engine::Object;

constexpr float kLineWidth = 0.05f;
// The lines lie this far in front of the disc (towards the camera).
constexpr float kInFrontOfDisc = 0.1f;

// A missing sticker, child or TextMesh is skipped silently, so callers need not check the
// sticker's layout.
void set_label(Object* sticker, int child, const std::string& text) {
  if (!sticker || sticker->child_count() <= child) return;
  if (auto* mesh = sticker->child(child)->get_component<engine::TextMesh>()) mesh->text = text;
}

}  // namespace

std::string LatitudePathLineRender::DeclinationLabel(float decl, int kind, bool arabic) {
  if (kind != 1)
    return arabic ? ArabicText::ArabicDegree(decl) : NumberFormat::format(decl, "0.00");
  double d = 0, m = 0, s = 0;
  QorAA::Conversion::DecimalToDMS(decl, d, m, s);
  // The whole degrees of a value between −1° and 0° are 0: the sign is the value's own.
  const double degrees = decl < 0 ? -std::fabs(d) : std::fabs(d);
  if (arabic) return ArabicText::ArabicDMS(degrees, m, s);
  // The magnitude is formatted and the sign put in front by hand, so the text does not depend on
  // how a negative zero prints.
  std::string whole = NumberFormat::default_text(std::fabs(degrees));
  if (decl < 0) whole = "-" + whole;
  return whole + "°" + NumberFormat::default_text(m) + "'" + NumberFormat::default_text(s) + "\"";
}

// A destroyed line can still be listed as a child for a while; counting it would upset both the
// line total and the pairing with bodies.
std::vector<Object*> LatitudePathLineRender::lines() const {
  std::vector<Object*> out;
  if (!decl_path) return out;
  for (int i = 0; i < decl_path->child_count(); ++i)
    if (Object* c = decl_path->child(i); !c->destroy_pending()) out.push_back(c);
  return out;
}

// Only one of the two loops does any work. With 3 lines and 5 bodies two lines are added; with 5
// lines and 3 bodies the first two are destroyed. The survivors may then pair with other bodies,
// so a redraw has to follow.
void LatitudePathLineRender::GenerateLinerenderChildren() {
  if (!decl_path) return;
  const size_t n = EarthSript::Celestial_objects.size();
  std::vector<Object*> have = lines();
  for (size_t c = have.size(); c < n; ++c) {
    auto* line = Object::create("Path", decl_path)->add_component<engine::LineRenderer>();
    line->set_shared_material(linemat);
    line->texture_mode = engine::LineTextureMode::Tile;
    line->set_position_count(PathResolution);
    line->start_width = line->end_width = kLineWidth;
  }
  // Written as a sum because have.size() - n would wrap around when there are fewer lines than
  // bodies.
  for (size_t c = 0; c + n < have.size(); ++c)
    Object::destroy(have[c]);
}

// Two points are the minimum, since the step divides by PathResolution - 1. At 121 points the step
// is 3 degrees.
void LatitudePathLineRender::UpdateDeclPath() {
  if (EarthSript::InWallpaper() || PathResolution < 2) return;
  const std::vector<Object*> paths = lines();
  const bool arabic = Commons::main_language == AppLanguage::Arb;
  const float step = 360.0f / static_cast<float>(PathResolution - 1);
  const float z = EarthSript::Center.z - kInFrontOfDisc;
  const auto count = static_cast<size_t>(PathResolution);
  lons_.resize(count);
  points_.resize(count);
  float lon = 0;
  for (float& l : lons_) {
    // With an exactly representable step such as 3, the last longitude reaches 360 and becomes 0,
    // so the end point is computed from the same input as the first.
    if (lon == 360.0f) lon = 0;
    l = lon;
    lon += step;
  }
  size_t i = 0;
  for (auto& [body, vault] : EarthSript::Celestial_objects) {
    // A redraw can come after a body has joined but before its line is made; such a body waits for
    // the next one.
    if (i >= paths.size()) break;
    // The index advances even when the child has no LineRenderer, so later bodies keep their own
    // lines.
    auto* line = paths[i++]->get_component<engine::LineRenderer>();
    if (!line) continue;
    const float decl = CelestialBodies::get_cbody(body).GeocentricEquatorial.y;
    line->set_position_count(PathResolution);
    CoordinateConversion::GeographicToWorld2D(lons_, decl, points_);
    for (size_t k = 0; k < count; ++k)
      line->set_position(static_cast<int>(k), {points_[k].x, points_[k].y, z});
    Object* sticker = vault.BarStciker;
    if (!sticker) continue;
    set_label(sticker, 0, DeclinationLabel(decl, body_decl_type, arabic));
    set_label(sticker, 1, arabic ? ArabicText::arabic_symbols(sticker->name()) : sticker->name());
  }
}

void LatitudePathLineRender::enable_decl_texts(bool active) {
  for (auto& [body, vault] : EarthSript::Celestial_objects) {
    Object* sticker = vault.BarStciker;
    if (!sticker) continue;
    for (int k = 0; k < 2 && k < sticker->child_count(); ++k)
      sticker->child(k)->set_active(active);
  }
}

// Runs inside EarthSript's update(). Setting a flag also merges several changes in one frame into
// a single redraw.
void LatitudePathLineRender::bodies_changed() {
  GenerateLinerenderChildren();
  redraw_ = true;
}

// Lines left from an earlier enabling are reused. They must exist before UpdateDeclPath(), which
// fills lines but creates none.
void LatitudePathLineRender::on_enable() {
  GenerateLinerenderChildren();
  UpdateDeclPath();
  const auto redraw = AppEventListener::bind<&LatitudePathLineRender::UpdateDeclPath>(this);
  AppEvents::register_OnCbodies_Updated +=
      AppEventListener::bind<&LatitudePathLineRender::bodies_changed>(this);
  AppEvents::register_OnTime_Changed += redraw;
  AppEvents::register_UIIsUpdating += redraw;
  enable_decl_texts(true);
  if (EarthSript::Instance) EarthSript::Instance->EarthTropicLines(true);
}

void LatitudePathLineRender::on_disable() {
  // Binding the same method to the same object again must give a listener equal to the one added
  // in on_enable(), or the removal would not find it.
  const auto redraw = AppEventListener::bind<&LatitudePathLineRender::UpdateDeclPath>(this);
  AppEvents::register_OnCbodies_Updated -=
      AppEventListener::bind<&LatitudePathLineRender::bodies_changed>(this);
  AppEvents::register_OnTime_Changed -= redraw;
  AppEvents::register_UIIsUpdating -= redraw;
  enable_decl_texts(false);
  if (EarthSript::Instance) EarthSript::Instance->EarthTropicLines(false);
  // A pending redraw is dropped, since the next on_enable() draws everything anyway.
  redraw_ = false;
}

void LatitudePathLineRender::late_update() {
  // After the markers' late update (made before this component), so a body that just joined
  // has its record of this frame.
  if (!redraw_) return;
  redraw_ = false;
  UpdateDeclPath();
}

void LatitudePathLineRender::remap(const engine::CloneMap& map) {
  decl_path = map.map(decl_path);
}

}  // namespace qv
