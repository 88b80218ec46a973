// The OpenGL ES 3.0 device (see device.h). Made after the host has a current context and
// installed as Device::current(); destroy it (or install another device) while the context is
// still current, so its GL objects go with it.
//
//   Host host(options); host.open();
//   auto gl = GlDevice::create();   // null, with a logged error, when no GL context is current
//   Device::install(gl.get());
#pragma once

#include <memory>
#include <string>

#include "engine/render/device.h"

namespace qv::engine {

class GlDevice final : public Device {
 public:
  static std::unique_ptr<GlDevice> create();
  ~GlDevice() override;

  bool is_null() const override { return false; }
  void begin_pass(const PassDesc& pass) override;
  void draw(const DrawCall& call) override;
  void end_pass() override;
  bool read_pixels(const RenderTexture* target, int x, int y, int w, int h,
                   std::vector<uint8_t>& rgba) override;
  bool create_target(RenderTexture& target) override;
  bool target_created(const RenderTexture& target) const override;
  void forget(uint64_t uid) override;

  // The GL_RENDERER string, for log lines and skipped-test reasons.
  const std::string& renderer_name() const;

  struct State;

 private:
  GlDevice();
  std::unique_ptr<State> state_;
};

}  // namespace qv::engine
