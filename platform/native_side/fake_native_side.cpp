/*
 * Stands in for the native side without running anything: it answers from the classes, lacking
 * methods and static objects set on it beforehand. Static and activity calls both go through
 * record(), which logs the call and then decides whether the method is there. No call sends an
 * answer by itself; messages reach the engine only through post().
 */
#include "platform/native_side/fake_native_side.h"

#include "engine/core/world.h"

namespace qv::platform {

FakeNativeSide::FakeNativeSide() : classes_{"LocatinActivity", std::string(kWallpaperClass)} {}

void FakeNativeSide::add_class(std::string class_name) {
  classes_.insert(std::move(class_name));
}

void FakeNativeSide::remove_class(std::string_view class_name) {
  // Removing an unknown class does nothing. The class's static objects stay stored, hidden until
  // it is added again.
  if (auto it = classes_.find(class_name); it != classes_.end()) classes_.erase(it);
}

void FakeNativeSide::lack_method(std::string class_name, std::string method) {
  lacking_.emplace(std::move(class_name), std::move(method));
}

void FakeNativeSide::set_static_object_bool(std::string class_name, std::string object_field,
                                            std::string field, bool value) {
  // The first field set creates the object; setting the same field again replaces its value. The
  // class itself is not added.
  objects_[{std::move(class_name), std::move(object_field)}].insert_or_assign(std::move(field),
                                                                              value);
}

void FakeNativeSide::remove_static_object(std::string_view class_name,
                                          std::string_view object_field) {
  objects_.erase({std::string(class_name), std::string(object_field)});
}

void FakeNativeSide::post(std::string method, std::string text, std::string receiver) {
  // Without a world the message is dropped, not queued.
  if (engine::World::exists())
    engine::World::current().post_message(std::move(receiver), std::move(method), std::move(text));
}

bool FakeNativeSide::has_class(std::string_view class_name) const {
  return classes_.contains(class_name);
}

bool FakeNativeSide::record(std::string_view class_name, std::string_view method,
                            std::vector<NativeArg> args) {
  // Logged before the lookup, so calls that return false are in the list too.
  calls.push_back({std::string(class_name), std::string(method), std::move(args)});
  return !lacking_.contains({std::string(class_name), std::string(method)});
}

bool FakeNativeSide::call_static(std::string_view class_name, std::string_view method,
                                 std::span<const NativeArg> args) {
  // Recorded before the class check, so a call to an absent class is still logged.
  const bool known = record(class_name, method, {args.begin(), args.end()});
  return known && has_class(class_name);
}

std::optional<bool> FakeNativeSide::static_object_bool(std::string_view class_name,
                                                       std::string_view object_field,
                                                       std::string_view field) const {
  auto object = objects_.find({std::string(class_name), std::string(object_field)});
  if (object == objects_.end() || !has_class(class_name)) return std::nullopt;
  auto value = object->second.find(field);
  if (value == object->second.end()) return std::nullopt;
  return value->second;
}

bool FakeNativeSide::has_static_object(std::string_view class_name,
                                       std::string_view object_field) const {
  return has_class(class_name) &&
         objects_.contains({std::string(class_name), std::string(object_field)});
}

bool FakeNativeSide::call_current_activity(std::string_view method, bool arg) {
  // No class check here: this fails only after lack_method() was given kCurrentActivity and this
  // method.
  return record(kCurrentActivity, method, {NativeArg(arg)});
}

}  // namespace qv::platform
