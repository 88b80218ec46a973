/*
 * Runs the main screen's layout once a frame from late_update: the safe area is refreshed, the
 * darkening on the disc set, the slide offsets moved, and only then is it decided whether the
 * controls need placing. ui_appear and ui_disappear just open the gates of the lerps; slides turns
 * those into safearea_offset_top and safearea_offset_buttom, and place adds them to the controls'
 * percentages. At rest both offsets equal the safe paddings, which is how late_update tells rest
 * from a slide. Percentages become world positions through cam, so without a camera nothing is
 * placed.
 */
#include "ui/ui_engine.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/clone_map.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "map/camer_resize.h"
#include "map/earth_sript.h"
#include "shell/app_data.h"
#include "shell/app_events.h"
#include "ui/custom_canvs.h"

namespace qv {
namespace {

using engine::Vec3;

// How far the rows slide out, percent of the screen.
constexpr float kSlide = 25;
// The control that stays at the top edge when the top row slides out: the menu button.
constexpr size_t kMenuIndex = 27;

}  // namespace

void UIEngine::ResetStatics() {
  instance = nullptr;
  force_update = 20;
  IsUIUpding = false;
}

void UIEngine::awake() {
  if (!instance) instance = this;
  IsUIUpding = true;
}

// Only the engine that holds the slot clears it, since awake lets a second one leave it to the
// first.
void UIEngine::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Just the control list is remapped; cam is looked up afresh in start.
void UIEngine::remap(const engine::CloneMap& map) {
  for (auto& o : ui_objects)
    o = map.map(o);
}

void UIEngine::start() {
  if (CamerResize::Instance && CamerResize::Instance->cam)
    cam = CamerResize::Instance->cam;
  else
    cam = engine::Camera::main();
  update_safearea();
}

// On a screen 2000 high with a safe area from y = 50 to 1900, top is (1 - 0.95) × -100 = -5 and
// bottom is 2.5, so adding either moves a row inwards. A screen without height gives no padding
// instead of dividing by 0.
std::pair<float, float> UIEngine::GetSafeAreaPadInPerc() {
  const engine::ScreenRect r = engine::Application::safe_area();
  const float h = static_cast<float>(engine::Application::screen_height());
  minpos = {r.x, r.y};
  maxpos = {r.x + r.width, r.y + r.height};
  if (h <= 0) return {0, 0};
  return {(1 - (r.y + r.height) / h) * -100, r.y / h * 100};
}

// Writes the offsets as well as the paddings, which puts both rows at rest; called in the middle
// of a slide it would throw the rows back to their places.
void UIEngine::update_safearea() {
  auto [top, bottom] = GetSafeAreaPadInPerc();
  if (AppData::SAFE_AREA == 1) top = bottom = 0;
  safePaddingTop = top;
  safePaddingbottom = bottom;
  safearea_offset_buttom = safePaddingbottom;
  safearea_offset_top = safePaddingTop;
}

bool UIEngine::ui_disappear() {
  if (top_anim_dissappear.LerpGate || bottom_anim_dissappear.LerpGate) return true;
  // The opposite pair is reset first, so that two lerps do not drive the same offset.
  top_anim_appear.Reset();
  bottom_anim_appear.Reset();
  top_anim_dissappear.LerpGate = bottom_anim_dissappear.LerpGate = true;
  Force_Ui_Update(1);
  return false;
}

bool UIEngine::ui_appear() {
  if (top_anim_appear.LerpGate || bottom_anim_appear.LerpGate) return true;
  top_anim_dissappear.Reset();
  bottom_anim_dissappear.Reset();
  top_anim_appear.LerpGate = bottom_anim_appear.LerpGate = true;
  Force_Ui_Update(1);
  return false;
}

// The bottom row leaves downwards, to -25, and the top row upwards, to +25. The appearing lerp is
// read after the disappearing one, so it would win if both gates were open.
void UIEngine::slides() {
  if (bottom_anim_dissappear.LerpGate)
    safearea_offset_buttom =
        bottom_anim_dissappear.LerpFloat(safePaddingbottom, -kSlide, anim_spead);
  if (bottom_anim_appear.LerpGate)
    safearea_offset_buttom = bottom_anim_appear.LerpFloat(-kSlide, safePaddingbottom, anim_spead);
  if (top_anim_dissappear.LerpGate)
    safearea_offset_top = top_anim_dissappear.LerpFloat(safePaddingTop, kSlide, anim_spead);
  if (top_anim_appear.LerpGate)
    safearea_offset_top = top_anim_appear.LerpFloat(kSlide, safePaddingTop, anim_spead);
}

void UIEngine::point_black(int width, int height) {
  if (!cam) return;
  // Beside the disc (landscape) the rows cover none of it.
  const float e = Landscape(width, height)
                      ? 600.0f
                      : static_cast<float>(EarthSript::Render_Earth_black_In_Limit);
  // Turns a height in percent of the screen into a world y. With a top offset of -5 the first edge
  // below is taken at 79.23 percent.
  auto world_y = [&](float percent) {
    to_gpu = {static_cast<float>(width) / 2, static_cast<float>(height) * percent / 100, 0};
    return cam->screen_to_world_point(to_gpu).y;
  };
  const float y1 = world_y(safearea_offset_top + 84.23f);
  const float y2 = world_y(safearea_offset_top + 75.5f);
  const float y3 = world_y(safearea_offset_buttom + 9.11f);
  engine::Shader::set_global_vector("_PointBlack", {y1, y2 + e, y3 - e, 0});
}

void UIEngine::late_update() {
  const int w = engine::Application::screen_width(), h = engine::Application::screen_height();
  // Refreshed only at rest. During a slide, or with the rows out, the offsets differ from the
  // paddings and must not be overwritten. The exact float comparison holds because update_safearea
  // assigns the same values to both.
  if (safearea_offset_buttom == safePaddingbottom && safearea_offset_top == safePaddingTop)
    update_safearea();
  // A minimised window has no height: nothing to place, and every percentage would divide by 0.
  if (w <= 0 || h <= 0) {
    IsUIUpding = false;
    return;
  }
  point_black(w, h);
  slides();
  const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  const bool resized = size.x != last_screen_size_val.x || size.y != last_screen_size_val.y;
  // Raised before the layout, so what listeners change is already in force when the controls are
  // placed.
  if (resized) AppEvents::OnResolutionChanged();
  IsUIUpding = false;
  const float pad = safePaddingTop + safePaddingbottom;
  const bool sliding = top_anim_appear.LerpGate || top_anim_dissappear.LerpGate ||
                       bottom_anim_appear.LerpGate || bottom_anim_dissappear.LerpGate;
  if (!resized && pad == last_savearea_val && force_update < 1 && !Alwys_update && !sliding) return;
  // Stays true until the next frame's late_update clears it, so code running in between can see
  // that the controls have just moved.
  IsUIUpding = true;
  AppEvents::OnUIIsUpdating();
  layout(w, h);
  last_screen_size_val = size;
  last_savearea_val = pad;
  // Counts down only in frames that were laid out. Force_Ui_Update(1) sets 10, which falls below 1
  // after 0.9 s.
  force_update -= engine::Time::delta_time() * 10.0;
}

void UIEngine::layout(int w, int h) {
  if (!cam) return;
  const bool landscape = Landscape(w, h);
  // The index is the place in ui_objects, and skipped entries still count, because kMenuIndex
  // names the menu button by that place. Inserting a control before it means changing the
  // constant.
  for (size_t i = 0; i < ui_objects.size(); ++i) {
    engine::Object* o = ui_objects[i];
    if (!o || !o->active_in_hierarchy()) continue;
    auto* c = o->get_component<CustomCanvs>();
    if (!c || !c->enabled) continue;
    place(*o, *c, i, w, h, landscape);
  }
}

void UIEngine::place(engine::Object& o, const CustomCanvs& c, size_t index, int w, int h,
                     bool landscape) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const bool side = landscape && c.HasLandscape;
  float px = (side ? c.LandscapeX : c.XPercentage) + c.GroupXOffset;
  if (c.Match) px += cam->world_to_screen_point(c.Match->position()).x / W * 100;
  const Vec3 here = o.transform().position();
  // The row is judged by where the control stands now, not by its percentage, so this decides
  // which of the two offsets it follows.
  const bool upper = cam->world_to_screen_point(here).y > H / 2;
  float py = side ? c.LandscapeY : c.YPercentage;
  if (side) {
    // Beside the disc the rows slide sideways: the left column out to the left, the right one
    // out to the right; the safe area still pads the top and the bottom.
    py += upper ? safePaddingTop : safePaddingbottom;
    // The paddings are taken off the offsets so that a column at rest is not shifted. With a top
    // padding of -5 the right column travels from 0 to 30 percent.
    const bool right = cam->world_to_screen_point(here).x > W / 2;
    // The menu button (index 27) stays, to bring the columns back.
    if (index != kMenuIndex)
      px +=
          right ? safearea_offset_top - safePaddingTop : safearea_offset_buttom - safePaddingbottom;
  } else {
    py += upper ? safearea_offset_top : safearea_offset_buttom;
  }
  const Vec3 P = cam->screen_to_world_point({W * px / 100, H * py / 100, 0});
  Vec3 pos = here;
  Vec3 scale = o.transform().local_scale();
  using A = ModifyAngle;
  using T = ModifyTarget;
  if (c.modifyTarget == T::Position) {
    if (c.modifyAngle != A::Hight) pos.x = P.x;
    if (c.modifyAngle != A::Width) pos.y = P.y;
  } else if (c.modifyAngle != A::Hight) {
    // For a scale target the world x of the percentage is itself the scale. Hight alone changes
    // nothing here, and WidthAndHight gives y the same value as x.
    scale.x = P.x;
    if (c.modifyAngle == A::WidthAndHight) scale.y = P.x;
  }
  // MatchOffset is in world units, so it is added after the percentage has become a position.
  if (c.Match && c.modifyTarget == T::Position && c.modifyAngle != A::Hight)
    pos.x += c.MatchOffset.x;
  if (index == kMenuIndex) {
    // Keeps the menu button in view when the top row slides out: with a top padding of -5 it stays
    // at least 8 percent of the height below the top edge. The padding is read anew, so it counts
    // even when SAFE_AREA has zeroed safePaddingTop. A vertically flipped sprite is exempt and may
    // leave.
    const float a = H / 100 * (3 - GetSafeAreaPadInPerc().first);
    auto* sr = o.get_component<engine::SpriteRenderer>();
    if (cam->world_to_screen_point(pos).y > H - a && !(sr && sr->flip_y))
      pos.y = cam->screen_to_world_point({0, H - a, 0}).y;
  }
  o.transform().set_position(pos);
  o.transform().set_local_scale(scale);
}

}  // namespace qv
