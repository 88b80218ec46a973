/*
 * Keeps Texture2D pixels in one tightly packed byte vector, bottom row first, and hands GPU work
 * to the current Device. Loading decodes a file into that vector through reinitialize(), while
 * pixel writes change memory alone, so a run of them ends with apply(), which calls touch() once
 * for the batch. Reads and writes go through get_pixel32() and set_pixel32(), which convert
 * between Color32 and the stored format. RenderTexture holds only settings here; its creation,
 * release and read-back are Device calls.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/device.h"

namespace qv::engine {
namespace {

// Bytes per pixel, used for every size and offset into data_. The final return covers a value
// outside the enum.
int channels_of(TextureFormat f) {
  switch (f) {
    case TextureFormat::Rgba32:
      return 4;
    case TextureFormat::Rgb24:
      return 3;
    case TextureFormat::Alpha8:
      return 1;
  }
  return 4;
}

// Callback for stb_image_write, whose context is the output vector. It appends, so output
// delivered in several pieces stays in order.
void write_to_vector(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Sizes are raised to 1 before the buffer is allocated, so at least one pixel exists for clamped
// reads. Widening to size_t first keeps the product from overflowing int.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(std::max(1, width), std::max(1, height)), format_(format), mipmaps_(mipmaps) {
  data_.assign(static_cast<size_t>(width_) * height_ * channels_of(format_), 0);
  if (mipmaps_) filter_ = FilterMode::Trilinear;
}

int Texture2D::channels() const {
  return channels_of(format_);
}

// Leaves the filter mode as it was, unlike the constructor, which picks Trilinear when mipmaps are
// on.
void Texture2D::reinitialize(int width, int height, TextureFormat format, bool mipmaps) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  format_ = format;
  mipmaps_ = mipmaps;
  data_.assign(static_cast<size_t>(width_) * height_ * channels_of(format_), 0);
  Device::current().forget(uid());  // a new shape needs a new GPU texture
  touch();
}

std::shared_ptr<Texture2D> Texture2D::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("cannot open the image " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // The 1×1 size is a placeholder that load_image() replaces; the default mipmaps setting is
  // carried over.
  auto t = std::make_shared<Texture2D>(1, 1);
  if (!t->load_image(bytes)) {
    Log::error("cannot decode the image " + path + " (not a PNG or JPEG?)");
    return nullptr;
  }
  t->set_name(path);
  return t;
}

bool Texture2D::load_image(const std::vector<uint8_t>& bytes) {
  // stb_image takes the length as an int, so longer input is refused before the casts below.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n))
    return false;
  // Grey with alpha (2 channels) widens to RGBA and plain grey (1) to RGB, so a decoded image is
  // never Alpha8.
  const int want = (n == 2 || n == 4) ? 4 : 3;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, want);
  // Both decoding steps come before reinitialize(), so a failure leaves the old size and pixels in
  // place.
  if (!pixels) return false;
  reinitialize(w, h, want == 4 ? TextureFormat::Rgba32 : TextureFormat::Rgb24, mipmaps_);
  // Image files go top-down; textures keep row 0 at the bottom.
  const size_t stride = static_cast<size_t>(w) * want;
  // Flips the rows: in an image 3 high, file row 0 lands in row 2 and file row 2 in row 0.
  for (int y = 0; y < h; ++y)
    std::memcpy(&data_[static_cast<size_t>(h - 1 - y) * stride], pixels + y * stride, stride);
  stbi_image_free(pixels);
  apply();
  return true;
}

// Out-of-range coordinates read the nearest edge pixel. Channels the format lacks are filled in:
// Rgb24 reads as opaque, Alpha8 as white with the stored alpha.
Color32 Texture2D::get_pixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * channels()];
  switch (format_) {
    case TextureFormat::Rgba32:
      return {p[0], p[1], p[2], p[3]};
    case TextureFormat::Rgb24:
      return {p[0], p[1], p[2], 255};
    case TextureFormat::Alpha8:
      return {255, 255, 255, p[0]};
  }
  return {};
}

Color Texture2D::get_pixel(int x, int y) const {
  return Color::from32(get_pixel32(x, y));
}

// Pixel centres lie at half steps, hence the 0.5. At width 4, u = 0.5 gives fx = 1.5, an equal mix
// of columns 1 and 2. At u = 0, x0 is -1 and get_pixel() clamps it to column 0, so edges repeat
// whatever the wrap mode.
Color Texture2D::get_pixel_bilinear(float u, float v) const {
  float fx = std::clamp(u, 0.0f, 1.0f) * width_ - 0.5f;
  float fy = std::clamp(v, 0.0f, 1.0f) * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = lerp(get_pixel(x0, y0), get_pixel(x0 + 1, y0), tx);
  Color b = lerp(get_pixel(x0, y0 + 1), get_pixel(x0 + 1, y0 + 1), tx);
  return lerp(a, b, ty);
}

// Writes outside the texture are dropped, whereas reads clamp. Rgb24 discards alpha, and Alpha8
// keeps nothing else.
void Texture2D::set_pixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * channels()];
  switch (format_) {
    case TextureFormat::Rgba32:
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
      break;
    case TextureFormat::Rgb24:
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      break;
    case TextureFormat::Alpha8:
      p[0] = c.a;
      break;
  }
}

void Texture2D::set_pixel(int x, int y, Color c) {
  set_pixel32(x, y, c.to32());
}

std::vector<Color32> Texture2D::get_pixels32() const {
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      out[static_cast<size_t>(y) * width_ + x] = get_pixel32(x, y);
  return out;
}

void Texture2D::set_pixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Log::warning("set_pixels32: " + std::to_string(pixels.size()) + " pixels for a texture of " +
                 std::to_string(width_) + "x" + std::to_string(height_) + "; ignored");
    return;
  }
  set_pixels32(0, 0, width_, height_, pixels.data());
}

// `pixels` must hold w × h entries. The source index follows the block's own width, so a block
// hanging over an edge loses those pixels without shifting the rest.
void Texture2D::set_pixels32(int x0, int y0, int w, int h, const Color32* pixels) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      set_pixel32(x0 + x, y0 + y, pixels[static_cast<size_t>(y) * w + x]);
}

void Texture2D::apply(bool update_mipmaps) {
  update_mipmaps_ = update_mipmaps;
  touch();
}

bool Texture2D::read_pixels(const RenderTexture& source, int x, int y, int w, int h, int dest_x,
                            int dest_y) {
  if (w <= 0 || h <= 0) {
    w = source.width();
    h = source.height();
  }
  std::vector<uint8_t> rgba;
  if (!source.read_back(x, y, w, h, rgba)) return false;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const uint8_t* p = &rgba[(static_cast<size_t>(row) * w + col) * 4];
      // Converts the RGBA bytes to this texture's format and drops what falls outside it.
      set_pixel32(dest_x + col, dest_y + row, {p[0], p[1], p[2], p[3]});
    }
  return true;
}

std::vector<uint8_t> Texture2D::encode_to_png() const {
  std::vector<uint8_t> out;
  const int n = channels();
  // For a 4×3 Rgba32 texture the stride is 16: writing starts at byte 32, then steps back to 16
  // and 0.
  const int stride = width_ * n;
  // Bottom-up rows, written top row first: start at the last row with a negative stride.
  if (!stbi_write_png_to_func(write_to_vector, &out, width_, height_, n,
                              data_.data() + static_cast<size_t>(height_ - 1) * stride, -stride))
    out.clear();
  return out;
}

bool Texture2D::write_png(const std::string& path) const {
  std::vector<uint8_t> png = encode_to_png();
  std::ofstream out(path, std::ios::binary);
  if (png.empty() || !out) {
    Log::error("cannot write the image " + path);
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// Built on first call and shared by all callers, so a change to its pixels would show wherever it
// is used.
const std::shared_ptr<Texture2D>& Texture2D::white() {
  static const std::shared_ptr<Texture2D> t = [] {
    auto w = std::make_shared<Texture2D>(1, 1, TextureFormat::Rgba32, false);
    w->set_pixel32(0, 0, {255, 255, 255, 255});
    w->set_name("white");
    w->apply();
    return w;
  }();
  return t;
}

// Makes no Device call, so a target can be constructed and configured before its GPU side exists.
RenderTexture::RenderTexture(int width, int height, int depth_bits, TextureFormat format,
                             int antialiasing, bool mipmaps)
    : Texture(std::max(1, width), std::max(1, height)),
      depth_bits_(depth_bits),
      format_(format),
      antialiasing_(std::clamp(antialiasing, 1, 8)),
      mipmaps_(mipmaps) {}

void RenderTexture::set_size(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Compared after clamping, so asking for 0×0 on a 1×1 target changes nothing and keeps the GPU
  // side.
  if (width == width_ && height == height_) return;
  release();
  width_ = width;
  height_ = height;
  touch();
}

// Releases the GPU side even when the sample count stays the same.
void RenderTexture::set_antialiasing(int samples) {
  release();
  antialiasing_ = std::clamp(samples, 1, 8);
  touch();
}

bool RenderTexture::create() {
  return Device::current().create_target(*this);
}
bool RenderTexture::is_created() const {
  return Device::current().target_created(*this);
}
// Drops only what the Device holds under this uid; size and settings stay, so create() can build
// it again.
void RenderTexture::release() {
  Device::current().forget(uid());
}

bool RenderTexture::read_back(int x, int y, int w, int h, std::vector<uint8_t>& rgba) const {
  return Device::current().read_pixels(this, x, y, w, h, rgba);
}

}  // namespace qv::engine
