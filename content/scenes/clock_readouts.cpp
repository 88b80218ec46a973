#include "content/scenes/clock_readouts.h"

#include "content/scenes/map_objects.h"
#include "engine/render/text_mesh.h"
#include "time/illumination_caption.h"
#include "time/time_date.h"
#include "time/zone_readout.h"
#include "ui/custom_canvs.h"
#include "ui/readout_scale.h"
#include "ui/text/static_text_builder.h"
#include "ui/text/text_mesh_sink.h"
#include "ui/ui_engine.h"

namespace qv::content {
namespace {

using namespace qv::engine;

// Beside the disc the view unit is small against the window: the readouts grow by this much.
constexpr float kLandscapeScale = 1.5f;

// A left-aligned text row of the clock at `y` below the readouts' top (in view units). The row
// sits at its holder's origin: the row adds its own local place to its texts' places.
StaticTextBuilder* row(Object* root, const char* name, float y, float font_size) {
  Object* holder = make_object(name, root, {0, y, 0});
  auto* r =
      make_object((std::string(name) + " Row").c_str(), holder)->add_component<StaticTextBuilder>();
  r->alignment = StaticTextBuilder::Alignment::left;
  r->FontSize = font_size;
  return r;
}

}  // namespace

Object* build_clock_readouts(TimeDate& clock, UIEngine& ui) {
  Object* root = make_object("Clock Readouts", nullptr, {0, -100, 0});
  auto* canvs = root->add_component<CustomCanvs>();
  canvs->modifyAngle = ModifyAngle::WidthAndHight;
  // A phone: the corner left of the ring's top, under the direction bar's band.
  canvs->XPercentage = 3;
  canvs->YPercentage = 67.6f;
  // Beside the disc: the upper part of the free area left of it, right of the buttons.
  canvs->HasLandscape = true;
  canvs->LandscapeX = 16.5f;
  canvs->LandscapeY = 86;
  root->add_component<ReadoutScale>()->Landscape = kLandscapeScale;
  ui.ui_objects.push_back(root);

  clock.timeDisplay = row(root, "Time", 0, 1.35f);
  clock.DateDisplay = row(root, "Date", -0.4f, 0.8f);
  StaticTextBuilder* illumination = row(root, "Illumination", -0.66f, 0.7f);
  clock.PhasePercentage = &illumination->object();
  // Whose illumination it is: the body in focus, after the percentage.
  Object* caption = make_object("Caption", &illumination->object().transform().parent()->object());
  TextMeshSink::Add(*caption);
  auto* c = caption->get_component<TextMesh>();
  c->font_size = 48;
  c->character_size = 0.2f * 10 / 48;
  c->anchor = TextAnchor::MiddleLeft;
  c->color = {0.7f, 0.8f, 0.95f, 1};
  caption->add_component<IlluminationCaption>()->Row = illumination;

  Object* zone = make_object("Zone", root, {0, -0.9f, 0});
  TextMeshSink::Add(*zone);
  auto* t = zone->get_component<TextMesh>();
  t->font_size = 48;
  t->character_size = 0.2f * 10 / 48;
  t->anchor = TextAnchor::MiddleLeft;
  t->color = {0.7f, 0.8f, 0.95f, 1};
  zone->add_component<ZoneReadout>();
  return root;
}

}  // namespace qv::content
