/*
 * Finds an object's text display by kind and holds the process-wide factory for row meshes, which
 * starts out null.
 */
#include "ui/text/text_sink.h"

namespace qv {
namespace {

TextSink::MeshFactory installed_factory = nullptr;

}  // namespace

TextSink* TextSink::find(const engine::Object& object, Kind kind) {
  for (TextSink* sink : object.get_components<TextSink>())
    if (sink->kind() == kind) return sink;
  return nullptr;
}

TextSink::MeshFactory TextSink::mesh_factory() {
  return installed_factory;
}

// Handing back the previous factory lets a caller reinstall it afterwards.
TextSink::MeshFactory TextSink::set_mesh_factory(MeshFactory factory) {
  MeshFactory before = installed_factory;
  installed_factory = factory;
  return before;
}

}  // namespace qv
