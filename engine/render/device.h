// The device: where draws go. The GL device draws through the host's current OpenGL ES 3.0
// context; the null device (the default) accepts everything and draws nothing, so scenes with
// cameras and renderers run in logic tests without a GPU.
//
// What it does: render passes into the screen or a render texture (viewport, clears), draws of one
// mesh with one material (shader variant per keyword set, compiled on first use and cached;
// uniforms from the property block, then the material, then the global table, then the shader's
// defaults), read-back of pixels, lazy upload of textures and meshes keyed by their uid and
// version.
// What it does not do: decide what to draw (SceneRenderer and Camera do), threads (main thread
// only).
//
//   auto gl = GlDevice::create();            // null when no GL context is current
//   Device::install(gl.get());                // every renderer now draws through it
//   ...
//   Device::install(nullptr);                 // back to the null device before the context goes
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/mat4.h"
#include "engine/render/color.h"
#include "engine/render/shader.h"

namespace qv::engine {

class Material;
class Mesh;
class PropertySheet;
class RenderTexture;

// Per-pass values every shader may read (see shader.h for their uniform names).
struct FrameConstants {
  Mat4 view;
  Mat4 projection;
  Mat4 view_projection;
  Vec3 camera_position;
  Vec4 time;
  Vec4 screen;
};

struct PassDesc {
  RenderTexture* target = nullptr;          // null: the screen (default framebuffer)
  int x = 0, y = 0, width = 0, height = 0;  // viewport in target pixels
  bool clear_color = false;
  bool clear_depth = false;
  Color clear{0, 0, 0, 1};
  FrameConstants frame;
};

struct DrawCall {
  const Material* material = nullptr;
  const PropertySheet* block = nullptr;  // may be null
  const Mesh* mesh = nullptr;
  Mat4 object_to_world;
  // From the shader; the pipeline turns depth writes off for transparent queues.
  BlendMode blend = BlendMode::Off;
  bool zwrite = true;
};

struct DeviceStats {
  int passes = 0;
  int draw_calls = 0;
  int64_t vertices = 0;
  int programs_compiled = 0;
};

class Device {
 public:
  Device();
  virtual ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  static Device& current();
  static void install(Device* device);

  virtual bool is_null() const = 0;
  virtual void begin_pass(const PassDesc& pass) = 0;
  virtual void draw(const DrawCall& call) = 0;
  virtual void end_pass() = 0;
  // RGBA8 rows bottom-up of the screen (null target) or a render texture.
  virtual bool read_pixels(const RenderTexture* target, int x, int y, int w, int h,
                           std::vector<uint8_t>& rgba) = 0;
  virtual bool create_target(RenderTexture& target) = 0;
  virtual bool target_created(const RenderTexture& target) const = 0;
  // The resource with this uid is gone (or changed shape): drop its GPU objects.
  virtual void forget(uint64_t uid) = 0;

  const DeviceStats& stats() const { return stats_; }
  void reset_stats() { stats_ = {}; }

 protected:
  DeviceStats stats_;
};

class NullDevice final : public Device {
 public:
  bool is_null() const override { return true; }
  void begin_pass(const PassDesc&) override { ++stats_.passes; }
  void draw(const DrawCall& call) override;
  void end_pass() override {}
  bool read_pixels(const RenderTexture*, int, int, int, int, std::vector<uint8_t>& rgba) override {
    rgba.clear();
    return false;
  }
  bool create_target(RenderTexture&) override { return false; }
  bool target_created(const RenderTexture&) const override { return false; }
  void forget(uint64_t) override {}
};

class GlDevice;

}  // namespace qv::engine
