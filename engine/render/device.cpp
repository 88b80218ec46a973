/*
 * Keeps one process-wide pointer to the installed device, with a null device behind it, and hands
 * out the uids that devices use as cache keys. A dying resource reports its uid to whichever
 * device is current at that moment.
 */
#include "engine/render/device.h"

#include <atomic>

#include "engine/render/gpu_resource.h"
#include "engine/render/mesh.h"

namespace qv::engine {
namespace {

// Never destroyed: resources released during static destruction still find a device.
NullDevice& null_device() {
  static NullDevice* device = new NullDevice;
  return *device;
}

Device* installed = nullptr;
std::atomic<uint64_t> next_uid{1};

}  // namespace

Device::Device() = default;
Device::~Device() {
  // Keeps current() from returning a dangling pointer; it falls back to the null device.
  if (installed == this) installed = nullptr;
}

Device& Device::current() {
  return installed ? *installed : null_device();
}
void Device::install(Device* device) {
  installed = device;
}

void NullDevice::draw(const DrawCall& call) {
  ++stats_.draw_calls;
  if (call.mesh) stats_.vertices += call.mesh->vertex_count();
}

GpuResource::GpuResource() : uid_(next_uid++) {}
// A copy is a separate resource to the device, so it takes a fresh uid.
GpuResource::GpuResource(const GpuResource&) : uid_(next_uid++) {}
GpuResource& GpuResource::operator=(const GpuResource&) {
  touch();  // same uid, new contents
  return *this;
}
GpuResource::~GpuResource() {
  Device::current().forget(uid_);
}

}  // namespace qv::engine
