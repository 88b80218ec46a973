// OffscreenGl: a headless window with its GL device installed, for tests that draw for real and
// read the pixels back, and the fresh data folder the window's host keeps its files in.
// What it does not do: make a world, a scene or a camera (each test sets up what it draws), or
// skip the test (it says why it cannot draw; the fixture skips). Links: qv_engine_host,
// qv_engine_render.
//
//   OffscreenGl screen;
//   void SetUp() override {
//     if (auto why = screen.open(540, 1080, "qv_my_render"); !why.empty()) GTEST_SKIP() << why;
//   }
//   void TearDown() override { world.reset(); screen.close(); }  // the world's draws go first
//   std::vector<uint8_t> pixels = screen.host->read_pixels();
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/host.h"
#include "engine/render/device.h"
#include "engine/render/gl_device.h"

namespace qv::test {

class OffscreenGl {
 public:
  OffscreenGl() = default;
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl() { close(); }

  // Opens a `width` × `height` window whose data folder is an empty <temp>/<name>_<pid>, and
  // installs its GL device. Empty when it can draw, else why not.
  std::string open(int width, int height, const std::string& name) {
    folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    engine::HostOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.data_dir = folder.string();
    host = std::make_unique<engine::Host>(options);
    if (!host->open()) return host->error();
    gl = engine::GlDevice::create();
    if (!gl) return "no GL device";
    engine::Device::install(gl.get());
    return {};
  }

  // Uninstalls the device and removes the data folder; again, nothing.
  void close() {
    if (folder.empty()) return;
    engine::Device::install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    folder.clear();
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Host> host;
  std::unique_ptr<engine::GlDevice> gl;
};

}  // namespace qv::test
