#include "content/windows/start_windows.h"

#include <string>

#include "content/windows/interface_kit.h"
#include "engine/ui/canvas_group.h"
#include "shell/app_settings.h"

namespace qv::content {

using namespace qv::engine;

namespace {

constexpr const char* kFlipTag = "FlipUI";
constexpr float kWidth = 900;

// An inactive holder whose first child will be the window.
Object* holder(Object* parent, const std::string& name) {
  Object* h = Object::create(name, parent);
  h->add_component<RectTransform>()->stretch_to_parent();
  h->set_active(false);
  return h;
}

void title_and_message(Object* panel, const std::string& title, const std::string& title_ar,
                       const std::string& message, const std::string& message_ar, float height) {
  kit::bilingual_label(kit::row("Title", panel, 40, 110), "Label", title, title_ar, 58,
                       TextAnchor::MiddleCenter, kit::kAccent);
  kit::bilingual_label(kit::row("Message", panel, 170, height), "Label", message, message_ar, 40,
                       TextAnchor::MiddleCenter, kit::kInk);
}

Object* build_welcome(Object* layer) {
  Object* h = holder(layer, "Welcome Page");
  kit::WindowTemplate w = kit::window_template(h, "Welcome", {kWidth, 900});
  title_and_message(w.panel, "Welcome to Qorvane", "مرحبا بك في قرفان",
                    "See where the Sun, the Moon and the planets stand over the Earth, now or at "
                    "any moment. Drag the time wheel to travel in time, pinch to zoom.",
                    "شاهد مواقع الشمس والقمر والكواكب فوق الأرض، الآن أو في أي لحظة. اسحب عجلة "
                    "الوقت للتنقل في الزمن، وقرّب بإصبعين.",
                    420);
  Button* privacy = kit::text_button(w.panel, "Privacy policy button", -210, 690, {380, 130},
                                     "Privacy policy", "سياسة الخصوصية");
  Button* start = kit::text_button(w.panel, "exit", 210, 690, {380, 130}, "Start", "ابدأ");
  privacy->object().set_tag(kFlipTag);
  start->object().set_tag(kFlipTag);
  return h;
}

Object* build_rate_me(Object* layer) {
  Object* h = holder(layer, "Rate Promo");
  kit::WindowTemplate w = kit::window_template(h, "Rate Me", {kWidth, 700});
  title_and_message(w.panel, "Enjoying Qorvane?", "هل أعجبك قرفان؟",
                    "A rating in the store helps others find the app.",
                    "تقييمك في المتجر يساعد غيرك على إيجاد التطبيق.", 240);
  Button* later = kit::text_button(w.panel, "Exit", -210, 500, {380, 130}, "Later", "لاحقا");
  Button* rate = kit::text_button(w.panel, "Rate Button", 210, 500, {380, 130}, "Rate", "قيّم");
  later->object().set_tag(kFlipTag);
  rate->object().set_tag(kFlipTag);
  return h;
}

Object* build_sister_app(Object* layer) {
  Object* h = holder(layer, "Lumetra Promo");
  kit::WindowTemplate w = kit::window_template(h, "Lumetra", {kWidth, 700});
  title_and_message(w.panel, "Try Lumetra", "جرّب لوميترا",
                    "Our other app: the night sky above your place.",
                    "تطبيقنا الآخر: سماء الليل فوق مكانك.", 240);
  Button* close = kit::text_button(w.panel, "Exit", -210, 500, {380, 130}, "Close", "إغلاق");
  Button* go = kit::text_button(w.panel, "Goto Lumetra", 210, 500, {380, 130}, "Open", "افتح");
  close->object().set_tag(kFlipTag);
  go->object().set_tag(kFlipTag);
  return h;
}

// The tutorial's holder: its first page (children 1 to 4 are the pages that follow) and the
// update notice, its sixth child, whose second child (the panel) is the button that closes it.
Object* build_tutorial(Object* layer) {
  Object* h = holder(layer, "Tutoriles");
  kit::WindowTemplate first = kit::window_template(h, "Tutorial Page", {kWidth, 700});
  title_and_message(first.panel, "How to use Qorvane", "كيف تستخدم قرفان",
                    "Drag the map to turn it, pinch to zoom, and drag the time wheel to move "
                    "time.",
                    "اسحب الخريطة لتدويرها، وقرّب بإصبعين، واسحب عجلة الوقت لتحريك الزمن.", 240);
  kit::text_button(first.panel, "exit", 0, 500, {380, 130}, "Got it", "فهمت");
  for (int page = 1; page <= 4; ++page)
    kit::window_template(h, "Tutorial Page " + std::to_string(page), {kWidth, 700});
  kit::WindowTemplate notice = kit::window_template(h, "Update Notice", {kWidth, 600});
  title_and_message(notice.panel, "What's new", "ما الجديد",
                    "The Moon events, the weather view and the Arabic layout are here.",
                    "أحداث القمر وعرض الطقس والواجهة العربية متوفرة الآن.", 240);
  notice.panel->add_component<Button>();
  return h;
}

Object* build_toast(Object* layer) {
  Object* h = holder(layer, "Toast Template");
  Object* toast = Object::create("Toast", h);
  kit::place(toast, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 260}, {900, 120});
  toast->add_component<CanvasGroup>()->alpha = 0;
  kit::fill(toast, Color::rgba(20, 24, 36, 235));
  kit::label(toast, "Text", "", 40, TextAnchor::MiddleCenter, kit::kInk);
  return h;
}

}  // namespace

void build_start_windows(AppSettings& shell, Object* window_layer) {
  shell.WelcomePage = build_welcome(window_layer);
  shell.RatePromo = build_rate_me(window_layer);
  shell.LumetraPromo = build_sister_app(window_layer);
  shell.Tutoriles = build_tutorial(window_layer);
  shell.Toast = build_toast(window_layer);
}

}  // namespace qv::content
