/*
 * Names the body in focus and keeps that name standing beside the percentage row. The late update
 * writes the text first and only then looks for the row, so without a row the caption still reads
 * correctly and merely stays where it is.
 */
#include "time/illumination_caption.h"

#include "engine/core/clone_map.h"
#include "engine/core/object.h"
#include "platform/arabic_shaper/arabic_shaper.h"
#include "shell/commons.h"
#include "sky/qor_aa.h"
#include "sky/shown_sky.h"
#include "ui/text/arabic_text.h"
#include "ui/text/static_text_builder.h"
#include "ui/text/text_sink.h"

namespace qv {

std::string IlluminationCaption::Text() {
  const std::string body = QorAA::CbodyToSrting(ShownSky::CurrentPhysicalObject);
  if (Commons::main_language == AppLanguage::Arb) {
    // The body's Arabic name comes shaped already; shaped again it would turn back.
    return ArabicText::arabic_symbols(body) + " " +
           platform::ArabicShaper::current().shape("إضاءة", false, true);
  }
  return "lit (" + body + ")";
}

void IlluminationCaption::late_update() {
  TextSink* sink = TextSink::find(object(), TextSink::Kind::Mesh);
  if (!sink) return;
  const std::string text = Text();
  if (sink->text() != text) sink->set_text(text);
  if (!Row) return;
  const std::vector<engine::Object*> texts = Row->TextObjects();
  if (texts.empty()) return;
  const engine::Object* last = texts.back();
  const TextSink* last_sink = TextSink::find(*last, TextSink::Kind::Mesh);
  if (!last_sink) return;
  // The row's texts stand on their left ends (middle-left anchors).
  engine::Vec3 p = transform().position();
  // Left end plus the full width gives the right end, and Gap is scaled to world units: left end
  // 1, half width 0.5 and scale 2 give 1 + 1 + 0.24 = 2.24.
  p.x = last->transform().position().x + 2 * last_sink->bounds_half_width() +
        Gap * transform().lossy_scale().x;
  transform().set_position(p);
}

// A cloned caption has to follow the row cloned with it.
void IlluminationCaption::remap(const engine::CloneMap& map) {
  Row = map.map(Row);
}

}  // namespace qv
