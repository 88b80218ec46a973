// ScreenShot: the captures of the map for sharing. It renders the disc (or the full-screen Moon)
// off screen into a picture 900 pixels on its longer side, with or without the time card, shows
// it in the screenshot dialog, hands it to the share sheet or saves it into the gallery (the
// album "Qorvane App" of the user's pictures folder).
//
// What it does: ShowScreenshotDialog(card) sets the card, captures at the end of the frame
// (the target's mesh bounds times its scale give the picture's shape, the longer side
// `Resolution`; the layers "Earth", "Sun" and "Water" only; the whole disc, without the darkening
// "_PointBlack" gives it on screen, which is put back after) and opens the screenshot dialog
// through the window queue, or refreshes the open one. The last capture (`tex`, PNG `bytes`) is
// what Share and ToGallery use. Share writes it to `path` and hands that file over; ToGallery
// asks for the storage permission when it is not granted, and saves under the local time's
// millisecond followed by ".png" — with " (2)", " (3)" … when that name is taken, so a save never
// replaces an earlier picture. A capture with nothing to render (no mesh, empty bounds, a
// minimised window) is skipped and leaves no capture behind, so neither Share nor ToGallery
// hands over a picture of something else; a file that cannot be written ends in a failure toast.
// What it does not do: build the dialog or the cards (content/windows/ does), or draw the
// dialog's toggles.
//
// Scene contract: the component's object has four children: 0 shown only during
// ShowScreenshotDialog, 1 and 2 the time card's backdrop and text (`tx`), 3 a further card part
// no card shows. The card parts are shown for the capture only. The dialog shows the capture in
// its descendant "sc-Image" (an Image).
//
//   ScreenShot::ShowScreenshotDialog(ScreenshotCard::Default);   // the share button
//   ScreenShot::Share();                                         // the dialog's share button
//   if (ScreenShot::ToGallery()) { /* saved now */ }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "platform/permissions/permission_store.h"

namespace qv::engine {
class RenderTexture;
class Sprite;
class TextMesh;
class Texture2D;
}  // namespace qv::engine

namespace qv {

enum class ScreenshotCard : int32_t { Default = 0, Time = 1, Weather = 2 };

class ScreenShot : public engine::Cloneable<ScreenShot> {
 public:
  static inline ScreenShot* instance = nullptr;
  // The persistent data folder + "/Qorvane Shot.png": the file Share hands over.
  static inline std::string path;
  static inline int32_t Resolution = 900;
  // The last capture, 8-bit RGB, and its PNG encoding; empty when the last capture was skipped.
  static inline std::shared_ptr<engine::Texture2D> tex;
  static inline std::vector<uint8_t> bytes;
  // The open screenshot dialog, if any, and the hidden capture camera "CaptureCam".
  static inline engine::ObjectRef dialog;
  static inline engine::ObjectRef camGO;
  // The capture target, reused while its size fits.
  std::shared_ptr<engine::RenderTexture> rt;
  // The time card's text.
  engine::TextMesh* tx = nullptr;

  static constexpr const char* kAlbum = "Qorvane App";
  static constexpr const char* kSavedToast = "Image Saved To Gallery";
  static constexpr const char* kNotSavedToast = "Image Not Saved";
  static constexpr const char* kPermissionTitle = "Permission required";
  static constexpr const char* kPermissionReason =
      "The Permission to Write to External storage is needed to save the capture at Gallary";

  // Captures with the card and opens (or refreshes) the screenshot dialog. The share button
  // calls it with Default, the dialog's card toggles with theirs. Nothing without a capture
  // component in the scene.
  static void ShowScreenshotDialog(ScreenshotCard SScards);
  // Writes the last capture to `path` and hands it to the share sheet; false (with a failure
  // toast when the file could not be written) when nothing was handed over.
  static bool Share();
  // Saves the last capture into the gallery; true when it was written now. Without the storage
  // permission it asks for it and saves once it is granted.
  static bool ToGallery();

  // Renders `taget_obj` (its mesh bounds times its scale) into `rt`, `res` pixels on the longer
  // side, with a camera that sees only `cull_layers`; `rt` is made again when its size changes.
  // False, nothing rendered, when the target has no mesh or its bounds are empty.
  static bool Render2DQuadToRendertexture(std::shared_ptr<engine::RenderTexture>& rt,
                                          engine::Object& taget_obj, int res, engine::Vec3 offset,
                                          bool Is_UI, float zoom, uint32_t cull_layers);
  // The render texture read back as 8-bit RGB, and its PNG encoding in `Bytes`.
  static std::shared_ptr<engine::Texture2D> GetTextureBytes(const engine::RenderTexture& rtex,
                                                            std::vector<uint8_t>& Bytes);
  // The album file for a save in this millisecond: "<ms>.png", or "<ms> (n).png" with the
  // smallest n from 2 that no file of `album` has.
  static std::string GalleryFileName(const std::string& album, int millisecond);

  // The shared state back to what a new process starts with.
  static void Reset();

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  void RawCap();
  void TimeCap();
  void ShowCard(bool shown);
  engine::Routine capture();
  engine::Routine wait_for_storage();
  static bool SaveToAlbum();
  static platform::PermissionState StorageState();
  static void DisableGalleryButton();

  engine::RoutineHandle capture_{};
  engine::RoutineHandle storage_wait_{};
  ScreenshotCard card_ = ScreenshotCard::Default;
  static inline std::shared_ptr<engine::Sprite> preview_;
};

}  // namespace qv
