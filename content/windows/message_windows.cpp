/*
 * Lays out two dialog templates with the interface kit and ties their buttons to named actions
 * through WindowDialog. The location window carries its fixed texts in both languages, while the
 * alert's title and message start empty.
 */
#include "content/windows/message_windows.h"

#include "content/windows/interface_kit.h"
#include "ui/window_dialog.h"

namespace qv::content {

using namespace qv::engine;

namespace {

// Marks objects that change sides in the Arabic layout: negating x swaps Cancel at -200 with OK at
// 200.
constexpr const char* kFlipTag = "FlipUI";
constexpr float kWidth = 860;

}  // namespace

Object* build_location_plea_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Location Plea", {kWidth, 640});
  kit::bilingual_label(kit::row("Title", w.panel, 40, 100), "Label", "Location is off",
                       "خدمة الموقع متوقفة", 54, TextAnchor::MiddleCenter, kit::kAccent);
  kit::bilingual_label(kit::row("Message", w.panel, 170, 240), "Label",
                       "Switch the device location on to pin your place on the map.",
                       "شغّل خدمة الموقع في الجهاز لتحديد مكانك على الخريطة.", 40,
                       TextAnchor::MiddleCenter, kit::kInk);
  // The buttons span -380 to -20 and 20 to 380, a gap of 40, within the panel's 430 to either
  // side.
  Button* cancel = kit::text_button(w.panel, "Cancel", -200, 470, {360, 120}, "Cancel", "إلغاء");
  Button* ok = kit::text_button(w.panel, "OK", 200, 470, {360, 120}, "OK", "موافق");
  cancel->object().set_tag(kFlipTag);
  ok->object().set_tag(kFlipTag);
  w.root->add_component<WindowDialog>()->Actions = {{cancel, "ESC", ""},
                                                    {ok, "TurnOnLocation", ""}};
  return w.root;
}

Object* build_alert_window(Object* holder) {
  kit::WindowTemplate w = kit::window_template(holder, "Alert", {kWidth, 600});
  kit::label(kit::row("Title", w.panel, 40, 100), "title-w", "", 54, TextAnchor::MiddleCenter,
             kit::kAccent);
  // Keep this spelling: it is the name the header gives for the text filled at opening.
  kit::label(kit::row("Message", w.panel, 170, 240), "messege-w", "", 40, TextAnchor::MiddleCenter,
             kit::kInk);
  // On the centre line, where mirroring changes nothing, so it needs no flip tag.
  Button* ok = kit::text_button(w.panel, "OK", 0, 440, {360, 120}, "OK", "موافق");
  w.root->add_component<WindowDialog>()->Actions = {{ok, "ESC", ""}};
  return w.root;
}

}  // namespace qv::content
