/*
 * Checks the fake of the native side: which calls it records, what it reports as lacking, the
 * static object values it gives back and when its posted messages arrive. One fake carries its
 * state through the whole test, so steps depend on those before them.
 */
#include "platform/native_side/fake_native_side.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "tests/support/scene_test.h"

namespace qv::platform {
namespace {

using ::testing::ElementsAre;

// Keeps each message as method(text), so one without text is stored as "OnGrantedAccess()".
class Inbox : public engine::Cloneable<Inbox> {
 public:
  std::vector<std::string> got;
  bool on_message(std::string_view method, const std::string& text) override {
    got.push_back(std::string(method) + "(" + text + ")");
    return true;
  }
};

using FakeNativeSideTest = test::SceneTest;

TEST_F(FakeNativeSideTest, RecordsCallsLacksWhatItIsToldAndPostsForTheNextFrame) {
  FakeNativeSide fake;
  fake.lack_method("LocatinActivity", "askForRating");
  const NativeArg id[] = {std::string("com.tessaro.lumetra")};
  EXPECT_TRUE(fake.call_static("LocatinActivity", "AdvertiseApp", id));
  EXPECT_FALSE(fake.call_static("LocatinActivity", "askForRating", {}));
  fake.remove_class("LocatinActivity");
  EXPECT_FALSE(fake.has_class("LocatinActivity"));
  EXPECT_FALSE(fake.call_static("LocatinActivity", "AdvertiseApp", id));
  EXPECT_TRUE(fake.call_current_activity("moveTaskToBack", true));
  // Refused calls are recorded as well: entry 1 met the lacking method and entry 2 the removed
  // class, which puts the activity call at index 3.
  ASSERT_EQ(fake.calls.size(), 4u);
  EXPECT_EQ(fake.calls[0].method, "AdvertiseApp");
  EXPECT_EQ(std::get<std::string>(fake.calls[0].args.at(0)), "com.tessaro.lumetra");
  EXPECT_EQ(fake.calls[3].class_name, FakeNativeSide::kCurrentActivity);
  EXPECT_TRUE(std::get<bool>(fake.calls[3].args.at(0)));

  EXPECT_FALSE(fake.has_static_object(NativeSide::kWallpaperClass, "wp_engine"));
  fake.set_static_object_bool(std::string(NativeSide::kWallpaperClass), "wp_engine", "isPreview",
                              true);
  EXPECT_EQ(fake.static_object_bool(NativeSide::kWallpaperClass, "wp_engine", "isPreview"), true);
  // A field that was never set reads as nullopt, which keeps it distinct from one set to false.
  EXPECT_EQ(fake.static_object_bool(NativeSide::kWallpaperClass, "wp_engine", "other"),
            std::nullopt);

  auto* inbox = engine::Object::create("AppSettings")->add_component<Inbox>();
  fake.post("OnGrantedAccess");
  // Still empty, because delivery waits for frame(); a post delivered at once would fail here.
  EXPECT_TRUE(inbox->got.empty());
  frame();
  EXPECT_THAT(inbox->got, ElementsAre("OnGrantedAccess()"));
}

}  // namespace
}  // namespace qv::platform
