/*
 * Keeps a two-language label current by checking it each frame, so a language switch needs no
 * event; without an Arabic form, the English one shows in both languages.
 */
#include "ui/bilingual_label.h"

#include "engine/core/object.h"
#include "platform/arabic_shaper/arabic_shaper.h"
#include "shell/commons.h"
#include "ui/text/text_sink.h"

namespace qv {

std::string BilingualLabel::Text() const {
  if (Commons::main_language != AppLanguage::Arb || Arabic.empty()) return English;
  return platform::ArabicShaper::current().shape(Arabic, false, true);
}

void BilingualLabel::late_update() {
  TextSink* sink = TextSink::find(object(), TextSink::Kind::Mesh);
  if (!sink) return;
  const std::string text = Text();
  if (sink->text() != text) sink->set_text(text);
}

}  // namespace qv
