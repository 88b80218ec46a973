// Draws the start-up picture until the scenes have their own renderers: a dark frame with an
// amber square in the middle.
#pragma once

#include <cstdint>

namespace qv::app {

class PlaceholderRenderer {
 public:
  static constexpr uint8_t kClear[3] = {12, 20, 40};
  static constexpr uint8_t kQuad[3] = {255, 176, 32};

  ~PlaceholderRenderer();
  void render(int width, int height);

 private:
  bool prepare();
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  bool failed_ = false;
};

}  // namespace qv::app
