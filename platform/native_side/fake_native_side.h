// A scriptable native side for tests: it has the classes a test gives it, records every call, and
// posts the answers a test writes.
//
// What it does: has the activity class "LocatinActivity" and the wallpaper class at first (a test
// can take either away or add others); every method of a class it has answers true, unless the
// test has made it lack that method; calls to a class it lacks are recorded too and answer false.
// Calls of the current activity are recorded under the class kCurrentActivity. Static objects and
// their bool fields are whatever the test sets. post() sends an answer as the real side would: a
// message to the receiver, delivered in the next frame.
// What it does not do: act on any call.
//
//   FakeNativeSide fake;
//   fake.remove_class("LocatinActivity");
//   fake.set_static_object_bool(NativeSide::kWallpaperClass, "wp_engine", "isPreview", true);
//   NativeSide* before = NativeSide::install(&fake);
//   ... code under test ...
//   EXPECT_EQ(fake.calls.at(0).method, "RequestPermission");
//   fake.post("OnGrantedAccess");
//   NativeSide::install(before);
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/native_side/native_side.h"

namespace qv::platform {

class FakeNativeSide final : public NativeSide {
 public:
  static constexpr std::string_view kCurrentActivity = "currentActivity";

  struct Call {
    std::string class_name;
    std::string method;
    std::vector<NativeArg> args;
  };

  FakeNativeSide();

  void add_class(std::string class_name);
  void remove_class(std::string_view class_name);
  // Calls of `method` of `class_name` (kCurrentActivity for the current activity) answer false.
  void lack_method(std::string class_name, std::string method);
  void set_static_object_bool(std::string class_name, std::string object_field, std::string field,
                              bool value);
  void remove_static_object(std::string_view class_name, std::string_view object_field);
  // Sends `method` with `text` to `receiver`, for the next frame; nothing when no world exists.
  void post(std::string method, std::string text = {}, std::string receiver = "AppSettings");

  bool has_class(std::string_view class_name) const override;
  bool call_static(std::string_view class_name, std::string_view method,
                   std::span<const NativeArg> args) override;
  std::optional<bool> static_object_bool(std::string_view class_name, std::string_view object_field,
                                         std::string_view field) const override;
  bool has_static_object(std::string_view class_name, std::string_view object_field) const override;
  bool call_current_activity(std::string_view method, bool arg) override;

  std::vector<Call> calls;

 private:
  using Key = std::pair<std::string, std::string>;

  bool record(std::string_view class_name, std::string_view method, std::vector<NativeArg> args);

  std::set<std::string, std::less<>> classes_;
  std::set<Key> lacking_;
  // (class, object field) -> the object's bool fields.
  std::map<Key, std::map<std::string, bool, std::less<>>> objects_;
};

}  // namespace qv::platform
