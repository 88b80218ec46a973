/*
 * Renders the map's disc or the Moon off screen, keeps the picture and its PNG bytes in static
 * state, and shares or saves those bytes. ShowScreenshotDialog chooses the card, starts the
 * capture routine and asks for the dialog; the routine fills in the preview at the end of the
 * frame, if the dialog is there. Share and ToGallery refuse when the bytes are empty. While the
 * storage permission is unknown, ToGallery leaves a routine waiting that calls it again once
 * access is granted.
 */
#include "ui/screen_shot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "map/camer_resize.h"
#include "platform/permissions/permission_store.h"
#include "platform/share/share_sheet.h"
#include "shell/app_settings.h"
#include "shell/button_switches.h"
#include "shell/commons.h"
#include "shell/native_qor_plugins.h"
#include "time/time_date.h"
#include "ui/window_dialog.h"

namespace qv {
namespace {

using engine::Log;
using engine::Object;
using platform::PermissionState;
using platform::PermissionStore;
namespace fs = std::filesystem;

// Writes the bytes to a new file that no other has the name of ("x": never replaces one).
// EEXIST in `error` when the name is taken.
bool write_new(const std::string& file, const std::vector<uint8_t>& data, int& error) {
  std::FILE* f = std::fopen(file.c_str(), "wbx");
  if (!f) {
    error = errno;
    return false;
  }
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // The close is checked too, since buffered bytes may reach the disk only then. It runs even
  // after a short write, so the file can be removed below.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    // EIO differs from EEXIST, so SaveToAlbum gives up instead of trying another name.
    error = EIO;
    std::remove(file.c_str());
    return false;
  }
  return true;
}

// Replaces `file` with the bytes through a temporary file and a rename, so a failed write never
// leaves a cut or an older picture under that name.
bool replace_file(const std::string& file, const std::vector<uint8_t>& data) {
  const std::string temporary = file + ".part";
  // A ".part" file left by an interrupted write would make the exclusive open in write_new fail.
  std::remove(temporary.c_str());
  int error = 0;
  if (!write_new(temporary, data, error)) return false;
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) std::remove(temporary.c_str());
  return !ec;
}

}  // namespace

void ScreenShot::awake() {
  // The first component to wake stays the instance; a later one does not take its place.
  if (!instance) instance = this;
  path = engine::Application::persistent_data_path() + "/Qorvane Shot.png";
  if (Object* text = object().child(2)) tx = text->get_component<engine::TextMesh>();
  ShowCard(false);
}

void ScreenShot::on_destroy() {
  // A component that never became the instance must not clear the one in use.
  if (instance == this) instance = nullptr;
  if (rt) rt->release();
}

void ScreenShot::Reset() {
  instance = nullptr;
  path.clear();
  Resolution = 900;
  tex.reset();
  bytes.clear();
  dialog = {};
  camGO = {};
  preview_.reset();
}

void ScreenShot::ShowScreenshotDialog(ScreenshotCard SScards) {
  ScreenShot* self = instance;
  if (!self) {
    Log::warning("no capture component in this scene");
    return;
  }
  Object* flash = self->object().child(0);
  if (flash) flash->set_active(true);
  // Weather takes the RawCap branch too, which stores Default in card_, so Time is the one value
  // that brings up a card.
  if (SScards == ScreenshotCard::Time)
    self->TimeCap();
  else
    self->RawCap();
  // Replaces a capture still waiting for its end of frame: two calls in one frame give a single
  // picture, with the later card.
  self->stop_routine(self->capture_);
  self->capture_ = self->start_routine(self->capture());
  WindowDialog::WindowType = WindowDialogType::Screenshot;
  if (Object* open = dialog.get()) {
    if (auto* d = open->get_component<WindowDialog>()) d->OnStart();
  } else {
    dialog = WindowDialog::Open(WindowDialogType::Screenshot);
  }
  if (flash) flash->set_active(false);
}

void ScreenShot::RawCap() {
  card_ = ScreenshotCard::Default;
  engine::Vec3 p = transform().position();
  transform().set_position({p.x, 0, p.z});
}

void ScreenShot::TimeCap() {
  card_ = ScreenshotCard::Time;
  engine::Vec3 p = transform().position();
  transform().set_position({p.x, 0, p.z});
  // The simulation's moment in the zone it is shown in, 12-hour and day first whatever the
  // settings say.
  if (tx)
    tx->text = Commons::TimeToString(TimeDate::ModifiedDateTime, true) + "\n" +
               Commons::DateToString(TimeDate::ModifiedDateTime, true);
}

void ScreenShot::ShowCard(bool shown) {
  const bool time = shown && card_ == ScreenshotCard::Time;
  for (int i : {1, 2})
    if (Object* part = object().child(i)) part->set_active(time);
  if (Object* extra = object().child(3)) extra->set_active(false);
}

// Waits once, then runs through without another suspension. Stopping the routine from outside
// therefore cannot leave the card shown or "_PointBlack" changed.
engine::Routine ScreenShot::capture() {
  co_await engine::end_of_frame();
  // The card is there for the capture only: the live map never shows it.
  ShowCard(true);
  // The capture shows the whole disc, without the darkening the layout gives it on screen; the
  // screen's own is put back after.
  const engine::Vec4 point_black = engine::Shader::get_global_vector("_PointBlack");
  engine::Shader::set_global_vector("_PointBlack", {0, 600, -600, 0});
  Object* target = ButtonSwitches::SecViewIsFull ? Object::find("Prosdural Moon")
                                                 : Object::find_with_tag("Earth");
  // A missing target counts as not rendered, and Render2DQuadToRendertexture is not called for it.
  const bool rendered =
      target && Render2DQuadToRendertexture(rt, *target, Resolution, {0, 0, 0}, false, 1,
                                            engine::Layers::mask({"Earth", "Sun", "Water"}));
  if (rendered) {
    tex = GetTextureBytes(*rt, bytes);
  } else {
    Log::warning("nothing to capture: the view has no size");
    // Drops the previous picture and its bytes together, so Share and ToGallery cannot hand out an
    // older capture as this one.
    tex.reset();
    bytes.clear();
  }
  // Put back on both paths, whether or not anything was rendered.
  engine::Shader::set_global_vector("_PointBlack", point_black);
  ShowCard(false);
  // The dialog may have gone before the frame ended; tex and bytes are kept all the same.
  Object* open = dialog.get();
  Object* shown = open ? Commons::FindInChildren(open, "sc-Image") : nullptr;
  if (auto* image = shown ? shown->get_component<engine::Image>() : nullptr) {
    // The image takes a plain pointer, so preview_ has to own the sprite for as long as it is
    // shown. Without a capture the image's sprite becomes null.
    preview_ = tex ? engine::Sprite::create(tex) : nullptr;
    image->sprite = preview_.get();
    image->preserve_aspect = true;
    image->colour = engine::Color::white();
  }
  // Forgets the finished routine, so the next ShowScreenshotDialog does not try to stop it.
  capture_ = {};
}

bool ScreenShot::Render2DQuadToRendertexture(std::shared_ptr<engine::RenderTexture>& rt,
                                             Object& taget_obj, int res, engine::Vec3 offset,
                                             bool Is_UI, float zoom, uint32_t cull_layers) {
  auto* filter = taget_obj.get_component<engine::MeshFilter>();
  if (!filter || !filter->mesh || res < 1) return false;
  const engine::Vec3 scale = taget_obj.transform().local_scale();
  const engine::Vec3 extents = filter->mesh->bounds().extents;
  // Absolute values let a mirrored target, with a negative scale, keep a positive size.
  const float a = std::fabs(extents.x * scale.x), b = std::fabs(extents.y * scale.y);
  float m = std::max(a, b);
  // Empty bounds give no shape to divide by.
  if (!(m > 0) || !std::isfinite(m)) return false;
  // The longer side gets all of `res`: half sizes of 5 and 2.5 at 900 give 900 × 450 pixels.
  const int width = static_cast<int>(a / m * static_cast<float>(res));
  const int height = static_cast<int>(b / m * static_cast<float>(res));
  // A very thin target can round down to no pixels: a ratio of 0.001 at 900 gives 0.9, cut to 0.
  if (width < 1 || height < 1) return false;
  if (!rt || rt->width() != width || rt->height() != height) {
    if (rt) rt->release();
    rt = std::make_shared<engine::RenderTexture>(width, height, 0, engine::TextureFormat::Rgba32, 4,
                                                 true);
  }
  // One camera serves all captures and is made again when camGO no longer refers to an object.
  Object* cam_object = camGO.get();
  if (!cam_object) {
    cam_object = Object::create("CaptureCam");
    auto* cam = cam_object->add_component<engine::Camera>();
    cam->clear_flags = engine::ClearFlags::SolidColor;
    cam->background_color = {0, 0, 0, 1};
    // Drawn on demand only, never in the frame's own passes.
    cam->set_enabled(false);
    camGO = cam_object;
  }
  auto* cam = cam_object->get_component<engine::Camera>();
  const engine::Vec3 at = taget_obj.transform().position();
  cam_object->transform().set_position({at.x + offset.x, at.y + offset.y, at.z - 10});
  cam->culling_mask = cull_layers;
  // m is half the longer side, while the camera needs half the height. For a mesh with equal
  // extents of 1 and a scale of 4 × 2, m is 4 and the ratio 2, which gives 2. A taller target
  // needs no change.
  if (scale.x > scale.y) m /= scale.x / scale.y;
  // offset.z is not a depth here: it is added to the half size and so widens the margin around the
  // target.
  cam->orthographic_size =
      Is_UI ? zoom * 2.5f * ((offset.z + m) * CamerResize::sync_size()) : (offset.z + m) * zoom;
  cam->target_texture = rt;
  cam->render();
  // The camera lets go of the texture after drawing, so that rt alone decides how long it is kept.
  cam->target_texture = nullptr;
  cam_object->set_active(false);
  return true;
}

std::shared_ptr<engine::Texture2D> ScreenShot::GetTextureBytes(const engine::RenderTexture& rtex,
                                                               std::vector<uint8_t>& Bytes) {
  // The 24-bit format has no alpha channel, so the PNG comes out opaque.
  auto t = std::make_shared<engine::Texture2D>(rtex.width(), rtex.height(),
                                               engine::TextureFormat::Rgb24, true);
  t->read_pixels(rtex);
  t->apply();
  Bytes = t->encode_to_png();
  return t;
}

bool ScreenShot::Share() {
  if (bytes.empty()) {
    Log::warning("no capture to share");
    return false;
  }
  // The file handed over is always this capture: when it cannot be written, nothing is shared
  // (an older picture under the same name must not go out in its place).
  if (!replace_file(path, bytes)) {
    Log::warning("could not write " + path);
    AppSettings::ShowToast(kNotSavedToast);
    return false;
  }
  return platform::ShareSheet::current().share(path, "Qor Image Share", "Shared by Qorvane App");
}

// True means written during this call. A save that waits for permission returns false here and is
// finished by wait_for_storage.
bool ScreenShot::ToGallery() {
  if (bytes.empty()) {
    Log::warning("no capture to save");
    AppSettings::ShowToast(kNotSavedToast);
    return false;
  }
  const std::string storage(PermissionStore::kStorage);
  const PermissionState state = PermissionStore::current().state(storage);
  if (state != PermissionState::Granted) {
    NativeQorPlugins::AskAccessPermission(kPermissionTitle, kPermissionReason, storage);
    // `state` was read before the question was asked. An Unknown starts the wait even if the
    // answer has already come, and the routine then finds it settled; an earlier denial ends in
    // the toast at once.
    if (state == PermissionState::Unknown && instance) {
      // A second request replaces the waiting routine, so one answer does not save the picture
      // twice.
      instance->stop_routine(instance->storage_wait_);
      instance->storage_wait_ = instance->start_routine(instance->wait_for_storage());
    } else {
      AppSettings::ShowToast(kNotSavedToast);
    }
    return false;
  }
  return SaveToAlbum();
}

PermissionState ScreenShot::StorageState() {
  return PermissionStore::current().state(PermissionStore::kStorage);
}

engine::Routine ScreenShot::wait_for_storage() {
  co_await engine::until([] { return StorageState() != PermissionState::Unknown; });
  // Cleared before ToGallery, which may stop storage_wait_ and would otherwise be stopping the
  // routine that is calling it.
  storage_wait_ = {};
  if (StorageState() == PermissionState::Granted) {
    // The first call returned false to its caller, so the button is disabled from here. ToGallery
    // shows its own toasts.
    if (ToGallery()) DisableGalleryButton();
  } else {
    AppSettings::ShowToast(kNotSavedToast);
  }
}

bool ScreenShot::SaveToAlbum() {
  const std::string pictures = platform::ShareSheet::current().pictures_folder();
  if (pictures.empty()) {
    Log::warning("this machine has no pictures folder to save into");
    AppSettings::ShowToast(kNotSavedToast);
    return false;
  }
  const std::string album = pictures + "/" + kAlbum;
  std::error_code ec;
  // The error is not read here: without the folder, write_new fails with something other than
  // EEXIST, and the loop ends in the warning and the failure toast.
  fs::create_directories(album, ec);
  // Stays 0 if the local time cannot be had, so the save goes on under "0.png" or its next free
  // variant.
  int millisecond = 0;
  try {
    millisecond = engine::DateTime::now().millisecond();
  } catch (const std::out_of_range&) {
  }
  // Another program may take a name between the look and the write: the write never replaces,
  // so a name taken meanwhile is looked for again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string file = album + "/" + GalleryFileName(album, millisecond);
    int error = 0;
    if (write_new(file, bytes, error)) {
      Log::info("saved the capture as " + file);
      AppSettings::ShowToast(kSavedToast);
      return true;
    }
    // Only a taken name is worth another try; a full disk or a missing folder would fail the same
    // way again.
    if (error != EEXIST) {
      Log::warning("could not save the capture in " + album + ": " + std::strerror(error));
      break;
    }
  }
  // Reached after such an error and also after 100 names lost to other programs.
  AppSettings::ShowToast(kNotSavedToast);
  return false;
}

std::string ScreenShot::GalleryFileName(const std::string& album, int millisecond) {
  const std::string stem = std::to_string(millisecond);
  std::string name = stem + ".png";
  std::error_code ec;
  // With "417.png" and "417 (2).png" present, 417 gives "417 (3).png". If the look itself fails,
  // exists returns false and the name goes out unchecked; the exclusive open in write_new still
  // keeps an existing file from being replaced.
  for (int n = 2; fs::exists(album + "/" + name, ec); ++n)
    name = stem + " (" + std::to_string(n) + ").png";
  return name;
}

// The dialog may have been closed while the permission was awaited, in which case nothing is done.
void ScreenShot::DisableGalleryButton() {
  Object* open = dialog.get();
  if (Object* save = open ? Commons::FindInChildren(open, "Save To Gallary") : nullptr)
    WindowDialog::DisableButton(*save);
}

}  // namespace qv
