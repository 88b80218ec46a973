/*
 * Looks up text displays by kind and adds text meshes through one process-wide factory.
 */
#include "ui/text_sink.h"

#include "engine/core/log.h"

namespace qv {
namespace {

TextSink::MeshFactory mesh_factory = nullptr;

}  // namespace

TextSink* TextSink::find(const engine::Object& object, Kind kind) {
  for (TextSink* sink : object.get_components<TextSink>())
    if (sink->kind() == kind) return sink;
  return nullptr;
}

// Callers must accept nullptr: with no factory installed nothing is added to the object, and the
// warning is logged under a single key.
TextSink* TextSink::add_mesh(engine::Object& object) {
  if (!mesh_factory) {
    engine::Log::warning_once("text-sink-factory",
                              "no text mesh factory installed; texts not shown");
    return nullptr;
  }
  return mesh_factory(object);
}

TextSink::MeshFactory TextSink::set_mesh_factory(MeshFactory factory) {
  MeshFactory before = mesh_factory;
  mesh_factory = factory;
  return before;
}

}  // namespace qv
