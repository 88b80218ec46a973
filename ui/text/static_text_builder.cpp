/*
 * Keeps one child object per text and places the children along x by their measured widths.
 * UpdateTexts() is the entry point: a changed number of texts destroys the children and lets
 * OnNewTextAdded() make new ones, otherwise same_layout() decides whether there is anything to do.
 * A layout pass uses the padding left by the pass before and computes the next one, so an aligned
 * row needs a further call before it rests. `laid_out_` and `settled_` record that state between
 * calls.
 */
#include "ui/text/static_text_builder.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "ui/text/text_mesh_sink.h"
#include "ui/text/text_sink.h"
#include "ui/text/view_unit.h"

namespace qv {

std::vector<engine::Object*> StaticTextBuilder::TextObjects() const {
  std::vector<engine::Object*> out;
  for (int i = 0; i < object().child_count(); ++i) {
    engine::Object* c = object().child(i);
    // Destruction waits for the end of the frame; a row rebuilt earlier in this frame must not
    // count its old children.
    if (!c->destroy_pending()) out.push_back(c);
  }
  return out;
}

// Reads `patched_string`, so the caller sets it first. Children are placed without the row's
// offset or padding; the next UpdateTexts() applies them, as `settled_` is false by then.
void StaticTextBuilder::OnNewTextAdded() {
  BuildTotalWith = 0;
  for (const std::string& s : patched_string) {
    engine::Object* child = engine::Object::create("Text1", &object());
    child->transform().set_local_scale({1, 1, 1});
    child->transform().set_local_position({BuildTotalWith, 0, 0});
    TextSink::MeshFactory factory = TextSink::mesh_factory();
    TextSink* mesh = factory ? factory(*child) : TextMeshSink::Add(*child);
    // The child stays even without a mesh, so that child i still belongs to text i.
    if (!mesh) continue;
    mesh->set_character_size(CharacterSize());
    mesh->set_font_size(FontResolution);
    mesh->set_anchor(TextSink::Anchor::MiddleLeft);
    mesh->set_font(kFont);
    mesh->set_text(s);
    // Measured after text, font and sizes are set, because the width depends on them.
    float width = 2 * mesh->bounds_half_width();
    BuildTotalWith += IsUI ? width / ViewUnit::sync_size() : width;
  }
}

StaticTextBuilder::Layout StaticTextBuilder::current_layout() const {
  Layout l;
  l.own = transform().local_position();
  l.offset = offset;
  l.padding = padding_offset;
  l.font_resolution = FontResolution;
  l.character_size = CharacterSize();
  // Zero for world rows, so a zoom that changes the view unit does not force a new layout on them.
  l.view_unit = IsUI ? ViewUnit::sync_size() : 0;
  const engine::Mat4 world = transform().local_to_world();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      l.world[c][r] = world.m[c][r];
  l.alignment = alignment;
  // Counts children awaiting destruction as well, unlike TextObjects(), so the row is laid out
  // once more when they are gone.
  l.children = object().child_count();
  return l;
}

// Compares floats exactly on purpose: identical inputs give identical values, and the smallest
// real change must cause a new layout.
bool StaticTextBuilder::same_layout(const std::vector<float>& margins,
                                    const std::vector<std::string>& texts) const {
  if (!settled_ || texts != patched_string || margins != laid_out_.margins) return false;
  const Layout now = current_layout();
  const Layout& was = laid_out_;
  if (now.own != was.own || now.offset != was.offset || now.padding != was.padding ||
      now.font_resolution != was.font_resolution || now.character_size != was.character_size ||
      now.view_unit != was.view_unit || now.alignment != was.alignment ||
      now.children != was.children)
    return false;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (now.world[c][r] != was.world[c][r]) return false;
  return true;
}

void StaticTextBuilder::UpdateTexts(const std::vector<float>& margins,
                                    const std::vector<std::string>& texts) {
  if (texts.size() != patched_string.size()) {
    for (engine::Object* c : TextObjects())
      engine::Object::destroy(c);
    patched_string = texts;
    settled_ = false;
    OnNewTextAdded();
    return;
  }
  if (same_layout(margins, texts)) return;
  // Recorded before the pass changes `padding_offset`, so it holds the padding the children are
  // actually placed with.
  laid_out_ = current_layout();
  laid_out_.margins = margins;
  BuildTotalWith = 0;
  const engine::Vec3 own = transform().local_position();
  std::vector<engine::Object*> children = TextObjects();
  for (size_t i = 0; i < children.size() && i < texts.size(); ++i) {
    engine::Object* child = children[i];
    child->transform().set_local_position(
        {own.x + BuildTotalWith + padding_offset + offset.x, own.y + offset.y, own.z});
    TextSink* mesh = TextSink::find(*child, TextSink::Kind::Mesh);
    if (!mesh) continue;
    mesh->set_text(texts[i]);
    mesh->set_font_size(FontResolution);
    mesh->set_character_size(CharacterSize());
    const float width = 2 * mesh->bounds_half_width();
    const float margin = i < margins.size() ? margins[i] : 1.0f;
    // World bounds are divided by the view unit to give the local step in interface rows. A width
    // of 3 with margin 1 and a view unit of 0.75 advances by 4. World rows ignore the margin.
    BuildTotalWith += IsUI ? width * margin / ViewUnit::sync_size() : width;
  }
  patched_string = texts;
  // Takes effect in the next call. For a right-aligned row of width 10 that starts with padding 0,
  // this pass places at 0 and leaves -10; the next places at -10 and leaves -10 again, which
  // settles the row.
  switch (alignment) {
    case Alignment::right:
      padding_offset = -BuildTotalWith;
      break;
    case Alignment::left:
      padding_offset = 0;
      break;
    case Alignment::middle:
      padding_offset = -BuildTotalWith / 2;
      break;
  }
  prev_BuildTotalWith = BuildTotalWith;
  settled_ = padding_offset == laid_out_.padding;
}

void StaticTextBuilder::SetActive(bool active) {
  for (engine::Object* c : TextObjects())
    c->set_active(active);
}

}  // namespace qv
