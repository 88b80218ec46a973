/*
 * Builds the windows the app shell shows at its start and later as hidden templates, with their
 * texts in English and Arabic. Each builder makes an inactive holder on the given layer, hangs a
 * window from it and fills the panel from the top down: title, message, then buttons or a hint.
 * The toast is the exception, a bare strip without a window around it. The holders, not the
 * windows, go back to build_start_windows, which stores them in the shell's fields, so a user of a
 * field has to step down to a child. The buttons get their names here, but this code attaches no
 * click action to them.
 */
#include "content/windows/start_windows.h"

#include <string>

#include "content/windows/interface_kit.h"
#include "engine/ui/canvas_group.h"
#include "shell/app_settings.h"

namespace qv::content {

using namespace qv::engine;

namespace {

// Marks an object that changes sides in the Arabic layout. The time picker and the two-input
// window spell the same tag on their own, so the string has to stay equal in all three.
constexpr const char* kFlipTag = "FlipUI";
constexpr float kWidth = 900;

// An inactive holder whose first child will be the window.
Object* holder(Object* parent, const std::string& name) {
  // The holder fills its parent, so a window laid out against it has the layer's whole area to
  // refer to. Being inactive, it keeps what hangs under it off the screen.
  Object* h = Object::create(name, parent);
  h->add_component<RectTransform>()->stretch_to_parent();
  h->set_active(false);
  return h;
}

// The title takes 40 to 150 from the panel's top and the message starts at 170, so the message
// ends at 170 + height. The caller has to place what follows below that: a height of 240 ends at
// 410, and the buttons there start at 500.
void title_and_message(Object* panel, const std::string& title, const std::string& title_ar,
                       const std::string& message, const std::string& message_ar, float height) {
  kit::bilingual_label(kit::row("Title", panel, 40, 110), "Label", title, title_ar, 58,
                       TextAnchor::MiddleCenter, kit::kAccent);
  kit::bilingual_label(kit::row("Message", panel, 170, height), "Label", message, message_ar, 40,
                       TextAnchor::MiddleCenter, kit::kInk);
}

// The panel is taller than in the other windows because of the longer message: it ends at 170 +
// 420 = 590, and the buttons run from 690 to 820 of 900.
Object* build_welcome(Object* layer) {
  Object* h = holder(layer, "Welcome Page");
  kit::WindowTemplate w = kit::window_template(h, "Welcome", {kWidth, 900});
  title_and_message(w.panel, "Welcome to Qorvane", "مرحبا بك في قرفان",
                    "See where the Sun, the Moon and the planets stand over the Earth, now or at "
                    "any moment. Drag the time wheel to travel in time, pinch to zoom.",
                    "شاهد مواقع الشمس والقمر والكواكب فوق الأرض، الآن أو في أي لحظة. اسحب عجلة "
                    "الوقت للتنقل في الزمن، وقرّب بإصبعين.",
                    420);
  // Offsets of -210 and 210 lie 420 apart; with a width of 380 each, 40 stays free between the two
  // buttons. Wider captions have to fit into that or the offsets must grow too.
  Button* privacy = kit::text_button(w.panel, "Privacy policy button", -210, 690, {380, 130},
                                     "Privacy policy", "سياسة الخصوصية");
  Button* start = kit::text_button(w.panel, "exit", 210, 690, {380, 130}, "Start", "ابدأ");
  // Both buttons of a pair carry the tag. If only one changed sides, it would land on top of the
  // other.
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
  // The name has a capital letter here and in build_sister_app, but is "exit" in the welcome
  // window and the tutorial's intro. A lookup by name has to use the spelling of its own window.
  Button* later = kit::text_button(w.panel, "Exit", -210, 500, {380, 130}, "Later", "لاحقا");
  Button* rate = kit::text_button(w.panel, "Rate Button", 210, 500, {380, 130}, "Rate", "قيّم");
  later->object().set_tag(kFlipTag);
  rate->object().set_tag(kFlipTag);
  return h;
}

// Repeats the panel size, message height and button offsets of build_rate_me. The numbers are not
// shared, so a change meant for both windows has to be made twice.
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

// A tutorial page: a window whose panel (its second child) is the button that moves on.
void tutorial_page(Object* h, const std::string& name, const std::string& title,
                   const std::string& title_ar, const std::string& message,
                   const std::string& message_ar, const std::string& hint,
                   const std::string& hint_ar) {
  // The message ends at 170 + 260 = 430 and the hint runs from 480 to 570 of 640, so a longer text
  // needs a larger message height and a taller panel, with the hint moved down.
  kit::WindowTemplate page = kit::window_template(h, name, {kWidth, 640});
  title_and_message(page.panel, title, title_ar, message, message_ar, 260);
  kit::bilingual_label(kit::row("Hint", page.panel, 480, 90), "Label", hint, hint_ar, 34,
                       TextAnchor::MiddleCenter, kit::kDim);
  page.panel->add_component<Button>();
}

// The tutorial's holder: the intro (child 0), whose "exit" button starts the pages; the pages
// (children 1 to 6, shown 1, 2, 3, 5, 6, 4; the one made from child 6 ends the tutorial); child
// 5, the page about what is new, is also the update notice an older settings file gets, and its
// panel is its button.
Object* build_tutorial(Object* layer) {
  // The intro and the six pages hang from this one holder, and the order of the calls below is
  // what gives them their child numbers.
  Object* h = holder(layer, "Tutoriles");
  kit::WindowTemplate first = kit::window_template(h, "Tutorial Page", {kWidth, 700});
  title_and_message(first.panel, "How to use Qorvane", "كيف تستخدم قرفان",
                    "A short tour of the map, the time and the buttons.",
                    "جولة قصيرة في الخريطة والوقت والأزرار.", 240);
  // A single button centred at 0 has no side to change, so it goes without the flip tag.
  kit::text_button(first.panel, "exit", 0, 500, {380, 130}, "Start the tour", "ابدأ الجولة");
  // Shared by the first five pages; the last one made passes a hint of its own.
  const std::string next = "Tap to go on", next_ar = "المس للمتابعة";
  tutorial_page(h, "Tutorial Time", "Time", "الوقت",
                "Drag inside the disc to wind time; a flick keeps it spinning, a press stops it. "
                "The reset button brings the present back.",
                "اسحب داخل القرص لتحريك الوقت؛ دفعة سريعة تبقيه يدور ولمسة توقفه. زر الإعادة يعيد "
                "الوقت الحاضر.",
                next, next_ar);
  tutorial_page(h, "Tutorial Map", "The map", "الخريطة",
                "Drag the ring around the disc to turn the map; pinch, or use the mouse wheel, "
                "to zoom.",
                "اسحب الحلقة حول القرص لتدوير الخريطة؛ قرّب بإصبعين أو بعجلة الفأرة.", next,
                next_ar);
  tutorial_page(h, "Tutorial Bodies", "Sun, Moon and planets", "الشمس والقمر والكواكب",
                "Each marker stands over the place where its body is overhead. The planet "
                "buttons put the planets on the map.",
                "كل علامة تقف فوق المكان الذي يكون جرمها فوقه تماما. أزرار الكواكب تضعها على "
                "الخريطة.",
                next, next_ar);
  tutorial_page(h, "Tutorial Weather", "Weather and more", "الطقس والمزيد",
                "The cloud button shows the weather over the day; the share button saves or "
                "shares a picture of the map.",
                "زر السحابة يعرض طقس اليوم؛ وزر المشاركة يحفظ صورة الخريطة أو يشاركها.", next,
                next_ar);
  // Has to stay the fifth page made after the intro. A page inserted above it would push the
  // update notice to child 6, and whoever asks for child 5 would get another page.
  tutorial_page(h, "Update Notice", "What's new", "ما الجديد",
                "The Moon events, the weather view and the Arabic layout are here.",
                "أحداث القمر وعرض الطقس والواجهة العربية متوفرة الآن.", next, next_ar);
  tutorial_page(h, "Tutorial Place", "Your place", "مكانك",
                "The locate-me button pins you where you are; rise, transit and set times "
                "follow your place.",
                "زر تحديد الموقع يضعك حيث أنت؛ وأوقات الشروق والعبور والغروب تتبع مكانك.",
                "Tap to finish", "المس للإنهاء");
  return h;
}

Object* build_toast(Object* layer) {
  Object* h = holder(layer, "Toast Template");
  Object* toast = Object::create("Toast", h);
  // Anchor and pivot are both the bottom centre, so the strip's lower edge sits 260 above the
  // bottom of the screen and it grows upwards if made taller than 120.
  kit::place(toast, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 260}, {900, 120});
  // Starts fully transparent: a copy that is switched on shows nothing until its alpha is raised.
  // The text is empty as well until it is filled in.
  toast->add_component<CanvasGroup>()->alpha = 0;
  kit::fill(toast, Color::rgba(20, 24, 36, 235));
  kit::label(toast, "Text", "", 40, TextAnchor::MiddleCenter, kit::kInk);
  return h;
}

}  // namespace

// Each call builds five new holders and overwrites the five fields. An earlier set would stay
// under its layer with nothing here removing it, so one call per layer is enough.
void build_start_windows(AppSettings& shell, Object* window_layer) {
  shell.WelcomePage = build_welcome(window_layer);
  shell.RatePromo = build_rate_me(window_layer);
  shell.LumetraPromo = build_sister_app(window_layer);
  shell.Tutoriles = build_tutorial(window_layer);
  shell.Toast = build_toast(window_layer);
}

}  // namespace qv::content
