#include "content/scenes/control_objects.h"

#include "content/scenes/pin_mode_objects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/paths_and_compass.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "map/camer_resize.h"
#include "shell/app_data.h"
#include "shell/app_settings.h"
#include "ui/allbutton_cont.h"
#include "ui/ap_dia_app_anim.h"
#include "ui/button_s.h"
#include "ui/custom_canvs.h"
#include "ui/text/text_mesh_sink.h"
#include "ui/ui_engine.h"

namespace qv::content {
namespace {

using namespace qv::engine;

constexpr const char* kIconFont = "material-design-icons-iconfont/MaterialIcons-Regular";
constexpr int kIconPixels = 128;
// A button's sprite is this wide at scale 1; the framing scales it by the view unit.
constexpr float kButtonWorld = 0.72f;
constexpr float kButtonRadius = kButtonWorld / 2;
constexpr int kButtonOrder = 40;
// The ring that turns the map: the angle wheel takes presses from 3.2 world units out.
constexpr float kRingInner = 3.27f, kRingOuter = 3.72f;

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The icon `codepoint` of `font` in white over a round dark plate with a light rim.
std::shared_ptr<Sprite> icon_sprite(Font* font, char32_t codepoint, const std::string& name) {
  const int n = kIconPixels;
  auto tex = std::make_shared<Texture2D>(n, n);
  std::vector<Color32> px(static_cast<size_t>(n) * n, {0, 0, 0, 0});
  const float aa = 1.5f / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float plate = 1 - smooth01(0.94f - aa, 0.94f + aa, r);
      float rim = plate * smooth01(0.84f, 0.9f, r);
      Color c{0.07f + 0.5f * rim, 0.1f + 0.55f * rim, 0.19f + 0.6f * rim,
              plate * (0.78f + 0.2f * rim)};
      px[static_cast<size_t>(y) * n + x] = c.to32();
    }
  if (codepoint && font && font->has_glyph(codepoint)) {
    FontAtlas& atlas = font->atlas(n * 9 / 16);
    const Glyph g = atlas.glyph(codepoint);
    const Texture2D& cov = atlas.pixels();
    const int x0 = (n - g.width) / 2, y0 = (n - g.height) / 2;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int tx = x0 + x, ty = y0 + y;
        if (tx < 0 || ty < 0 || tx >= n || ty >= n) continue;
        const float a =
            cov.raw_data()[static_cast<size_t>(g.y + y) * cov.width() + g.x + x] / 255.0f;
        Color32& d = px[static_cast<size_t>(ty) * n + tx];
        Color base = Color::from32(d);
        Color out{base.r * (1 - a) + a, base.g * (1 - a) + a, base.b * (1 - a) + a,
                  std::max(base.a, a)};
        d = out.to32();
      }
  } else if (codepoint && font) {
    Log::warning("controls: the icon font has no glyph for " + name);
  }
  tex->set_pixels32(px);
  tex->set_wrap_mode(WrapMode::Clamp);
  tex->set_filter_mode(FilterMode::Bilinear);
  tex->apply();
  tex->set_name("Icon " + name);
  return Sprite::create(tex, {0, 0, static_cast<float>(n), static_cast<float>(n)}, {0.5f, 0.5f},
                        n / kButtonWorld);
}

// The selection ring behind a button: a soft light-blue halo around the plate.
std::shared_ptr<Sprite> selection_sprite() {
  static std::shared_ptr<Sprite> sprite = [] {
    const int n = 128;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = smooth01(0.7f, 0.8f, r) * (1 - smooth01(0.92f, 1.0f, r));
        tex->set_pixel(x, y, Color{1, 1, 1, a});
      }
    tex->apply();
    tex->set_name("Selection Ring");
    return Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, n / (kButtonWorld * 1.3f));
  }();
  return sprite;
}

// The ring around the disc that turns the map: a band with a tick every 15° (an hour of the
// Earth's turn) and a brighter one every 90°.
std::shared_ptr<Sprite> drag_ring_sprite() {
  const int n = 1024;
  auto tex = std::make_shared<Texture2D>(n, n);
  std::vector<Color32> px(static_cast<size_t>(n) * n, {0, 0, 0, 0});
  const float outer = 1, inner = kRingInner / kRingOuter, aa = 2.0f / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float band = smooth01(inner - aa, inner + aa, r) * (1 - smooth01(outer - 2 * aa, outer, r));
      if (band <= 0) continue;
      float ang = std::atan2(dy, dx) * 180 / 3.14159265f + 360;
      float to_tick = std::fabs(std::fmod(ang + 7.5f, 15.0f) - 7.5f);
      float to_major = std::fabs(std::fmod(ang + 45.0f, 90.0f) - 45.0f);
      float mid = (inner + outer) / 2, half = (outer - inner) / 2;
      float across = 1 - std::fabs(r - mid) / half;  // 1 in the middle of the band, 0 at its edges
      float tick = (1 - smooth01(0.25f, 0.55f, to_tick)) * smooth01(0.25f, 0.5f, across);
      float major = (1 - smooth01(0.4f, 0.8f, to_major)) * smooth01(0.05f, 0.2f, across);
      float edge = 1 - smooth01(0.0f, 0.12f, across);
      float a = band * std::clamp(0.22f + 0.35f * edge + 0.45f * tick + 0.6f * major, 0.0f, 1.0f);
      Color c{0.55f + 0.3f * major, 0.7f + 0.2f * major, 0.95f, a};
      px[static_cast<size_t>(y) * n + x] = c.to32();
    }
  tex->set_pixels32(px);
  tex->set_filter_mode(FilterMode::Bilinear);
  tex->apply();
  tex->set_name("Drag Ring");
  return Sprite::create(tex, {0, 0, n, n}, {0.5f, 0.5f}, n / (2 * kRingOuter));
}

// A planet's button: its small lit globe on the plate (Venus, Mars, Jupiter, Mercury, Saturn);
// Jupiter has its bands, Saturn its ring.
std::shared_ptr<Sprite> planet_sprite(int which) {
  static const Color kFace[] = {Color::rgba(240, 226, 180), Color::rgba(214, 104, 66),
                                Color::rgba(222, 186, 146), Color::rgba(170, 166, 160),
                                Color::rgba(226, 204, 142)};
  auto sprite = icon_sprite(nullptr, 0, "Planet");
  auto tex = std::static_pointer_cast<Texture2D>(sprite->texture());
  const int n = kIconPixels;
  const float radius = which == 4 ? 0.3f : 0.42f, aa = 1.5f / n;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      Color base = tex->get_pixel(x, y);
      float a = 1 - smooth01(radius - aa, radius + aa, r);
      // Lit from the upper left.
      float light = std::clamp(0.55f + 0.6f * (-dx * 0.5f + dy * 0.6f) / radius, 0.35f, 1.15f);
      Color face = kFace[which];
      if (which == 2) light *= 0.85f + 0.15f * std::cos(dy / radius * 14);
      Color c{std::min(1.0f, face.r * light), std::min(1.0f, face.g * light),
              std::min(1.0f, face.b * light), 1};
      if (which == 4) {
        // The ring: a tilted ellipse in front of the globe's lower half, behind its upper half.
        float ex = dx / 0.62f, ey = (dy + dx * 0.18f) / 0.2f;
        float e = std::sqrt(ex * ex + ey * ey);
        float ring = (1 - smooth01(0.9f, 0.98f, e)) * smooth01(0.7f, 0.78f, e);
        if (ring > 0 && (dy + dx * 0.18f < 0 || a < 0.5f)) {
          c = {0.86f, 0.78f, 0.58f, 1};
          a = std::max(a, ring);
        }
      }
      tex->set_pixel(x, y,
                     Color{base.r * (1 - a) + c.r * a, base.g * (1 - a) + c.g * a,
                           base.b * (1 - a) + c.b * a, std::max(base.a, a)});
    }
  tex->apply();
  return sprite;
}

struct Place {
  float x, y;    // on a phone, percent
  float lx, ly;  // beside the disc, percent
};

struct Built {
  Object* root = nullptr;
  Font* icons = nullptr;
  CamerResize* framing = nullptr;
  UIEngine* ui = nullptr;
};

ButtonS* make_button(Built& b, const char* name, char32_t icon, const char* method, Place at) {
  Object* o = make_object(name, b.root, {0, -100, 0});
  auto* sr = o->add_component<SpriteRenderer>();
  sr->set_sprite(icon_sprite(b.icons, icon, name));
  sr->sorting_order = kButtonOrder;
  // The selection ring, faded in by the button's appear animation and out by its disappear.
  Object* ring = make_object("Selected", o, {0, 0, 0.01f});
  auto* rs = ring->add_component<SpriteRenderer>();
  rs->set_sprite(selection_sprite());
  rs->sorting_order = kButtonOrder - 1;
  rs->color = {0.45f, 0.78f, 1, 0};
  auto* anim = ring->add_component<ApDiaAppAnim>();
  anim->FadeZero = {0.45f, 0.78f, 1, 0.95f};
  auto* button = o->add_component<ButtonS>();
  button->ButtonSize = kButtonRadius;
  button->ButtonMethod = method;
  auto* canvs = o->add_component<CustomCanvs>();
  canvs->modifyAngle = ModifyAngle::WidthAndHight;
  canvs->XPercentage = at.x;
  canvs->YPercentage = at.y;
  canvs->HasLandscape = true;
  canvs->LandscapeX = at.lx;
  canvs->LandscapeY = at.ly;
  b.framing->KeepSizePool.push_back(o);
  b.ui->ui_objects.push_back(o);
  return button;
}

// An icon of the same plate with another glyph: the alternative pictures of a button.
std::shared_ptr<Sprite> alt(Built& b, char32_t icon, const char* name) {
  return icon_sprite(b.icons, icon, name);
}

TextMesh* label(Object* parent, const char* name, Vec3 at, const char* text) {
  Object* o = make_object(name, parent, at);
  TextMeshSink::Add(*o);
  auto* t = o->get_component<TextMesh>();
  t->font_size = 48;
  t->character_size = 0.22f * 10 / 48;
  t->anchor = TextAnchor::MiddleCenter;
  t->alignment = TextAlignment::Center;
  t->text = text;
  if (auto* r = o->get_component<Renderer>()) r->sorting_order = kButtonOrder + 1;
  return t;
}

}  // namespace

Object* build_control_objects(const MapObjects& map, CamerResize* framing) {
  Built b;
  b.root = make_object("Controls");
  b.framing = framing;
  auto font = Resources::load<Font>(kIconFont);
  b.icons = font.get();
  if (!font) Log::warning("controls: the icon font is missing; the buttons show their plates only");
  // The framing's first pool object follows the camera; the buttons are laid out instead.
  if (framing->KeepSizePool.empty()) framing->KeepSizePool.push_back(nullptr);
  b.ui = make_object("UI Engine")->add_component<UIEngine>();

  // The ring that turns the map, about the disc's centre and behind the markers.
  Object* ring =
      make_object("Drag Ring", nullptr,
                  {map.earth->transform().position().x, map.earth->transform().position().y, 2.2f});
  ring->add_component<SpriteRenderer>()->set_sprite(drag_ring_sprite());

  auto* all = make_object("All Buttons")->add_component<AllbuttonCont>();
  // The pin mode, which the navigation button opens.
  const PinModeObjects pin_mode = build_pin_mode_objects(map, b.root);
  Object* picker = pin_mode.picker;
  // Stand-ins of the panels that join later, so the operations have their targets.
  // Compass mode's view on the pin; the ring that turns the map is hidden while it is shown.
  Object* compass_view = build_compass_view(map.pin, {ring});
  Object* sphere = Object::find("Prosdural Moon");
  Object* moon_view = Object::find("Moon View");

  // The top rows on a phone, the left columns beside the disc.
  all->Setting_B = make_button(b, "Setting Button", 0xe8b8, "Setting", {8, 93, 5, 88});
  all->Setting_B->TargetGM = Object::find("Setting Panel");
  all->MoonEvButton = make_button(b, "Rise Set Button", 0xe430, "MoonEventsSec", {22, 93, 5, 75});
  all->BlankMoonEvent =
      make_button(b, "Moon Events Button", 0xe616, "MoonEventspan", {36, 93, 5, 62});
  if (Object* holder = AppSettings::MoonEventCalobj.get())
    all->BlankMoonEvent->TargetGM = holder->child(0);
  all->Note_B = make_button(b, "Note Button", 0xe856, "WriteNote", {64, 93, 95, 62});
  make_button(b, "Share Button", 0xe80d, "ShareFunc", {78, 93, 95, 75});
  // The menu button, at the top right on a phone, laid out last (see below).
  make_button(b, "Borders Button", 0xe3ec, "ShowBoarders", {8, 85.5f, 13, 88});
  make_button(b, "Wallpaper Button", 0xe1bc, "ActiveLiveWallpaper", {92, 85.5f, 13, 75});

  // The planets, between them on a phone, a column of their own beside the disc.
  const struct {
    const char* name;
    const char* method;
  } planets[] = {
      {"Venus", "CB2"}, {"Mars", "CB3"}, {"Jupiter", "CB4"}, {"Mercury", "CB5"}, {"Saturn", "CB6"}};
  for (int i = 0; i < 5; ++i) {
    Place at{22 + 14 * static_cast<float>(i), 85.5f, 87, 88 - 12.5f * static_cast<float>(i)};
    ButtonS* p = make_button(b, planets[i].name, 0, planets[i].method, at);
    p->object().get_component<SpriteRenderer>()->set_sprite(planet_sprite(i));
  }

  // The bottom rows on a phone, the outer columns' lower halves beside the disc.
  all->EarthMode_B =
      make_button(b, "Earth Mode Button", 0xe53b, "ChangeEarthMode", {8, 6.5f, 5, 50});
  all->EarthMode_B->Sprites = {alt(b, 0xe53b, "Mode 1"), alt(b, 0xe3a8, "Mode 2"),
                               alt(b, 0xe55b, "Mode 3"), alt(b, 0xe80b, "Dome Off"),
                               alt(b, 0xe87a, "Dome On")};
  ButtonS* lines = make_button(b, "Lines Button", 0xe922, "ChangeMoonMode", {22, 6.5f, 5, 38});
  lines->TargetGM = sphere;
  all->Nav_B = make_button(b, "Navigation Button", 0xe568, "Navigation", {36, 6.5f, 5, 25});
  all->Nav_B->TargetGM = picker;
  all->Reset_b = make_button(b, "Reset Button", 0xe889, "Reset", {50, 6.5f, 95, 50});
  all->LocatMeB = make_button(b, "Locate Me Button", 0xe55c, "LocatMe", {64, 6.5f, 5, 12});
  all->Compass_B = make_button(b, "Compass Button", 0xe87a, "Compass", {78, 6.5f, 95, 38});
  all->Compass_B->TargetGM = compass_view;
  all->WeatherSwitc = make_button(b, "Weather Button", 0xe42d, "ShowWeahter", {92, 6.5f, 95, 25});
  all->MoonFull_B =
      make_button(b, "Full Screen Button", 0xe5d0, "FullScreenMode", {8, 14.5f, 95, 12});
  all->MoonFull_B->TargetGM = sphere;
  all->EyeTrack_B = make_button(b, "Eye Track Button", 0xe8f4, "EyeTrack", {22, 14.5f, 13, 25});
  make_button(b, "Time Button", 0xe8b5, "ChooseDate", {36, 14.5f, 13, 38});
  all->TempretureSwitch = make_button(b, "Temperature Button", 0, "TemprType", {92, 85.5f, 13, 12});
  Object* t = &all->TempretureSwitch->object();
  all->TempretureSwitch->TargetGMs = {&label(t, "Celsius", {-0.13f, 0, -0.01f}, "°C")->object(),
                                      &label(t, "Fahrenheit", {0.14f, 0, -0.01f}, "°F")->object()};
  // The saved unit lit, and the next press switches to the other one.
  const bool fahrenheit = AppData::TempretureType == 1;
  ButtonS::ChangeTemp = fahrenheit ? 0 : 1;
  for (size_t k = 0; k < 2; ++k)
    all->TempretureSwitch->TargetGMs[k]->get_component<TextMesh>()->color =
        (k == 1) == fahrenheit ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};

  // The menu button is the layout's 28th control: sliding out with the top row it stops at the
  // top edge, so it can bring the rows back. Beside the disc it stays where it is.
  b.ui->ui_objects.resize(27, nullptr);
  ButtonS* menu = make_button(b, "hide hud", 0xe5ce, "expandbtn", {92, 93, 95, 88});
  menu->object().get_component<SpriteRenderer>()->flip_y = true;
  // The pin mode's labels after it.
  for (Object* o : pin_mode.laid_out)
    b.ui->ui_objects.push_back(o);

  // The weather view keeps the top row, its own switch and the temperature unit, which only it
  // shows: the other buttons would cover its panel and its bars.
  all->PlainViewControls = make_object("Plain View Controls", b.root);
  all->WeatherViewControls = make_object("Weather View Controls", b.root);
  for (const char* name :
       {"Borders Button", "Wallpaper Button", "Venus", "Mars", "Jupiter", "Mercury", "Saturn",
        "Earth Mode Button", "Lines Button", "Navigation Button", "Reset Button",
        "Locate Me Button", "Compass Button", "Full Screen Button", "Eye Track Button",
        "Time Button"})
    Object::find(name)->transform().set_parent(&all->PlainViewControls->transform());
  all->TempretureSwitch->transform().set_parent(&all->WeatherViewControls->transform());
  all->WeatherViewControls->set_active(false);

  // The pictures that follow the app's state: the reset button with the time shifted, the note
  // button while a note may be written, the rise and set button in the full-screen Moon view.
  all->ChangingButtons = {alt(b, 0xe889, "Reset"),       alt(b, 0xe923, "Reset Shifted"),
                          alt(b, 0xe857, "Note Off"),    alt(b, 0xe856, "Note On"),
                          alt(b, 0xe616, "Moon Events"), alt(b, 0xe430, "Rise Set")};

  // The location picker's switch hides the plain map's buttons and shows the picker's parts.
  all->Nav_B->TargetGMs = {
      &all->EyeTrack_B->object(),  nullptr, nullptr, nullptr, nullptr, &all->Compass_B->object(),
      &all->WeatherSwitc->object()};
  all->MoonFull_B->TargetGMs.assign(14, nullptr);
  all->MoonFull_B->TargetGMs[6] = moon_view;
  all->MoonFull_B->TargetGMs[13] = &all->MoonEvButton->object();
  return b.root;
}

}  // namespace qv::content
