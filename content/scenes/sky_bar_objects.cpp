#include "content/scenes/sky_bar_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "map/dir_bar.h"
#include "map/match_tranform.h"
#include "map/sky_positions.h"
#include "map/status_bar.h"
#include "ui/allbutton_cont.h"
#include "ui/bilingual_label.h"
#include "ui/button_s.h"
#include "ui/custom_canvs.h"
#include "ui/text/text_mesh_sink.h"
#include "ui/ui_engine.h"
#include "ui/wide_scale.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// Sizes in the view's units (the framing keeps one at a constant on-screen size).
constexpr float kBodyIcon = 0.34f;
constexpr float kLabelUnit = 0.25f;  // the label holder's scale: its numerals ~0.23 high
constexpr float kLabelDrop = 0.36f;  // the label's centre under the picture's
constexpr float kStripHeight = 0.44f;
constexpr float kStripHalfWidth = 30;  // the strip's quad; the shader draws between the two ends
constexpr float kCaptionHeight = 0.2f;
constexpr float kArrowSize = 0.16f, kArrowX = 0.62f;
constexpr float kScaleIcon = 0.24f, kDragMark = 0.14f;
constexpr float kDomeSize = 1.25f;  // world units; the horizon is 0.43 of it
constexpr float kDomeZ = 1.9f;      // over the disc and compass mode's rose
constexpr int kDomeOrder = 25;
constexpr int kBarOrder = 20;
constexpr Vec2 kEndLabel{0.1f, -0.1f};  // the top of a scale's end label from its end
// Beside a wide disc the view unit is small against the window: the end labels grow by this much.
constexpr float kEndLabelLandscape = 2;

// Where an object goes: x, y in percent of the screen from the lower left on a phone, and the
// same beside the disc in a window wider than tall.
struct Place {
  float x, y, lx, ly;
};

constexpr const char* kBodies[7] = {"Moon", "Venus", "Mercury", "Sun", "Mars", "Jupiter", "Saturn"};

// The phone's band between the top rows and the disc holds, from the top, the caption (left) and
// the season scale (right), the body buttons with their labels, and the strip. Beside a wide disc
// the bar runs over the disc's top and the scales stand right of its lower half.
constexpr float kCaptionY = 80.6f, kButtonsY = 77.1f, kStripY = 72.1f;
constexpr float kWideButtonsY = 94, kWideStripY = 85.8f;
constexpr Place kLeftEnd{2, kStripY, 35.5f, kWideStripY};
constexpr Place kRightEnd{98, kStripY, 64.5f, kWideStripY};
constexpr Place kCaption{26, kCaptionY, 70, kWideStripY};
constexpr Place kSeasonStart{95, 79, 84.5f, 6.5f};
constexpr Place kSeasonEnd{57, 79, 73.5f, 6.5f};
constexpr Place kSeasonCorner{55, 77.3f, 72.6f, 3};
constexpr Place kSizeStart{95, 20.2f, 84.5f, 19};
constexpr Place kSizeEnd{60, 20.2f, 73.5f, 19};

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The same picture `size` view units wide.
std::shared_ptr<Sprite> sized(const std::shared_ptr<Sprite>& s, float size) {
  if (!s) return nullptr;
  return Sprite::create(s->texture(), s->rect(), s->pivot(), s->rect().width / size);
}

// A procedural sprite `size` units wide from a coverage function of (x, y) in −1..1.
template <class F>
std::shared_ptr<Sprite> drawn(const char* name, int n, float size, F colour) {
  auto tex = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      tex->set_pixel(x, y, colour((x + 0.5f) / n * 2 - 1, (y + 0.5f) / n * 2 - 1, 2.0f / n));
  tex->set_wrap_mode(WrapMode::Clamp);
  tex->set_filter_mode(FilterMode::Bilinear);
  tex->apply();
  tex->set_name(name);
  return Sprite::create(tex, {0, 0, static_cast<float>(n), static_cast<float>(n)}, {0.5f, 0.5f},
                        n / size);
}

// The caption's arrow, pointing right (the left one is its mirror).
std::shared_ptr<Sprite> arrow_sprite() {
  return drawn("Bar Arrow", 32, kArrowSize, [](float x, float y, float aa) {
    // A triangle with its tip at the right: inside while |y| < (1 − x) / 2 … from x = −0.6.
    float d = std::max(std::fabs(y) - (0.8f - x) * 0.5f, -0.6f - x);
    return Color{1, 1, 1, 1 - smooth01(-aa, aa, d)};
  });
}

// The mark over a body's button while it is below the horizon: the button dimmed, a line for the
// horizon and the body's half below it.
std::shared_ptr<Sprite> not_seen_sprite() {
  return drawn("Not Seen", 64, kBodyIcon * 1.15f / kLabelUnit, [](float x, float y, float aa) {
    float r = std::sqrt(x * x + y * y);
    float disc = 1 - smooth01(0.9f - aa, 0.9f + aa, r);
    float line = (1 - smooth01(0.06f - aa, 0.06f + aa, std::fabs(y - 0.05f))) *
                 (1 - smooth01(0.78f, 0.86f, std::fabs(x)));
    Color c{0.02f, 0.03f, 0.08f, 0.62f * disc};
    if (y > 0.05f) c.a *= 0.55f;
    return line > 0 ? Color{0.75f, 0.82f, 0.95f, std::max(c.a, line)} : c;
  });
}

// The season drag's mark under the scale: a small triangle pointing up.
std::shared_ptr<Sprite> drag_mark_sprite() {
  return drawn("Season Drag Mark", 32, kDragMark, [](float x, float y, float aa) {
    float d = std::max(std::fabs(x) - (0.8f - y) * 0.5f, -0.6f - y);
    return Color{1, 0.85f, 0.3f, 1 - smooth01(-aa, aa, d)};
  });
}

// A body's small lit globe, `size` units wide: the Moon grey with its seas, the planets in their
// colours, Jupiter banded, Saturn ringed. The Sun's picture is its glow, whose disc is 0.46 of it.
std::shared_ptr<Sprite> body_icon(int key, float size) {
  if (key == 4) return sized(sun_sprite(), size * 0.8f / 0.46f);
  static const Color kFace[7] = {Color::rgba(214, 214, 208), Color::rgba(240, 226, 180),
                                 Color::rgba(170, 166, 160), Color::rgba(255, 220, 120),
                                 Color::rgba(214, 104, 66),  Color::rgba(222, 186, 146),
                                 Color::rgba(226, 204, 142)};
  const float radius = key == 7 ? 0.56f : 0.9f;
  return drawn(kBodies[key - 1], 64, size, [key, radius](float x, float y, float aa) {
    float r = std::sqrt(x * x + y * y);
    float a = 1 - smooth01(radius - aa, radius + aa, r);
    float light = std::clamp(0.6f + 0.55f * (-x * 0.5f + y * 0.6f) / radius, 0.4f, 1.15f);
    Color f = kFace[key - 1];
    if (key == 1) {
      // Two darker seas.
      float s1 = std::hypot(x + 0.25f, y - 0.2f), s2 = std::hypot(x - 0.3f, y + 0.25f);
      if (s1 < 0.3f || s2 < 0.22f) light *= 0.72f;
    }
    if (key == 6) light *= 0.85f + 0.15f * std::cos(y / radius * 14);
    Color c{std::min(1.0f, f.r * light), std::min(1.0f, f.g * light), std::min(1.0f, f.b * light),
            a};
    if (key == 7) {
      float ex = x / 0.98f, ey = (y + x * 0.18f) / 0.3f;
      float e = std::sqrt(ex * ex + ey * ey);
      float ring = (1 - smooth01(0.9f, 0.98f, e)) * smooth01(0.7f, 0.78f, e);
      if (ring > 0 && (y + x * 0.18f < 0 || a < 0.5f)) c = {0.86f, 0.78f, 0.58f, std::max(a, ring)};
    }
    return c;
  });
}

TextMesh* text(Object* o, float height, TextAnchor anchor, const char* s) {
  TextMeshSink::Add(*o);
  auto* t = o->get_component<TextMesh>();
  t->font_size = 48;
  t->character_size = height * 10 / 48;
  t->anchor = anchor;
  t->alignment = TextAlignment::Center;
  t->text = s;
  t->sorting_order = kBarOrder + 2;
  return t;
}

struct Builder {
  SkyBarObjects out;

  Object* placed(Object* o, Place at, ModifyAngle angle = ModifyAngle::WidthAndHight) {
    auto* c = o->add_component<CustomCanvs>();
    c->modifyAngle = angle;
    c->XPercentage = at.x;
    c->YPercentage = at.y;
    c->HasLandscape = true;
    c->LandscapeX = at.lx;
    c->LandscapeY = at.ly;
    out.laid_out.push_back(o);
    return o;
  }
  Object* kept(Object* o) {
    out.kept_size.push_back(o);
    return o;
  }

  void direction_bar(Object* parent) {
    Object* root = make_object("Direction Bar", parent);
    out.direction_bar = root;
    Object* left = placed(make_object("Left End", root), kLeftEnd);
    Object* right = placed(make_object("Right End", root), kRightEnd);

    Object* strip = kept(placed(make_object("Compass Strip", root), kLeftEnd, ModifyAngle::Hight));
    Object* strip_quad = make_object("Strip", strip);
    strip_quad->transform().set_local_scale({1, kStripHeight, 1});
    strip_quad->add_component<MeshFilter>()->mesh =
        Mesh::quad("Compass Strip", {-kStripHalfWidth, -0.5f}, {kStripHalfWidth, 0.5f});
    auto material = std::make_shared<Material>(Shader::find("dir_bar"));
    material->set_name("Direction Bar");
    auto* mr = strip_quad->add_component<MeshRenderer>();
    mr->set_shared_material(material);
    mr->sorting_order = kBarOrder;

    Object* caption = kept(placed(make_object("Body Name", root), kCaption));
    TextMesh* name = text(caption, kCaptionHeight, TextAnchor::MiddleCenter, "");
    auto arrow = arrow_sprite();
    for (int side = 0; side < 2; ++side) {
      Object* a = make_object(side == 0 ? "Arrow Right" : "Arrow Left", caption,
                              {side == 0 ? kArrowX : -kArrowX, 0, 0});
      auto* sr = a->add_component<SpriteRenderer>();
      sr->set_sprite(arrow);
      sr->sorting_order = kBarOrder + 2;
      a->set_active(false);
    }

    auto* bar = strip->add_component<DirBar>();
    bar->DirBar_M = material;
    bar->PointLimit1 = left;
    bar->PointLimit2 = right;
    bar->BodyName = name;
    bar->notSeen = not_seen_sprite();
    // The label holder's unit is a quarter of the view's: each text counts its whole advance.
    bar->margin = {1 / kLabelUnit, 1 / kLabelUnit, 1 / kLabelUnit, 1 / kLabelUnit};
    for (int i = 0; i < 7; ++i) {
      const float t = static_cast<float>(i) / 6;
      Place at{8 + 84 * t, kButtonsY, 38.5f + 23 * t, kWideButtonsY};
      Object* b = kept(placed(make_object((std::string(kBodies[i]) + " Bar").c_str(), root), at));
      auto* sr = b->add_component<SpriteRenderer>();
      sr->set_sprite(body_icon(i + 1, kBodyIcon));
      sr->sorting_order = kBarOrder + 1;
      // The label holder under the picture, and inside it the place of the mark over it.
      Object* holder = make_object("Label Holder", b, {0, -kLabelDrop, 0});
      holder->transform().set_local_scale({kLabelUnit, kLabelUnit, kLabelUnit});
      Object* marks = make_object("Marks", holder, {0, kLabelDrop / kLabelUnit, 0});
      make_object("Ring", marks);
      make_object("Mark", marks, {0, 0, -0.01f});
      bar->cb_buttons[i] = b;
    }
  }

  // A scale's end label, small and under the line (larger beside a wide disc, growing down from
  // the line); under `holder` when given (which hides it with itself), following the end.
  Object* end_label(Object* end, const char* s, Object* holder = nullptr) {
    Object* o = make_object("Label", holder ? holder : end, {kEndLabel.x, kEndLabel.y, 0});
    text(o, 0.12f, TextAnchor::UpperCenter, s);
    o->add_component<WideScale>()->Landscape = kEndLabelLandscape;
    if (!holder) return o;
    auto* follow = o->add_component<MatchTranform>();
    follow->Targets = end;
    follow->x_offset = kEndLabel.x;
    follow->y_offset = kEndLabel.y;
    follow->is_ui = true;
    return o;
  }

  StatusBar* scale(Object* o, ChooseModifier mode, Object* start, Object* end) {
    auto* line = o->add_component<LineRenderer>();
    line->set_shared_material(std::make_shared<Material>(Shader::find("status_bar")));
    line->sorting_order = kBarOrder;
    auto* bar = o->add_component<StatusBar>();
    bar->chooseModifier = mode;
    bar->StartPos = start;
    bar->EndPos = end;
    bar->Width = 0.035f;
    bar->color = {0.62f, 0.76f, 0.96f, 0.85f};
    return bar;
  }

  void season_scale() {
    Object* root = kept(Object::find("Left and Right Bar cont"));
    if (!root) return;
    Object* start = placed(make_object("Scale Start", root), kSeasonStart);
    Object* end = placed(make_object("Scale End", root), kSeasonEnd);
    scale(root, ChooseModifier::CbodiesDecl, start, end)->LerpIconHight = 0.14f;

    // The season drag's strength, a mark under the same line; midway while nobody drags. The
    // weather view keeps the scale's places but hides this, and the end labels with it.
    Object* drag = kept(make_object("Seasonal Bar TouchS"));
    end_label(end, "-30°", drag);
    end_label(start, "+30°", drag);
    auto* mark = drag->add_component<StatusBar>();
    mark->chooseModifier = ChooseModifier::SeasonalTouch;
    mark->StartPos = start;
    mark->EndPos = end;
    mark->LerpIconHight = -0.07f;
    mark->LerpIcon = make_object("Drag Mark", drag);
    auto* sr = mark->LerpIcon->add_component<SpriteRenderer>();
    sr->set_sprite(drag_mark_sprite());
    sr->sorting_order = kBarOrder + 1;

    // Presses above and right of this corner take the scale.
    placed(make_object("Moon Ori"), kSeasonCorner);
  }

  void moon_size_scale(Object* parent) {
    Object* root = kept(make_object("Moon Size Scale", parent));
    Object* start = placed(make_object("Scale Start", root), kSizeStart);
    Object* end = placed(make_object("Scale End", root), kSizeEnd);
    for (auto [at, english, arabic] :
         {std::tuple{end, "near", "قريب"}, std::tuple{start, "far", "بعيد"}}) {
      auto* words = end_label(at, english)->add_component<BilingualLabel>();
      words->English = english;
      words->Arabic = arabic;
    }
    StatusBar* bar = scale(root, ChooseModifier::MoonSize, start, end);
    bar->LerpIconHight = 0.13f;
    bar->LerpIcon = make_object("Size Icon", root);
    auto* sr = bar->LerpIcon->add_component<SpriteRenderer>();
    sr->set_sprite(body_icon(1, kScaleIcon));
    sr->sorting_order = kBarOrder + 1;
  }

  void dome(const MapObjects& map) {
    if (map.pin && map.pin->tag().empty()) map.pin->set_tag("ObserverPos");
    Object* root = make_object("Sky Dome");
    Object* d = make_object("Celestial Compass", root);
    d->set_tag("Celestial Compass");
    d->transform().set_local_scale({kDomeSize, kDomeSize, kDomeSize});
    if (map.pin) {
      Vec3 p = map.pin->transform().position();
      d->transform().set_position({p.x, p.y, kDomeZ});
    }
    d->add_component<MeshFilter>()->mesh = Mesh::quad("Sky Dome", {-0.5f, -0.5f}, {0.5f, 0.5f});
    auto material = std::make_shared<Material>(Shader::find("dome"));
    material->set_name("Sky Dome");
    auto* mr = d->add_component<MeshRenderer>();
    mr->set_shared_material(material);
    // Inside compass mode's rose, over it.
    mr->sorting_order = kDomeOrder;
    auto* sky = root->add_component<SkyPositions>();
    sky->CelestialCpmpass = d;
    sky->Dome_Mat = material;
    sky->ObserverPos = map.pin;
    sky->MagnaticN = map.earth && map.earth->child_count() > 0 ? map.earth->child(0) : nullptr;
    // Compass mode shows the dome; until then it waits hidden.
    d->set_active(false);
    out.dome = d;
  }
};

}  // namespace

SkyBarObjects build_sky_bar_objects(const MapObjects& map) {
  Builder b;
  Object* point = Object::find("Point To Objects");
  if (point) {
    b.kept(point->child(0));
    b.direction_bar(point);
    b.moon_size_scale(point);
  }
  b.season_scale();
  b.dome(map);
  return b.out;
}

void connect_sky_bar_objects(const SkyBarObjects& sky, CamerResize* framing) {
  Object* engine_object = Object::find("UI Engine");
  if (UIEngine* ui = engine_object ? engine_object->get_component<UIEngine>() : nullptr)
    ui->ui_objects.insert(ui->ui_objects.end(), sky.laid_out.begin(), sky.laid_out.end());
  if (framing)
    framing->KeepSizePool.insert(framing->KeepSizePool.end(), sky.kept_size.begin(),
                                 sky.kept_size.end());
  Object* buttons = Object::find("All Buttons");
  AllbuttonCont* all = buttons ? buttons->get_component<AllbuttonCont>() : nullptr;
  if (!all || !sky.dome) return;
  // The compass mode shows the dome, the location picker hides it, and in compass mode the map
  // mode button switches it.
  for (ButtonS* b : {all->Compass_B, all->Nav_B}) {
    if (!b) continue;
    if (b->TargetGMs.size() < 5) b->TargetGMs.resize(5, nullptr);
    b->TargetGMs[4] = sky.dome;
  }
  if (all->EarthMode_B) all->EarthMode_B->TargetGM = sky.dome;
}

}  // namespace qv::content
