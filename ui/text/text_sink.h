// What the app's text components need of a text display on an object: its text, its alignment or
// anchor, its font settings and its width.
//
// Two kinds exist: a text mesh in the map's world and a text element of the interface. The
// renderer's text mesh and the interface's text provide this through small adapter components
// (TextMeshSink, UiTextSink); tests use any component that implements it. StaticTextBuilder makes
// its text meshes through the factory installed with set_mesh_factory(), or as engine text meshes
// when none is installed.
//
//   TextSink* mesh = TextSink::find(object, TextSink::Kind::Mesh);
//   if (mesh) mesh->set_text("12:05 PM");
//   TextSink::set_mesh_factory(&FakeTextSink::Make);   // a test's own text meshes
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class TextSink : public engine::Component {
 public:
  enum class Kind { Mesh, Interface };
  // A text mesh's paragraph alignment.
  enum class Alignment { Left, Center, Right };
  // Where the text sits relative to its position (a text mesh's anchor, an interface text's
  // alignment in its rectangle).
  enum class Anchor { MiddleLeft, MiddleCenter, MiddleRight };
  using MeshFactory = TextSink* (*)(engine::Object&);

  virtual Kind kind() const = 0;
  virtual std::string text() const = 0;
  virtual void set_text(const std::string& text) = 0;
  virtual void set_alignment(Alignment alignment) = 0;
  virtual void set_anchor(Anchor anchor) = 0;
  virtual void set_font(const std::string& resource) = 0;
  virtual void set_font_size(int size) = 0;
  virtual void set_character_size(float size) = 0;
  // Half the width of the laid-out text, in the object's local units.
  virtual float bounds_half_width() const = 0;

  // The first text display of that kind on the object, or nullptr.
  static TextSink* find(const engine::Object& object, Kind kind);

  // The factory that makes text meshes for text rows; nullptr for the engine's own.
  static MeshFactory mesh_factory();
  // Returns the factory installed before.
  static MeshFactory set_mesh_factory(MeshFactory factory);
};

}  // namespace qv
