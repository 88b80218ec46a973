/*
 * Captures the map into a small shared picture and blurs it as a routine spread over frames.
 * Showing the window, a new screen size and a moved clock all lead to UpdateTexture, which stops
 * the capture in progress, whichever background owns it, and starts its own. Capture then renders
 * through the glass camera, hands the picture to the Image and softens it step by step. running_
 * and capture_ belong together: they name the owner and its routine, and are cleared together when
 * a capture ends.
 */
#include "ui/uibg_capture.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/app_event_listener.h"
#include "shell/app_events.h"
#include "ui/window_overlay_controller.h"

namespace qv {
namespace {

using engine::Color32;
using engine::Object;

}  // namespace

void UIBG_Capture::Reset() {
  renderTexture.reset();
  texture.reset();
  camGO = {};
  cam = nullptr;
  running_ = nullptr;
  capture_ = {};
  sprite_.reset();
}

void UIBG_Capture::UpdateRenderTexture() {
  const int width = engine::Application::screen_width();
  const int height = engine::Application::screen_height();
  // Integer division throughout: 1080 × 2400 gives k = 15 and a copy of 72 × 160. The last test
  // also catches a window so flat that the copy would have no rows.
  const int k = width / 70;
  if (k <= 0 || height <= 0 || height / k <= 0) {
    // Too narrow or minimised: nothing to divide by, no copy until the screen has a size.
    texture.reset();
    sprite_.reset();
    return;
  }
  if (!renderTexture)
    renderTexture = std::make_shared<engine::RenderTexture>(width / k, height / k);
  renderTexture->release();
  renderTexture->set_size(width / k, height / k);
  renderTexture->create();
  // The render texture is reused and resized, but the CPU texture and its sprite are made anew, so
  // an Image must be given the new sprite; the next Capture does that.
  texture = std::make_shared<engine::Texture2D>(width / k, height / k,
                                                engine::TextureFormat::Rgba32, false);
  sprite_ = engine::Sprite::create(texture);
}

void UIBG_Capture::Blur32(std::vector<Color32>& bytes, Point oriWH, Point start, Point end, int r) {
  const int w = oriWH.x, h = oriWH.y;
  if (w <= 0 || h <= 0 || static_cast<int>(bytes.size()) < w * h) return;
  auto at = [&](int x, int y) -> const Color32& {
    return bytes[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  };
  const int y0 = std::max(start.y, 0), y1 = std::min(end.y, h);
  // The right bound is inclusive while the upper one is not, hence w - 1 here against h above.
  const int x0 = std::max(start.x, 0), x1 = std::min(end.x, w - 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // These point into the picture being changed, so all four channel means are worked out
      // before the pixel is written.
      const Color32* p[5] = {&at(x, y), &at(x - r, y), &at(x + r, y), &at(x, y - r), &at(x, y + r)};
      auto mean = [&](uint8_t Color32::*channel) {
        int sum = 0;
        for (const Color32* c : p)
          sum += c->*channel;
        // Adding 2 rounds to the nearest whole: a sum of 12 gives 2, a sum of 13 gives 3.
        return static_cast<uint8_t>((sum + 2) / 5);
      };
      bytes[static_cast<size_t>(y) * w + x] = {mean(&Color32::r), mean(&Color32::g),
                                               mean(&Color32::b), mean(&Color32::a)};
    }
}

// For a window 1200 high centred at 1200 on a screen of 2400, in a copy of 160 rows, h is 88 and
// the band is rows 36 to 124. The result may reach outside the copy; Blur32 limits it.
UIBG_Capture::Point UIBG_Capture::Band(float bg_center_y, float bg_height, float screen_height,
                                       int size) {
  if (screen_height <= 0) return {0, 0};
  const float h = bg_height / screen_height * static_cast<float>(size) * 1.1f;
  const float y0 = bg_center_y / screen_height * static_cast<float>(size) - h / 2;
  const int r0 = static_cast<int>(y0);
  return {r0, r0 + static_cast<int>(h)};
}

void UIBG_Capture::awake() {
  image_ = object().get_component<engine::Image>();
  // Kept before a capture overwrites it: the dimming is derived from it and on_disable puts it
  // back.
  if (image_) plain_ = image_->colour;
}

void UIBG_Capture::start() {
  started_ = true;
  if (!renderTexture || !texture) UpdateRenderTexture();
  UpdateTexture();
}

void UIBG_Capture::on_enable() {
  AppEvents::register_ResolutionChanged +=
      AppEventListener::bind<&UIBG_Capture::OnResolutionChanged>(this);
  AppEvents::register_OnTime_Changed += AppEventListener::bind<&UIBG_Capture::OnTimeChanged>(this);
  // Shown again: a fresh capture (the first one comes with start).
  if (started_) UpdateTexture();
}

// Undoes on_enable and leaves another background's capture running. The Image returns to its plain
// colour, so it holds no old picture when shown again.
void UIBG_Capture::on_disable() {
  AppEvents::register_ResolutionChanged -=
      AppEventListener::bind<&UIBG_Capture::OnResolutionChanged>(this);
  AppEvents::register_OnTime_Changed -= AppEventListener::bind<&UIBG_Capture::OnTimeChanged>(this);
  if (running_ == this) {
    stop_routine(capture_);
    running_ = nullptr;
    capture_ = {};
  }
  if (image_) {
    image_->sprite = nullptr;
    image_->colour = plain_;
  }
}

void UIBG_Capture::on_destroy() {
  // UpdateTexture calls through running_, so it must not outlive its object.
  if (running_ == this) running_ = nullptr;
}

void UIBG_Capture::OnResolutionChanged() {
  // The resize comes first, because it replaces the texture and sprite that the new capture uses.
  UpdateRenderTexture();
  UpdateTexture();
}

void UIBG_Capture::OnTimeChanged() {
  UpdateTexture();
}

void UIBG_Capture::UpdateTexture() {
  // A routine is stopped through the component that started it, which may be a different
  // background.
  if (running_) running_->stop_routine(capture_);
  running_ = this;
  capture_ = start_routine(Capture());
}

engine::Routine UIBG_Capture::Capture() {
  engine::Camera* main = engine::Camera::main();
  if (!main || !texture || !renderTexture || !image_) {
    running_ = nullptr;
    capture_ = {};
    co_return;
  }
  // Made once and shared. The settings copied here stay as they were at that moment; position,
  // scale and orthographic size are copied for each capture. It is disabled so that it draws only
  // when render is called.
  if (!camGO.get()) {
    Object* glass = Object::create("GlassCame");
    cam = glass->add_component<engine::Camera>();
    cam->clear_flags = main->clear_flags;
    cam->background_color = main->background_color;
    cam->culling_mask = main->culling_mask;
    cam->near_clip = main->near_clip;
    cam->far_clip = main->far_clip;
    cam->set_enabled(false);
    camGO = glass;
  }
  Object* glass = camGO.get();
  glass->transform().set_position(main->transform().position());
  glass->transform().set_local_scale(main->transform().local_scale());
  cam->orthographic_size = main->orthographic_size;
  cam->target_texture = renderTexture;
  cam->render();
  cam->target_texture = nullptr;
  glass->set_active(false);
  engine::Log::info("Glass update");
  // Opaque, and as dim as the plain background was over the map: the window stays in front.
  image_->sprite = sprite_.get();
  // A plain alpha of 0.6 gives 0.4, the share of the map that a black of that alpha would let
  // through.
  const float dim = 1 - plain_.a;
  image_->colour = {dim, dim, dim, 1};
  texture->read_pixels(*renderTexture);
  const int w = texture->width(), h = texture->height();
  // Without a RectTransform the band stays empty, and the copy is shown unblurred.
  Point band{0, 0};
  if (auto* rect = object().get_component<engine::RectTransform>()) {
    const engine::Rect box = rect->screen_rect();
    const engine::Vec2 size = WindowOverlayController::GetRectSizeInScreenspace(*rect);
    band = Band(box.y + box.height / 2, size.y,
                static_cast<float>(engine::Application::screen_height()), h);
  }
  std::vector<Color32> pixels = texture->get_pixels32();
  const Point from{1, band.x}, to{w - 2, band.y};
  const int radii[3][2] = {{1, 2}, {2, 2}, {2, 3}};
  // The same pixel array goes through all six passes, so the blur builds up; uploading after each
  // pair lets the picture soften over three frames.
  for (const auto& pass : radii) {
    co_await engine::end_of_frame();
    Blur32(pixels, {w, h}, from, to, pass[0]);
    Blur32(pixels, {w, h}, from, to, pass[1]);
    texture->set_pixels32(pixels);
    texture->apply();
  }
  running_ = nullptr;
  capture_ = {};
}

}  // namespace qv
