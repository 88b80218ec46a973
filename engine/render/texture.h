// Textures: Texture2D (pixels on the CPU, uploaded on use) and RenderTexture (a GPU colour target
// that cameras draw into and that can be read back into a Texture2D).
//
// What it does: load PNG/JPEG (stb_image), create, set and get pixels (row 0 is the bottom row, as
// the GPU sees it), apply() to mark changes for upload, mipmaps, filter and wrap modes, PNG
// encoding; render targets with a size, a colour format, a depth buffer, anti-aliasing (resolved
// into the texture after each render) and mipmaps.
// What it does not do: compressed formats, sRGB, cube maps, 3D textures.
// Failures are soft: a file that cannot be read logs an error and gives null; out-of-range pixel
// access clamps.
//
//   auto t = Texture2D::load("/usr/share/xplanet/images/earth.jpg");   // null on failure
//   Texture2D tex(4, 4);
//   tex.set_pixel(0, 0, Color::red());
//   tex.apply();                                 // upload before the next draw
//   auto rt = std::make_shared<RenderTexture>(256, 128);
//   camera->target_texture = rt; camera->render();
//   Texture2D copy(256, 128, TextureFormat::Rgb24); copy.read_pixels(*rt); auto png =
//   copy.encode_to_png();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/gpu_resource.h"

namespace qv::engine {

enum class TextureFormat { Rgba32, Rgb24, Alpha8 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp, Mirror };

class Texture : public GpuResource {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filter_mode() const { return filter_; }
  void set_filter_mode(FilterMode f) {
    filter_ = f;
    ++sampler_version_;
  }
  WrapMode wrap_mode() const { return wrap_; }
  void set_wrap_mode(WrapMode w) {
    wrap_ = w;
    ++sampler_version_;
  }
  uint64_t sampler_version() const { return sampler_version_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  virtual bool is_render_texture() const { return false; }

 protected:
  Texture(int w, int h) : width_(w), height_(h) {}
  int width_, height_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Repeat;
  uint64_t sampler_version_ = 1;
  std::string name_;
};

class RenderTexture;

class Texture2D : public Texture {
 public:
  // A new texture, every pixel transparent black. Sizes below 1 become 1.
  explicit Texture2D(int width, int height, TextureFormat format = TextureFormat::Rgba32,
                     bool mipmaps = true);

  // Decodes a PNG or JPEG file; null (and a logged error) when it cannot.
  static std::shared_ptr<Texture2D> load(const std::string& path);
  // Decodes PNG or JPEG bytes into this texture, replacing size and pixels (the format becomes
  // Rgba32, or Rgb24 for images without alpha). False, texture unchanged, when they do not decode.
  bool load_image(const std::vector<uint8_t>& bytes);

  TextureFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  int channels() const;

  Color get_pixel(int x, int y) const;
  Color32 get_pixel32(int x, int y) const;
  // Bilinear sample at normalised coordinates (clamped).
  Color get_pixel_bilinear(float u, float v) const;
  void set_pixel(int x, int y, Color c);
  void set_pixel32(int x, int y, Color32 c);
  // All pixels, row by row from the bottom.
  std::vector<Color32> get_pixels32() const;
  void set_pixels32(const std::vector<Color32>& pixels);
  // Writes a block; pixels outside the texture are skipped.
  void set_pixels32(int x, int y, int w, int h, const Color32* pixels);
  // Raw bytes, channels() per pixel, rows bottom-up.
  const std::vector<uint8_t>& raw_data() const { return data_; }
  std::vector<uint8_t>& raw_data() { return data_; }
  // Changes size and format; the pixels become transparent black.
  void reinitialize(int width, int height, TextureFormat format, bool mipmaps);

  // Marks the pixels for upload before the next draw (mipmaps are rebuilt on the GPU when the
  // texture has them and `update_mipmaps` is true).
  void apply(bool update_mipmaps = true);
  bool update_mipmaps_on_upload() const { return update_mipmaps_; }

  // Copies a region of a render texture (or of the whole one when w or h is 0) into this
  // texture at (dest_x, dest_y); on the null device the pixels read as transparent black.
  // Call apply() afterwards to upload. False when nothing could be read.
  bool read_pixels(const RenderTexture& source, int x = 0, int y = 0, int w = 0, int h = 0,
                   int dest_x = 0, int dest_y = 0);

  // PNG bytes of the texture (top row first, as image files go); empty on failure.
  std::vector<uint8_t> encode_to_png() const;
  bool write_png(const std::string& path) const;

  // A shared 1×1 white texture: what a material samples when it has no texture.
  static const std::shared_ptr<Texture2D>& white();

 private:
  TextureFormat format_;
  bool mipmaps_;
  bool update_mipmaps_ = true;
  std::vector<uint8_t> data_;
};

class RenderTexture : public Texture {
 public:
  // `depth_bits` 0 (none), 16 or 24; `antialiasing` 1, 2, 4 or 8 samples.
  RenderTexture(int width, int height, int depth_bits = 0,
                TextureFormat format = TextureFormat::Rgba32, int antialiasing = 1,
                bool mipmaps = false);

  bool is_render_texture() const override { return true; }
  // Size and settings can change only while the GPU side is released (as a target, it is made
  // again on the next render).
  void set_size(int width, int height);
  int depth_bits() const { return depth_bits_; }
  TextureFormat format() const { return format_; }
  int antialiasing() const { return antialiasing_; }
  void set_antialiasing(int samples);
  bool mipmaps() const { return mipmaps_; }
  void set_mipmaps(bool m) {
    mipmaps_ = m;
    touch();
  }

  // Creates the GPU side now (it is also created on first use). False on the null device.
  bool create();
  bool is_created() const;
  void release();

  // RGBA8 of a region, rows bottom-up; false (and empty) on the null device or failure.
  bool read_back(int x, int y, int w, int h, std::vector<uint8_t>& rgba) const;

 private:
  int depth_bits_;
  TextureFormat format_;
  int antialiasing_;
  bool mipmaps_;
};

}  // namespace qv::engine
