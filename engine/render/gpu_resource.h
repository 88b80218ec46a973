// What textures, meshes and shaders share: an id the device keys its GPU objects by, and a version
// that moves whenever the CPU copy changes, so the device uploads again before the next use.
//
// The device creates GPU objects lazily, on first use in a frame, and drops them when the resource
// goes away (forget()). Resources therefore carry no GL state and can be made, filled and destroyed
// with no context at all (the null device, logic tests, static caches outliving the window).
#pragma once

#include <cstdint>

namespace qv::engine {

class GpuResource {
 public:
  GpuResource();
  GpuResource(const GpuResource&);
  GpuResource& operator=(const GpuResource&);
  virtual ~GpuResource();

  uint64_t uid() const { return uid_; }
  uint64_t version() const { return version_; }

 protected:
  void touch() { ++version_; }

 private:
  uint64_t uid_;
  uint64_t version_ = 1;
};

}  // namespace qv::engine
