/*
 * Turns preview messages and slider drags into a framing of the map, and reapplies that framing
 * each frame. OnPreviewActive is the switch: it picks the frame rate, then either starts the wait
 * that shows the panel or hides the panel and saves. While a control is held, HandleSliders copies
 * the slider values into WallpaperData; update_Sliders then places camera, disc and pin from
 * WallpaperData, so the framing also holds with no panel. The disc's starting angles must be
 * recorded before update_Sliders first runs.
 */
#include "shell/lifecycle/wallpaper_manager.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/shader.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "map/camer_resize.h"
#include "shell/app_data.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "shell/app_settings.h"
#include "shell/loading_state.h"
#include "shell/wallpaper_data.h"

namespace qv {
namespace {

using engine::Object;

// The sliders' names, and the word in them that the parts kept visible during a drag carry.
struct SliderWord {
  std::string_view name;
  std::string_view word;
};
constexpr std::array<SliderWord, 4> kSliderWords{{{"Zoom slider", "Zoom"},
                                                  {"Vertical slider", "Vertical"},
                                                  {"Horizontal slider", "Horizontal"},
                                                  {"Rotation slider", "Rotation"}}};

// Null for a null parent or an index past the last child, so lookups can be chained through a
// panel that lacks a part. The index must not be negative.
Object* child_of(Object* o, int index) {
  return o && index < o->child_count() ? o->child(index) : nullptr;
}

// The slider of row `row` of the dialog (the row's child 1).
engine::Slider* slider_of(Object* dialog, int row) {
  Object* s = child_of(child_of(dialog, row), 1);
  return s ? s->get_component<engine::Slider>() : nullptr;
}

// A parent's graphics go in before its children's, and an object with several adds each of them.
// `o` must not be null.
void collect_graphics(Object* o, std::vector<engine::Graphic*>& out) {
  for (engine::Graphic* g : o->get_components<engine::Graphic>())
    out.push_back(g);
  for (int i = 0; i < o->child_count(); ++i)
    collect_graphics(o->child(i), out);
}

}  // namespace

void WallpaperManager::awake() {
  AppSettings::ItIsAwallpaper = true;
}

// Ends by passing the current IsPreview through OnPreviewActive, so a value set before this
// component started takes effect here.
void WallpaperManager::start() {
  AppEvents::register_IntroFadedOut += AppEventListener::bind<&WallpaperManager::LoadFraming>(this);
  listening_ = true;
  engine::Shader::set_global_vector("_PointBlack", {0, 600, -600, 0});
  AppSettings::Sun_Moon_SmoothedSpeed = 0;
  OnPreviewActive(IsPreview ? "true" : "false");
}

void WallpaperManager::on_destroy() {
  // The preview's window closed (the process ends with it): the preview is over, as when the
  // system ends it.
  if (IsPreview) HidePanelAndSave();
  // The listener is bound to this object, so it has to go before the object does; the flag skips
  // this when start never ran.
  if (listening_)
    AppEvents::register_IntroFadedOut -=
        AppEventListener::bind<&WallpaperManager::LoadFraming>(this);
  listening_ = false;
}

// True means the name was recognised, even when the text is neither "true" nor "false" and nothing
// changes.
bool WallpaperManager::on_message(std::string_view method, const std::string& text) {
  if (method != "OnPreviewActive") return false;
  OnPreviewActive(text);
  return true;
}

void WallpaperManager::LoadFraming() {
  WallpaperData::LoadData();
}

void WallpaperManager::OnPreviewActive(const std::string& preview) {
  if (preview == "true") {
    IsPreview = true;
    // Only one rate routine may wait at a time. With "true" at 3 s and "false" at 6 s, both would
    // wake after 10 s and the last to run would win; stopping the first leaves 5.
    stop_routine(frame_set);
    frame_set = start_routine(FrameRate(kPreviewFrameRate));
    stop_routine(panel_routine_);
    panel_routine_ = start_routine(ShowPanel());
  } else if (preview == "false") {
    IsPreview = false;
    stop_routine(frame_set);
    frame_set = start_routine(FrameRate(kDesktopFrameRate));
    // A panel still waiting for the loading screen is not shown on the desktop after all.
    stop_routine(panel_routine_);
    HidePanelAndSave();
  }
}

// The flag makes a repeated end of the preview do nothing. It is cleared before the save, so a
// failed save is not tried again until the panel has been shown anew.
void WallpaperManager::HidePanelAndSave() {
  if (!panel_shown_) return;
  panel_shown_ = false;
  if (Object* panel = WallpaperSettings.get()) panel->set_active(false);
  // A save that failed has said why; it is not reported as saved.
  if (WallpaperData::SaveData()) engine::Log::info("WallPeper data Saved");
}

engine::Routine WallpaperManager::FrameRate(int fps) {
  // After the first 10 s the condition already holds, so a later preview change is not held back
  // by it.
  co_await engine::until([] { return engine::Time::realtime_since_startup() > kFullRateSeconds; });
  engine::Time::set_target_frame_rate(fps);
}

engine::Routine WallpaperManager::ShowPanel() {
  co_await engine::until([] { return LoadingState::LoadingDone; });
  if (Object* panel = WallpaperSettings.get())
    panel->set_active(true);
  else
    MakePanel();
  // Stays false when there was no template to copy, and the end of the preview then saves nothing.
  panel_shown_ = WallpaperSettings.get() != nullptr;
}

void WallpaperManager::MakePanel() {
  Object* original = SetWallpaperPanel.get();
  if (!original) {
    engine::Log::warning("wallpaper: the scene has no framing panel to show");
    return;
  }
  Object* panel = Object::instantiate(*original, PanelParent.get());
  panel->set_name("Wallpaper Settings");
  panel->set_active(true);
  WallpaperSettings = panel;
  Object* dialog = child_of(panel, 0);
  Object* open = child_of(panel, 2);
  SettingDialog = dialog;
  SettingBtn = open;
  zoom_s = slider_of(dialog, 4);
  vertical_s = slider_of(dialog, 5);
  horizontal_s = slider_of(dialog, 6);
  Rotation_s = slider_of(dialog, 7);
  // Closing hides the dialog but leaves the panel active and panel_shown_ set, so the framing is
  // still saved when the preview ends.
  if (Object* close = child_of(dialog, 1))
    if (auto* b = close->get_component<engine::Button>())
      b->on_click.add([this] {
        if (Object* d = SettingDialog.get()) d->set_active(false);
        if (Object* o = SettingBtn.get()) o->set_active(true);
      });
  if (open)
    if (auto* b = open->get_component<engine::Button>())
      b->on_click.add([this] {
        if (Object* d = SettingDialog.get()) d->set_active(true);
        if (Object* o = SettingBtn.get()) o->set_active(false);
      });
  ui_renders.clear();
  ui_color.clear();
  if (dialog) collect_graphics(dialog, ui_renders);
  // Both lists share one index, which Fade relies on; the colours are taken here, before any fade
  // has changed them.
  for (engine::Graphic* g : ui_renders)
    ui_color.push_back(g->colour);
  // The sliders must start at the stored framing: a drag of one writes back all four, so the
  // template's own values would overwrite the other three.
  if (zoom_s) zoom_s->set_value_without_notify(WallpaperData::ZoomLevel);
  if (vertical_s) vertical_s->set_value_without_notify(WallpaperData::Zoom_Position_Y);
  if (horizontal_s) horizontal_s->set_value_without_notify(WallpaperData::Zoom_Position_X);
  if (Rotation_s) Rotation_s->set_value_without_notify(WallpaperData::EularRotation);
}

void WallpaperManager::update() {
  // The disc's own turn, taken before any framing turns it, so the rotation is added to it once.
  if (!earth_recorded_)
    if (Object* earth = Earth.get()) {
      init_earth_eluarang = earth->transform().local_euler_angles();
      earth_recorded_ = true;
    }
  HandleSliders();
  update_Sliders();
}

void WallpaperManager::HandleSliders() {
  if (!WallpaperSettings.get()) return;
  Object* selected = engine::EventSystem::current_selected();
  const bool held = engine::Input::pointer_held() || engine::Input::touch_count() > 0;
  // With nothing held, this restores the colours each frame and leaves WallpaperData untouched.
  if (!held || !selected) {
    Fade({}, 0);
    return;
  }
  // The names differ, so at most one matches. Holding another control fades nothing, but the
  // values below are still copied.
  for (const SliderWord& s : kSliderWords)
    if (selected->name() == s.name) Fade(std::string(s.word), 1);
  if (zoom_s) WallpaperData::ZoomLevel = zoom_s->value();
  if (horizontal_s) WallpaperData::Zoom_Position_X = horizontal_s->value();
  if (vertical_s) WallpaperData::Zoom_Position_Y = vertical_s->value();
  if (Rotation_s) WallpaperData::EularRotation = Rotation_s->value();
}

// Scales the recorded colour, not the current one, so calling it every frame of a drag does not
// compound. Parts whose name holds `keep` are skipped and stay as they are.
void WallpaperManager::Fade(const std::string& keep, float v) {
  for (size_t i = 0; i < ui_renders.size(); ++i) {
    engine::Graphic* g = ui_renders[i];
    if (!keep.empty() && g->object().name().find(keep) != std::string::npos) continue;
    const engine::Color c = ui_color[i];
    g->colour = {(1 - v) * c.r, (1 - v) * c.g, (1 - v) * c.b, (1 - v) * c.a};
  }
}

void WallpaperManager::update_Sliders() {
  CamerResize::SetZoomValue(WallpaperData::ZoomLevel * kZoomScale, false);
  // Computed from InitialPosition each time, so nothing adds up over frames. X = 0.5 shifts by
  // +0.4 and Y = 0.5 by -0.4, the vertical sign being flipped.
  CamerResize::ZoomPosition = CamerResize::InitialPosition +
                              engine::Vec3{kPositionScale * WallpaperData::Zoom_Position_X,
                                           -kPositionScale * WallpaperData::Zoom_Position_Y, 0};
  if (Object* earth = Earth.get()) {
    const engine::Vec3 e = earth->transform().local_euler_angles();
    // Built on the recorded z, not on e.z: with 30 recorded and a rotation of 45 it stays at 75 in
    // each frame.
    earth->transform().set_local_euler_angles(
        {e.x, e.y, init_earth_eluarang.z + WallpaperData::EularRotation});
    // The saved place is where the pin stands on the unturned disc; it turns with the disc.
    if (Object* pin = Pin.get()) {
      const engine::Vec3 c = earth->transform().position();
      // Degrees to radians for the turn about the disc's centre. At 90 degrees a place 1 to the
      // right of the centre lands 1 above it. Starting from AppData::position rather than the
      // pin's own position keeps the turn from accumulating; the pin keeps its z.
      const float r = WallpaperData::EularRotation * 0.017453292f;
      const float cs = std::cos(r), sn = std::sin(r);
      const engine::Vec3 p = AppData::position;
      const engine::Vec3 at = pin->transform().position();
      pin->transform().set_position({c.x + (p.x - c.x) * cs - (p.y - c.y) * sn,
                                     c.y + (p.x - c.x) * sn + (p.y - c.y) * cs, at.z});
    }
  }
}

void WallpaperManager::Reset() {
  IsPreview = false;
}

}  // namespace qv
