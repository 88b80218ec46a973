// The captures without a GPU: the background's blur passes and band, the copy's size on a few
// screens, the gallery's file names, and what Share, ToGallery and the dialog's save button do
// with the last capture, the storage permission and the file system.
#include "ui/screen_shot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "platform/native_side/fake_native_side.h"
#include "platform/permissions/permission_store.h"
#include "platform/share/fake_share_sheet.h"
#include "shell/button_switches.h"
#include "shell/native_qor_plugins.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/uibg_capture.h"

namespace qv::test {
namespace {

using engine::Color32;
using platform::PermissionStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Checks the capture code on plain pixel arrays, a temporary folder and fakes for the share sheet
// and the native side. The blur tests compare an in-place pass with a slow reference, while the
// copy tests set a screen size and read back the texture's dimensions. CaptureUse puts PNG bytes
// into ScreenShot's static state, and its tests then follow those bytes to the album, the share
// sheet or a failure toast. Screen size, log sink, permission store and platform fakes are shared
// by the whole process, so the fixtures put them back after each test.
std::vector<Color32> picture(int w, int h, Color32 fill = {10, 20, 30, 255}) {
  return std::vector<Color32>(static_cast<size_t>(w) * h, fill);
}

// The pass written out the slow way: the same in-place order, edges clamped.
void reference_pass(std::vector<Color32>& p, int w, int h, int x0, int x1, int y0, int y1, int r) {
  // Reads the picture as it stands at that moment, so pixels to the left and in rows above may
  // already be averaged. A coordinate outside is pulled to the edge: column -2 reads column 0.
  auto at = [&](int x, int y) {
    return p[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
  };
  // Rows stop before y1 but columns include x1. With x 1 to 10 and y 2 to 6, rows 2 to 5 and
  // columns 1 to 10 are written.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Five samples: the pixel itself and one at distance r on each side, not the pixels in
      // between. Near an edge the pixel can count twice.
      Color32 n[5] = {at(x, y), at(x - r, y), at(x + r, y), at(x, y - r), at(x, y + r)};
      int s[4] = {};
      for (const Color32& c : n) {
        s[0] += c.r, s[1] += c.g, s[2] += c.b, s[3] += c.a;
      }
      // Adding 2 before dividing by 5 rounds to the nearest value: a sum of 12 gives 2, a sum of
      // 13 gives 3.
      p[static_cast<size_t>(y) * w + x] = {
          static_cast<uint8_t>((s[0] + 2) / 5), static_cast<uint8_t>((s[1] + 2) / 5),
          static_cast<uint8_t>((s[2] + 2) / 5), static_cast<uint8_t>((s[3] + 2) / 5)};
    }
}

TEST(BackgroundBlur, PassAveragesInPlaceWithinTheBandAndClampsAtTheEdges) {
  const int w = 12, h = 9;
  std::vector<Color32> p = picture(w, h);
  // Each colour channel climbs at its own rate and wraps at 256 (red at i = 7 is 259 - 256 = 3),
  // so a wrong order, offset or channel shows up in the comparison.
  for (int i = 0; i < w * h; ++i)
    p[i] = {static_cast<uint8_t>(i * 37 % 256), static_cast<uint8_t>(i * 11 % 256),
            static_cast<uint8_t>(i * 5 % 256), 255};
  std::vector<Color32> expected = p;
  // A separate copy is needed because the reference pass overwrites expected.
  const std::vector<Color32> before = p;
  UIBG_Capture::Blur32(p, {w, h}, {1, 2}, {w - 2, 6}, 2);
  reference_pass(expected, w, h, 1, w - 2, 2, 6, 2);
  EXPECT_EQ(p, expected);
  // Outside the band (rows 0, 1, 6.., columns 0 and w − 1) nothing changed.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (y < 2 || y >= 6 || x == 0 || x == w - 1) {
        EXPECT_EQ(p[y * w + x], before[y * w + x]) << x << "," << y;
      }
    }
}

TEST(BackgroundBlur, ABandReachingPastTheTopStopsAtTheLastRow) {
  // The background reaches the screen's top: the band's end lies beyond the copy.
  const int w = 8, h = 6;
  std::vector<Color32> p = picture(w, h);
  // One bright pixel in the last row. Its lower sample is clamped back onto itself, so red becomes
  // (255 + 59 + 10 + 10 + 255 + 2) / 5 = 118; the 59 is column 1, already averaged with this
  // pixel.
  p[static_cast<size_t>(h - 1) * w + 4] = {255, 255, 255, 255};
  std::vector<Color32> expected = p;
  UIBG_Capture::Blur32(p, {w, h}, {1, 3}, {w - 2, h + 5}, 3);
  // The reference clamps its reads but not its writes, so it gets h as the end row; h + 5 would
  // write past the array.
  reference_pass(expected, w, h, 1, w - 2, 3, h, 3);
  EXPECT_EQ(p, expected);
  EXPECT_EQ(p.size(), size_t{w} * h);
  // The bright pixel was spread (its own mean with its darker neighbours).
  EXPECT_LT(p[static_cast<size_t>(h - 1) * w + 4].r, 255);
  // A uniform picture stays uniform: blurring keeps the mean.
  std::vector<Color32> flat = picture(w, h, {90, 90, 90, 255});
  // The whole picture is covered: the last column is w - 1 because columns are inclusive, the end
  // row is h because rows are not. Rounding keeps the value too: (450 + 2) / 5 is 90.
  UIBG_Capture::Blur32(flat, {w, h}, {0, 0}, {w - 1, h}, 1);
  EXPECT_EQ(flat, picture(w, h, {90, 90, 90, 255}));
}

TEST(BackgroundBlur, BandIsTheBackgroundsRowsWidenedByATenth) {
  // A full-screen background on a 1080 × 2340 screen, copy 156 rows high.
  EXPECT_EQ(UIBG_Capture::Band(1170, 2340, 2340, 156).x, -7);
  // The height 2340 widened to 2574 is 171.6 copy rows, cut to 171. The band starts at 1170 - 1287
  // = -117 pixels, or -7.8 rows, cut toward zero to -7, and the end is that start plus the cut
  // height.
  EXPECT_EQ(UIBG_Capture::Band(1170, 2340, 2340, 156).y, -7 + 171);
  // A strip in the upper half.
  UIBG_Capture::Point band = UIBG_Capture::Band(1500, 400, 2000, 100);
  // Centre 1500 less half of 440 is 1280, which is row 64 of 100 on a 2000-pixel screen; 440
  // pixels are 22 rows, so the band ends at 86.
  EXPECT_EQ(band.x, 64);
  EXPECT_EQ(band.y, 86);
  // No screen height: no band.
  EXPECT_EQ(UIBG_Capture::Band(10, 10, 0, 100).y, 0);
}

class BackgroundCopy : public ::testing::Test {
 protected:
  // The texture and the screen size are static and would otherwise carry over into the next test.
  ~BackgroundCopy() override {
    UIBG_Capture::Reset();
    engine::Application::set_screen(540, 1080);
  }
};

TEST_F(BackgroundCopy, IsAboutSeventyPixelsWideWithTheScreensAspect) {
  struct Case {
    int w, h, tw, th;
  };
  // The sizes match dividing both sides by the whole number w / 70: 1080 / 70 gives 15, hence 72 ×
  // 156, and 540 / 70 gives 7, hence 77 × 154 with the remainders dropped.
  for (Case c : {Case{1080, 2340, 72, 156}, Case{540, 1080, 77, 154}, Case{1280, 720, 71, 40},
                 Case{70, 70, 70, 70}}) {
    engine::Application::set_screen(c.w, c.h);
    UIBG_Capture::UpdateRenderTexture();
    ASSERT_NE(UIBG_Capture::texture, nullptr) << c.w << "x" << c.h;
    EXPECT_EQ(UIBG_Capture::texture->width(), c.tw) << c.w << "x" << c.h;
    EXPECT_EQ(UIBG_Capture::texture->height(), c.th) << c.w << "x" << c.h;
  }
}

TEST_F(BackgroundCopy, NarrowOrMinimisedScreensHaveNoCopy) {
  // A width of 69 is the largest for which w / 70 is 0. The last pair has enough width but no
  // height.
  for (auto [w, h] : {std::pair{69, 500}, std::pair{0, 0}, std::pair{1080, 0}}) {
    engine::Application::set_screen(w, h);
    UIBG_Capture::UpdateRenderTexture();
    EXPECT_EQ(UIBG_Capture::texture, nullptr) << w << "x" << h;
  }
}

TEST(GalleryNames, ATakenNameGetsTheNextFreeSuffix) {
  // The process id keeps parallel runs apart, and the removal below clears what an earlier run
  // with the same id may have left.
  const fs::path album = fs::temp_directory_path() / ("qv_album_" + std::to_string(::getpid()));
  fs::remove_all(album);
  fs::create_directories(album);
  EXPECT_EQ(ScreenShot::GalleryFileName(album.string(), 7), "7.png");
  // The temporary stream closes at the end of the statement, so the file exists before the next
  // name is asked for.
  std::ofstream(album / "7.png") << "x";
  EXPECT_EQ(ScreenShot::GalleryFileName(album.string(), 7), "7 (2).png");
  std::ofstream(album / "7 (2).png") << "x";
  EXPECT_EQ(ScreenShot::GalleryFileName(album.string(), 7), "7 (3).png");
  // Only the exact name counts as taken: the files starting with 7 do not push 70 to a suffix.
  EXPECT_EQ(ScreenShot::GalleryFileName(album.string(), 70), "70.png");
  fs::remove_all(album);
}

// The main scene with a capture in hand (its PNG bytes made up), a fake share sheet whose
// pictures folder is a temporary one, a fake native side, and the toasts collected.
class CaptureUse : public DialogTest {
 protected:
  CaptureUse() {
    pictures = folder_ / "Pictures";
    sheet.pictures = pictures.string();
    // Each install returns what was there before, which the destructor hands back.
    before_sheet = platform::ShareSheet::install(&sheet);
    before_side = platform::NativeSide::install(&side);
    NativeQorPlugins::Reset();
    store = std::make_unique<PermissionStore>((folder_ / "Permissions.sdat").string());
    before_store = PermissionStore::install(store.get());
    engine::Texture2D t(4, 2, engine::TextureFormat::Rgb24, false);
    ScreenShot::bytes = t.encode_to_png();
    // The sink holds this fixture's address, so it must be replaced before the fixture goes. It
    // keeps toasts and drops other lines.
    before_log = engine::Log::set_sink([this](engine::Log::Level level, std::string_view line) {
      if (level == engine::Log::Level::Toast) toasts.emplace_back(line);
    });
  }
  // The body runs before the members are destroyed, so the globals stop pointing at the fakes and
  // the store while these still exist.
  ~CaptureUse() override {
    engine::Log::set_sink(before_log);
    PermissionStore::install(before_store);
    platform::NativeSide::install(before_side);
    platform::ShareSheet::install(before_sheet);
    NativeQorPlugins::Reset();
  }
  std::vector<std::string> album() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing album, or a file in its place, gives an empty list instead of
    // an exception.
    for (const auto& e : fs::directory_iterator(pictures / ScreenShot::kAlbum, ec))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified; tests that index the names need a fixed one.
    std::sort(names.begin(), names.end());
    return names;
  }
  void grant() { store->grant(std::vector<std::string>{std::string(PermissionStore::kStorage)}); }

  fs::path pictures;
  platform::FakeShareSheet sheet;
  platform::FakeNativeSide side;
  std::unique_ptr<PermissionStore> store;
  platform::ShareSheet* before_sheet = nullptr;
  platform::NativeSide* before_side = nullptr;
  PermissionStore* before_store = nullptr;
  engine::Log::Sink before_log;
  std::vector<std::string> toasts;
};

TEST_F(CaptureUse, TwoSavesInTheSameMillisecondKeepBothPictures) {
  grant();
  ASSERT_TRUE(ScreenShot::ToGallery());
  ASSERT_TRUE(ScreenShot::ToGallery());
  const std::vector<std::string> names = album();
  ASSERT_EQ(names.size(), 2u);
  // A space sorts before a full stop, so the suffixed second save comes first and names[1] is the
  // first picture.
  EXPECT_THAT(names[0], HasSubstr(" (2).png"));
  std::ifstream saved(pictures / ScreenShot::kAlbum / names[1], std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_EQ(data, ScreenShot::bytes);
  EXPECT_THAT(toasts, ElementsAre("Image Saved To Gallery", "Image Saved To Gallery"));
}

TEST_F(CaptureUse, AFailedWriteIsAFailureToastNotASavedOne) {
  grant();
  // The album's place is taken by a file: nothing can be written there.
  fs::create_directories(pictures);
  std::ofstream(pictures / ScreenShot::kAlbum) << "not a folder";
  EXPECT_FALSE(ScreenShot::ToGallery());
  EXPECT_THAT(toasts, ElementsAre(ScreenShot::kNotSavedToast));
  // Without a capture there is nothing to save either.
  toasts.clear();
  ScreenShot::bytes.clear();
  // With the blocking file gone, the empty capture is the only reason left for the second failure.
  fs::remove(pictures / ScreenShot::kAlbum);
  EXPECT_FALSE(ScreenShot::ToGallery());
  EXPECT_THAT(toasts, ElementsAre(ScreenShot::kNotSavedToast));
  EXPECT_TRUE(album().empty());
}

TEST_F(CaptureUse, WithoutThePermissionItAsksAndSavesOnceGranted) {
  // False here means not saved yet: the request is out, and the single toast expected at the end
  // shows that this call raised none.
  EXPECT_FALSE(ScreenShot::ToGallery());
  ASSERT_EQ(side.calls.size(), 1u);
  EXPECT_EQ(side.calls[0].method, "RequestPermission");
  EXPECT_EQ(std::get<std::string>(side.calls[0].args.at(0)), "Permission required");
  EXPECT_EQ(std::get<std::string>(side.calls[0].args.at(1)),
            "The Permission to Write to External storage is needed to save the capture at "
            "Gallary");
  EXPECT_EQ(std::get<std::string>(side.calls[0].args.at(2)),
            "android.permission.WRITE_EXTERNAL_STORAGE");
  frames(2);
  EXPECT_TRUE(album().empty());
  // Stands in for the user's answer; the save then happens during the following frames without
  // another ToGallery call.
  store->set(PermissionStore::kStorage, true);
  frames(2);
  EXPECT_EQ(album().size(), 1u);
  EXPECT_THAT(toasts, ElementsAre("Image Saved To Gallery"));
}

TEST_F(CaptureUse, ADenialSavesNothing) {
  store->deny(std::vector<std::string>{std::string(PermissionStore::kStorage)});
  EXPECT_FALSE(ScreenShot::ToGallery());
  frames(2);
  EXPECT_TRUE(album().empty());
  EXPECT_EQ(side.calls.size(), 1u);
  // Unlike the unanswered request, a denial does end in the failure toast.
  EXPECT_THAT(toasts, ElementsAre(ScreenShot::kNotSavedToast));
}

TEST_F(CaptureUse, ShareHandsOverTheFileJustWrittenAndNeverAStaleOne) {
  ASSERT_TRUE(ScreenShot::Share());
  ASSERT_EQ(sheet.shares.size(), 1u);
  EXPECT_EQ(sheet.shares[0].path, folder_.string() + "/Qorvane Shot.png");
  EXPECT_TRUE(sheet.shares[0].file_existed);
  EXPECT_EQ(sheet.shares[0].subject, "Qor Image Share");
  EXPECT_EQ(sheet.shares[0].text, "Shared by Qorvane App");
  std::ifstream shared(ScreenShot::path, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(shared)), {}), ScreenShot::bytes);

  // A capture that could not be written: the older file is not handed over in its place.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores the folder's missing write permission, so the second share goes through there.
  // For others the folder refuses new, renamed or removed entries, and the expected failure
  // depends on Share needing such a change.
  const bool root = ::geteuid() == 0;
  // One more byte makes the capture differ from the file already on disk, so handing that file
  // over would be wrong.
  ScreenShot::bytes.push_back(0);
  const bool shared_again = ScreenShot::Share();
  fs::permissions(folder_, fs::perms::owner_all);
  if (!root) {
    EXPECT_FALSE(shared_again);
    EXPECT_EQ(sheet.shares.size(), 1u);
  }
  // No capture (the last one was skipped): nothing to share.
  ScreenShot::bytes.clear();
  EXPECT_FALSE(ScreenShot::Share());
  EXPECT_EQ(sheet.shares.size(), root ? 2u : 1u);
}

TEST_F(CaptureUse, TheDialogsSaveButtonGoesOutAfterASuccessfulSaveOnly) {
  WindowDialog::WindowType = WindowDialogType::Screenshot;
  engine::Object* w = open(WindowDialogType::Screenshot);
  ASSERT_NE(w, nullptr);
  auto* dialog = w->get_component<WindowDialog>();
  auto* save = find_element("Save To Gallary")->get_component<engine::Button>();
  // Set after opening, so the save has a known picture whatever opening the dialog did to the
  // fixture's bytes.
  ScreenShot::bytes = engine::Texture2D(2, 2).encode_to_png();
  store->deny(std::vector<std::string>{std::string(PermissionStore::kStorage)});
  dialog->gallery();
  // A refused save leaves the button usable for another try.
  EXPECT_TRUE(save->interactable);
  grant();
  dialog->gallery();
  EXPECT_FALSE(save->interactable);
  EXPECT_EQ(album().size(), 1u);
}

TEST_F(CaptureUse, TheDialogFitsPortraitAndLandscapeWindows) {
  engine::Object* w = open(WindowDialogType::Screenshot);
  ASSERT_NE(w, nullptr);
  // The panel is found by its position among the window's children, so reordering them breaks this
  // test.
  auto* panel = w->child(1)->get_component<engine::RectTransform>();
  for (auto [sw, sh] : {std::pair{540, 1080}, std::pair{1080, 2340}, std::pair{360, 640},
                        std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    engine::Application::set_screen(sw, sh);
    // The layout needs a frame to follow the new screen size before the rectangle is read.
    frame();
    const engine::Rect r = panel->screen_rect();
    EXPECT_GE(r.y, 0) << sw << "x" << sh;
    EXPECT_LE(r.y_max(), static_cast<float>(sh)) << sw << "x" << sh;
    EXPECT_GE(r.x, 0) << sw << "x" << sh;
    EXPECT_LE(r.x_max(), static_cast<float>(sw)) << sw << "x" << sh;
  }
  // This fixture's destructor does not restore the screen size.
  engine::Application::set_screen(540, 1080);
}

TEST_F(CaptureUse, AViewWithNothingToFrameLeavesNoCaptureToHandOver) {
  // The full-screen Moon view with a sphere that has no mesh: nothing to frame, so the last
  // capture is dropped rather than handed over as a picture of the map.
  grant();
  engine::Object* sphere = engine::Object::find("Prosdural Moon");
  ASSERT_NE(sphere, nullptr);
  sphere->get_component<engine::MeshFilter>()->mesh.reset();
  ButtonSwitches::SecViewIsFull = true;
  ScreenShot::ShowScreenshotDialog(ScreenshotCard::Default);
  frames(3);
  // Put back before the checks, since the flag is static and would reach later tests.
  ButtonSwitches::SecViewIsFull = false;
  EXPECT_EQ(ScreenShot::tex, nullptr);
  // The fixture had filled the bytes, so empty ones prove that the older capture was dropped.
  EXPECT_TRUE(ScreenShot::bytes.empty());
  EXPECT_FALSE(ScreenShot::Share());
  EXPECT_FALSE(ScreenShot::ToGallery());
  EXPECT_TRUE(sheet.shares.empty());
  EXPECT_TRUE(album().empty());
  // The one toast comes from ToGallery; Share fails silently.
  EXPECT_THAT(toasts, ElementsAre(ScreenShot::kNotSavedToast));
}

}  // namespace
}  // namespace qv::test
