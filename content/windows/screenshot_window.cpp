/*
 * Makes two separate things: the world objects that the map capture uses, and the dialog template
 * that previews and shares the result. The capture object is built first and stands at the top
 * level of the scene, while the dialog goes under the holder. They are not linked by pointers
 * here; the dialog's buttons name their operations through its WindowDialog.
 */
#include "content/windows/screenshot_window.h"

#include "content/scenes/map_objects.h"
#include "content/windows/interface_kit.h"
#include "engine/core/layers.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/screen_shot.h"
#include "ui/window_dialog.h"

namespace qv::content {

using namespace qv::engine;

namespace {

constexpr const char* kFlipTag = "FlipUI";
constexpr float kWidth = 900, kHeight = 1330;
// The capture frames the disc's square: the card sits in its lower left corner, with the
// component's object at y 0 (where the cards put it) and just in front of the disc.
constexpr float kCardLeft = -3.25f, kCardBottom = kEarthPosition.y - kEarthScale / 2 + 0.12f;

// One flat translucent colour, 4 pixels wide at 4 pixels per unit, makes a sprite one unit square
// with its pivot in the lower left corner. A scale of 2.35 by 0.78 therefore gives a card of that
// size, growing right and up from its position.
std::shared_ptr<Sprite> card_sprite() {
  static std::shared_ptr<Sprite> sprite = [] {
    auto t = std::make_shared<Texture2D>(4, 4);
    std::vector<Color32> pixels(16, Color32{8, 12, 24, 200});
    t->set_pixels32(pixels);
    t->apply();
    t->set_name("Card");
    return Sprite::create(t, {0, 0, 4, 4}, {0, 0}, 4);
  }();
  return sprite;
}

void build_capture_object() {
  // The layers have to be defined before "Earth" is looked up by name on the next line.
  define_map_layers();
  const int earth = Layers::layer("Earth");
  Object* shot = make_object("Screen Shot", nullptr, {0, 0, kEarthPosition.z - 0.05f});
  make_object("Flash", shot);
  // The backdrop starts 0.1 left of the text and 0.08 below it as a margin, and its z of 0.01 puts
  // it just behind the text, which is at 0.
  Object* back = make_object("Card", shot, {kCardLeft - 0.1f, kCardBottom - 0.08f, 0.01f});
  back->set_layer(earth);
  back->transform().set_local_scale({2.35f, 0.78f, 1});
  back->add_component<SpriteRenderer>()->set_sprite(card_sprite());
  Object* text = make_object("Card Text", shot, {kCardLeft, kCardBottom, 0});
  text->set_layer(earth);
  auto* t = text->add_component<TextMesh>();
  t->font_size = 48;
  t->character_size = 0.06f;
  t->anchor = TextAnchor::LowerLeft;
  t->alignment = TextAlignment::Left;
  t->color = kit::kInk;
  make_object("Card Extra", shot)->set_layer(earth);
  // Added last, once the flash, the card, its text and the extra part are in place under the
  // object.
  shot->add_component<ScreenShot>();
}

}  // namespace

Object* build_screenshot_window(Object* holder) {
  // Call the builder once per scene: each call makes another "Screen Shot" object in the world,
  // whatever the holder is.
  build_capture_object();
  // The name is taken from WindowDialog, so the template carries the name that the Screenshot type
  // stands for and the two cannot drift apart.
  kit::WindowTemplate w = kit::window_template(
      holder, WindowDialog::TemplateName(WindowDialogType::Screenshot), {kWidth, kHeight});
  Object* panel = w.panel;
  kit::bilingual_label(kit::row("Title", panel, 30, 100), "Label", "Share the map",
                       "مشاركة الخريطة", 56, TextAnchor::MiddleCenter, kit::kAccent);
  Button* close =
      kit::text_button(panel, "Close", kWidth / 2 - 75, 35, {90, 90}, "\u2715", "\u2715");
  close->object().set_tag(kFlipTag);
  // The preview: the capture, its aspect kept, in a square below the title.
  Object* preview = Object::create("sc-Image", panel);
  // The square runs from 150 to 970, which leaves 30 before the card toggles at 1000.
  kit::place_at(preview, 0, 150, {820, 820});
  auto* image = preview->add_component<Image>();
  image->colour = kit::kField;
  image->preserve_aspect = true;
  // The preview takes no touches, as it is there to be looked at.
  image->raycast_target = false;
  kit::toggle_row(panel, "Cards", 1000, {"Map", "Time"}, 0);
  Button* share = kit::text_button(panel, "Share", -210, 1150, {380, 130}, "Share", "مشاركة");
  Button* gallery =
      kit::text_button(panel, "Save To Gallary", 210, 1150, {380, 130}, "Save", "حفظ");
  share->object().set_tag(kFlipTag);
  gallery->object().set_tag(kFlipTag);
  w.root->add_component<WindowDialog>()->Actions = {
      {close, "ESC", ""}, {share, "Share", ""}, {gallery, "gallery", ""}};
  return w.root;
}

}  // namespace qv::content
